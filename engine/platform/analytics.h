#pragma once
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// Sends progression events (a status, up to three progression names and a score) to an
// analytics service.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void SendProgression(ProgressionStatus status, std::string_view progression1,
                               std::string_view progression2 = "", std::string_view progression3 = "",
                               int score = 0) = 0;
};

struct ProgressionRecord {
  ProgressionStatus status;
  std::string progression1;
  std::string progression2;
  std::string progression3;
  int score;

  bool operator==(const ProgressionRecord&) const = default;
};

// Keeps every event, for tests that check what the game reports.
class RecordingAnalytics : public Analytics {
 public:
  void SendProgression(ProgressionStatus status, std::string_view progression1,
                       std::string_view progression2 = "", std::string_view progression3 = "",
                       int score = 0) override;
  const std::vector<ProgressionRecord>& Records() const { return records; }

 private:
  std::vector<ProgressionRecord> records;
};

// Appends each event as one JSON object on its own line of a local file, flushed at once so a
// crash loses nothing already sent. The fields: "time" (UTC, ISO 8601 with milliseconds),
// "event" ("progression"), "status" ("start", "complete" or "fail"), "progression1" to
// "progression3" and "score".
class JsonLinesAnalytics : public Analytics {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // Creates the file's folders; `now` gives the time stamp of each event.
  explicit JsonLinesAnalytics(const std::string& path, Clock now = std::chrono::system_clock::now);

  // False when the file could not be opened; events are then dropped.
  bool IsOpen() const { return file.is_open(); }

  void SendProgression(ProgressionStatus status, std::string_view progression1,
                       std::string_view progression2 = "", std::string_view progression3 = "",
                       int score = 0) override;

 private:
  std::ofstream file;
  Clock now;
};

// `text` as a JSON string literal, quotes included. Bytes that are not valid UTF-8 become U+FFFD,
// so every line stays valid JSON.
std::string JsonQuote(std::string_view text);

}  // namespace engine
