// The salon game's program: parses the command line and runs the game in a window, headless, or
// offscreen for a screenshot.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_program.h"
#include "app/window_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  salon_app::ParseResult parsed = salon_app::ParseCommandLine(arguments);
  if (!parsed.options) {
    std::cerr << "salon: " << parsed.error << "\n" << salon_app::UsageText();
    return 2;
  }
  const salon_app::Options& options = *parsed.options;
  if (options.help) {
    std::cout << salon_app::UsageText();
    return 0;
  }
  if (!options.headless && !options.screenshotPath)
    return salon_app::RunInWindow(options, std::cout, std::cerr);
  auto world = salon_app::MakeGameWorld(options, std::cerr);
  if (!world) return 1;
  if (options.screenshotPath) return salon_app::RunScreenshot(*world, options, std::cout, std::cerr);
  return salon_app::RunHeadless(*world, options, std::cout);
}
