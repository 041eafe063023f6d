/*
 * Turns caught exceptions and ready-made lines into counted messages that are also passed to the
 * debug log.
 */
#include "engine/platform/error_report.h"

namespace engine {

namespace {

std::string Describe(const std::exception_ptr& error) {
  // std::rethrow_exception must not be given a null pointer, so that case is answered first.
  if (!error) return "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void ErrorReport::Report(std::string_view where, std::exception_ptr error) noexcept {
  // Counted before anything that can allocate, so Count() may exceed the number of Messages().
  ++count;
  try {
    std::string message = where.empty() ? Describe(error) : std::string(where) + ": " + Describe(error);
    messages.push_back(message);
    log.Write("Unobserved error: " + message);
  } catch (...) {
    // Out of memory while reporting: the count still tells that something went wrong.
  }
}

void ErrorReport::Caught(std::string_view line) noexcept {
  ++count;
  try {
    messages.emplace_back(line);
    log.Write(std::string(line));
  } catch (...) {
  }
}

}  // namespace engine
