#pragma once
#include <exception>
#include <string>

namespace engine {

// The message of an error caught in a routine, task or timer call, for the log.
inline std::string DescribeError(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

}  // namespace engine
