/*
 * Turns the argument strings into an Options value in one left-to-right pass, and stops at the
 * first mistake with a message in place of the options. Options that take a value read the
 * following argument and move the loop past it; the parsers above accept a text only if the whole
 * of it is a number in range. An option given twice keeps its last value. Combinations are not
 * judged here, so --headless with --screenshot parses and the caller picks which one counts.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace salon_app {

namespace {

std::optional<double> ParseSeconds(const std::string& text) {
  // Empty text has to go first: strtod would stop at its start, which is also its end, and the
  // resulting 0 would pass the test below.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "10s" ends short of the text's end and
  // is refused. It also reads "inf" and "nan", and gives infinity for 1e999, which isfinite turns
  // away.
  if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0) return std::nullopt;
  return value;
}

std::optional<uint32_t> ParseSeed(const std::string& text) {
  uint32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For an unsigned value from_chars takes no sign or leading space, so "-1" and "+1" fail, and
  // 4294967296 is reported as out of range instead of wrapping to 0.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// WIDTHxHEIGHT, each from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto part = [&](size_t from, size_t to, int& out) {
    auto [ptr, ec] = std::from_chars(text.data() + from, text.data() + to, out);
    return ec == std::errc() && ptr == text.data() + to && to > from && out >= 16 && out <= 8192;
  };
  // For "1280x720" x is 4, so the parts are [0, 4) and [5, 8). Width may already be written when
  // height fails, so a caller must drop both on false.
  return part(0, x, width) && part(x + 1, text.size(), height);
}

}  // namespace

std::string UsageText() {
  return "usage: salon [options]\n"
         "  --headless         run the game without a window\n"
         "  --seconds N        run N seconds of game time at a fixed frame time, then exit\n"
         "  --prefs PATH       keep the saved game in the database at PATH\n"
         "  --seed N           seed the game's random generator with N (0 to 4294967295)\n"
         "  --screenshot FILE  run N seconds (--seconds, default 4), draw the last frame offscreen\n"
         "                     and write it to FILE as PNG\n"
         "  --size WxH         the window's or the screenshot's size in pixels (default 1280x720)\n"
         "  --help             show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      // Moves i only when a value is found. "--prefs --headless" counts as a missing value, while
      // "-5" gets through and is left to the option's parser.
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return std::nullopt;
      (void)what;
      return arguments[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a wrong option behind it still returns an error.
      options.help = true;
    } else if (arg == "--seconds") {
      auto text = value("seconds");
      if (!text) return {std::nullopt, "--seconds needs a number of seconds, e.g. --seconds 10"};
      auto seconds = ParseSeconds(*text);
      if (!seconds)
        return {std::nullopt, "--seconds takes a number of seconds of 0 or more, not '" + *text + "'"};
      options.seconds = *seconds;
    } else if (arg == "--prefs") {
      auto text = value("prefs");
      if (!text || text->empty()) return {std::nullopt, "--prefs needs the path of the save database"};
      options.prefsPath = *text;
    } else if (arg == "--seed") {
      auto text = value("seed");
      if (!text) return {std::nullopt, "--seed needs a whole number, e.g. --seed 42"};
      auto seed = ParseSeed(*text);
      if (!seed)
        return {std::nullopt, "--seed takes a whole number from 0 to 4294967295, not '" + *text + "'"};
      options.seed = *seed;
    } else if (arg == "--screenshot") {
      auto text = value("screenshot");
      if (!text || text->empty()) return {std::nullopt, "--screenshot needs the path of the PNG to write"};
      options.screenshotPath = *text;
    } else if (arg == "--size") {
      auto text = value("size");
      if (!text) return {std::nullopt, "--size needs a width and a height, e.g. --size 1280x720"};
      if (!ParseSize(*text, options.width, options.height)) {
        return {std::nullopt, "--size takes WIDTHxHEIGHT, each from 16 to 8192 pixels, not '" + *text + "'"};
      }
    } else {
      return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
    }
  }
  return {options, {}};
}

}  // namespace salon_app
