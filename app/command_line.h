#pragma once
// The program's options. Parsing never exits or prints: it returns the options or a message that
// says what is wrong, and main decides what to do with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salon_app {

struct Options {
  bool headless = false;
  // Game seconds to run at a fixed frame time before exiting; unset means run until closed.
  std::optional<double> seconds;
  std::optional<std::string> prefsPath;
  std::optional<uint32_t> seed;
  std::optional<std::string> screenshotPath;
  // The window's (or the screenshot's) size in pixels.
  int width = 1280;
  int height = 720;
  bool help = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace salon_app
