#pragma once
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's debug log: every line is kept in memory (for tests and the in-game console), and
// can also be echoed to standard error and appended to a log file.
class DebugLog {
 public:
  void Write(std::string_view line);

  const std::vector<std::string>& Lines() const { return lines; }
  // Whether any line so far contains `text`.
  bool Contains(std::string_view text) const;

  void SetEcho(bool echo) { echoToStandardError = echo; }
  // Appends later lines to the file at `path` (its folders are created). Returns false, keeping
  // any file opened before, when it cannot be opened.
  bool OpenFile(const std::string& path);

 private:
  std::vector<std::string> lines;
  bool echoToStandardError = false;
  std::ofstream file;
};

}  // namespace engine
