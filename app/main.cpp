// The salon game's program: parses the command line and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_program.h"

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
  auto world = salon_app::MakeGameWorld(options, std::cerr);
  if (!world) return 1;
  return salon_app::RunHeadless(*world, options, std::cout);
}
