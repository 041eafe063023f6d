#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace salon_app {

namespace {

std::optional<double> ParseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0) return std::nullopt;
  return value;
}

std::optional<uint32_t> ParseSeed(const std::string& text) {
  uint32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string UsageText() {
  return "usage: salon [options]\n"
         "  --headless         run the game without a window\n"
         "  --seconds N        run N seconds of game time at a fixed frame time, then exit\n"
         "  --prefs PATH       keep the saved game in the database at PATH\n"
         "  --seed N           seed the game's random generator with N (0 to 4294967295)\n"
         "  --screenshot FILE  render offscreen and write the last frame to FILE as PNG\n"
         "  --help             show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return std::nullopt;
      (void)what;
      return arguments[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--seconds") {
      auto text = value("seconds");
      if (!text) return {std::nullopt, "--seconds needs a number of seconds, e.g. --seconds 10"};
      auto seconds = ParseSeconds(*text);
      if (!seconds) return {std::nullopt, "--seconds takes a number of seconds of 0 or more, not '" + *text + "'"};
      options.seconds = *seconds;
    } else if (arg == "--prefs") {
      auto text = value("prefs");
      if (!text || text->empty()) return {std::nullopt, "--prefs needs the path of the save database"};
      options.prefsPath = *text;
    } else if (arg == "--seed") {
      auto text = value("seed");
      if (!text) return {std::nullopt, "--seed needs a whole number, e.g. --seed 42"};
      auto seed = ParseSeed(*text);
      if (!seed) return {std::nullopt, "--seed takes a whole number from 0 to 4294967295, not '" + *text + "'"};
      options.seed = *seed;
    } else if (arg == "--screenshot") {
      auto text = value("screenshot");
      if (!text || text->empty()) return {std::nullopt, "--screenshot needs the path of the PNG to write"};
      options.screenshotPath = *text;
    } else {
      return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
    }
  }
  return {options, {}};
}

}  // namespace salon_app
