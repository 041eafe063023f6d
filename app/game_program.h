#pragma once
// The program around the game: opens the save, builds the world with the game's content, and runs
// it headless or in a window.
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/core/world.h"
#include "engine/platform/vibration.h"

namespace salon_app {

// Frame time of headless and timed runs: the game runs the same on every machine.
inline constexpr float kFixedFrameTime = 1.f / 60.f;

// Makes a world with the save at the options' path (or the default one) and the game installed.
// Returns null, with the reason written to `err`, when no save can be opened at all. Without a
// vibration, requests to vibrate do nothing.
std::unique_ptr<engine::World> MakeGameWorld(const Options& options, std::ostream& err,
                                             std::unique_ptr<engine::Vibration> vibration = nullptr);

// Runs without a window and prints what a tester needs to see that the game ran.
int RunHeadless(engine::World& world, const Options& options, std::ostream& out);

// Prints a line when the open scene differs from `lastScene`, and remembers it.
void ReportSceneChange(engine::World& world, std::string& lastScene, std::ostream& out);

// What the headless run prints at its end: scene, frames, game time, balance, objects, the errors
// the engine caught and the state hash.
std::string Summary(engine::World& world);

}  // namespace salon_app
