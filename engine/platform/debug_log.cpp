/*
 * Each written line goes to memory, then to standard error and the log file if those are on; lines
 * written before OpenFile succeeds are not added to the file later.
 */
#include "engine/platform/debug_log.h"

#include <cstdio>
#include <filesystem>

namespace engine {

void DebugLog::Write(std::string_view line) {
  lines.emplace_back(line);
  if (echoToStandardError) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (file.is_open()) {
    // Flushed per line so that the last lines before a crash are in the file.
    file << line << '\n';
    file.flush();
  }
}

bool DebugLog::Contains(std::string_view text) const {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

bool DebugLog::OpenFile(const std::string& path) {
  // A failure to create folders is not reported by itself: the open below then fails and gives the
  // false result.
  std::error_code ignored;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  std::ofstream opened(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!opened.is_open()) return false;
  file = std::move(opened);
  return true;
}

}  // namespace engine
