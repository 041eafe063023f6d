/*
 * Records progression events in one of two ways: kept in memory as a list, or appended to a file
 * as one JSON object per line. For the file, the time is read from the supplied clock at each
 * send, and the texts go through JsonQuote, so quotes, line breaks or broken UTF-8 in a name
 * cannot spoil the line.
 */
#include "engine/platform/analytics.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the statuses above, such as one made by a cast.
  return "unknown";
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so the text must not be empty; JsonQuote calls this only with
  // at least one byte left.
  unsigned char lead = byte(0);
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    // Stray continuation bytes, the leads C0 and C1 (overlong by nature) and leads above F4 end
    // here.
    return 0;
  }
  // Must come before the later bytes are read, as a sequence may be cut off by the end of the
  // text.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

std::string TimeStamp(std::chrono::system_clock::time_point when) {
  auto since = when.time_since_epoch();
  // Rounding down instead of towards zero keeps the milliseconds in 0 to 999 before 1970 too: -0.5
  // s becomes second -1 plus 500 ms, printed as 23:59:59.500.
  auto seconds = std::chrono::floor<std::chrono::seconds>(since);
  auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
  std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[48];
  size_t used = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + used, sizeof text - used, ".%03dZ", static_cast<int>(milliseconds));
  return text;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          quoted += "\\\"";
          break;
        case '\\':
          quoted += "\\\\";
          break;
        case '\n':
          quoted += "\\n";
          break;
        case '\r':
          quoted += "\\r";
          break;
        case '\t':
          quoted += "\\t";
          break;
        case '\b':
          quoted += "\\b";
          break;
        case '\f':
          quoted += "\\f";
          break;
        default:
          if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
          } else {
            quoted += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) {
      // Only one byte is given up, and reading resumes at the next. The bytes E2 82 41 give two
      // replacement characters and then the letter A.
      quoted += "\\ufffd";
      ++i;
    } else {
      quoted.append(text.substr(i, length));
      i += length;
    }
  }
  quoted += '"';
  return quoted;
}

void RecordingAnalytics::SendProgression(ProgressionStatus status, std::string_view progression1,
                                         std::string_view progression2, std::string_view progression3,
                                         int score) {
  // The views are copied into strings, so a record does not depend on the caller's text staying
  // alive.
  records.push_back(
      {status, std::string(progression1), std::string(progression2), std::string(progression3), score});
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path, Clock now) : now(std::move(now)) {
  std::error_code ignored;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // An error here needs no handling of its own: if the file then cannot be opened, SendProgression
  // returns without writing.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  file.open(path, std::ios::out | std::ios::app | std::ios::binary);
}

void JsonLinesAnalytics::SendProgression(ProgressionStatus status, std::string_view progression1,
                                         std::string_view progression2, std::string_view progression3,
                                         int score) {
  if (!file.is_open()) return;
  std::string line =
      "{\"time\":" + JsonQuote(TimeStamp(now())) +
      ",\"event\":\"progression\",\"status\":" + JsonQuote(StatusName(status)) +
      ",\"progression1\":" + JsonQuote(progression1) + ",\"progression2\":" + JsonQuote(progression2) +
      ",\"progression3\":" + JsonQuote(progression3) + ",\"score\":" + std::to_string(score) + "}\n";
  file << line;
  // Hands each line to the system at once, so that a later crash of the process does not lose it.
  file.flush();
}

}  // namespace engine
