#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/debug_log.h"

namespace engine {

// Where the errors the engine catches end up (a task that threw, a hook or routine that failed, a
// save that could not reach the disk): each is logged and counted, and the program goes on.
class ErrorReport {
 public:
  explicit ErrorReport(DebugLog& log) : log(log) {}

  // Takes what() from a std::exception, "unknown error" from anything else (or a null pointer).
  // Never throws, since it runs where an error has already nowhere else to go.
  void Report(std::string_view where, std::exception_ptr error) noexcept;

  // An error caught where it happened (a hook, a routine, a timer call): logged as `line`.
  void Caught(std::string_view line) noexcept;

  // Every error reported or caught so far.
  int Count() const { return count; }
  // One entry per error: "<where>: <what>" (or just "<what>" when `where` is empty), or the line.
  const std::vector<std::string>& Messages() const { return messages; }

 private:
  DebugLog& log;
  int count = 0;
  std::vector<std::string> messages;
};

}  // namespace engine
