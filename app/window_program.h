#pragma once
// The program with pictures: the game in a window, and screenshots rendered offscreen.
#include <iosfwd>
#include <string_view>

#include "app/command_line.h"
#include "engine/core/world.h"
#include "engine/gl/draw_settings.h"

namespace salon_app {

// The longest frame the game is stepped by: after a stall (a dragged window, a slow disk) the
// player moves on from where it stood instead of jumping.
inline constexpr float kMaxFrameTime = 0.1f;
inline constexpr double kDefaultScreenshotSeconds = 4.0;

// How the world is drawn on this OpenGL renderer (GL_RENDERER), for the moving game or for a still
// picture: smooth edges except for a moving game on a software renderer.
[[nodiscard]] engine::DrawSettings LookFor(std::string_view renderer, bool still);

// The step for a frame that took `measured` seconds of real time.
[[nodiscard]] float FrameTimeFor(double measured);

// Keeps the memory freed in a frame for the next one. The software renderer frees and takes back
// large blocks every frame; returned to the system each time, they cost page faults on every frame.
void KeepFreedMemoryForFrames();

// Opens the window, builds the game and plays it until the window closes (or, with --seconds, for
// that much game time at a fixed frame time); prints the headless run's summary at the end. Where no
// window can be opened it says so, suggests --headless and returns 1.
int RunInWindow(const Options& options, std::ostream& out, std::ostream& err);

// Runs options.seconds (default kDefaultScreenshotSeconds) of the world at the fixed frame time, draws
// its last frame offscreen at options.width x options.height and writes it to options.screenshotPath
// as a PNG.
int RunScreenshot(engine::World& world, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace salon_app
