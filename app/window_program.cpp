#include "app/window_program.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/frame_loop.h"
#include "app/game_program.h"
#include "app/game_window.h"
#include "app/gamepad.h"
#include "app/picture.h"
#include "engine/gl/world_drawer.h"

namespace salon_app {
namespace {

std::unique_ptr<engine::WorldDrawer> MakeDrawer(const engine::DrawSettings& look, std::ostream& err) {
  try {
    return std::make_unique<engine::WorldDrawer>(look);
  } catch (const std::exception& e) {
    err << "salon: cannot draw with this OpenGL: " << e.what() << "\n";
    return nullptr;
  }
}

}  // namespace

engine::DrawSettings LookFor(std::string_view renderer, bool still) {
  engine::DrawSettings look;
  // Smoothing costs a software renderer a third of its frame rate: a moving game keeps that, a
  // still picture takes the time.
  const bool software = renderer.find("llvmpipe") != std::string_view::npos ||
                        renderer.find("softpipe") != std::string_view::npos ||
                        renderer.find("Software") != std::string_view::npos;
  look.multisamples = software && !still ? 0 : 4;
  return look;
}

float FrameTimeFor(double measured) {
  return static_cast<float>(std::clamp(measured, 0.0, static_cast<double>(kMaxFrameTime)));
}

void KeepFreedMemoryForFrames() {
  // Blocks up to 64 MiB come from the heap rather than their own mappings, and the heap is trimmed
  // only once 256 MiB lie free at its top.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

int RunInWindow(const Options& options, std::ostream& out, std::ostream& err) {
  KeepFreedMemoryForFrames();
  std::string error;
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  auto window = GameWindow::Open(settings, error);
  if (!window) {
    err << "salon: cannot open a window: " << error << "\n"
        << "salon: to run the game without a window, use: salon --headless\n";
    return 1;
  }
  Gamepad gamepad;
  auto world = MakeGameWorld(options, err, std::make_unique<GamepadVibration>(gamepad));
  if (!world) return 1;
  auto drawer = MakeDrawer(LookFor(window->Renderer(), false), err);
  if (!drawer) return 1;
  FrameLoop loop(*window, *world, *drawer, &gamepad, out);

  const bool timed = options.seconds.has_value();
  auto last = std::chrono::steady_clock::now();
  while (!timed || world->GetClock().UnscaledTime() + 1e-9 < *options.seconds) {
    const auto now = std::chrono::steady_clock::now();
    const float step =
        timed ? kFixedFrameTime : FrameTimeFor(std::chrono::duration<double>(now - last).count());
    last = now;
    if (!loop.RunFrame(step)) break;
  }
  out << Summary(*world);
  return 0;
}

int RunScreenshot(engine::World& world, const Options& options, std::ostream& out, std::ostream& err) {
  KeepFreedMemoryForFrames();
  if (!options.screenshotPath) {
    err << "salon: no file to write the screenshot to\n";
    return 2;
  }
  std::string error;
  // Before the run, which may take long: a picture that cannot be written makes it useless.
  if (!Picture::CanWrite(*options.screenshotPath, error)) {
    err << "salon: " << error << "\n";
    return 1;
  }
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.offscreen = true;
  settings.vsync = false;
  auto window = GameWindow::Open(settings, error);
  if (!window) {
    err << "salon: cannot render offscreen: " << error << "\n";
    return 1;
  }
  auto drawer = MakeDrawer(LookFor(window->Renderer(), true), err);
  if (!drawer) return 1;

  const double seconds = options.seconds.value_or(kDefaultScreenshotSeconds);
  const engine::Vector2 size = window->FramebufferSize();
  std::string lastScene;
  // At least one frame, so a screenshot of 0 seconds shows the world as built. Drawing keeps nothing
  // from one frame to the next, so only the last frame needs drawing.
  do {
    world.StepFrame(kFixedFrameTime);
    ReportSceneChange(world, lastScene, out);
  } while (world.GetClock().UnscaledTime() + 1e-9 < seconds);
  const engine::FrameStats stats = drawer->Draw(world, size, kFixedFrameTime);

  const Picture picture = Picture::FromFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y));
  if (!picture.WritePng(*options.screenshotPath, error)) {
    err << "salon: " << error << "\n";
    return 1;
  }
  out << "screenshot: " << *options.screenshotPath << " (" << picture.Width() << "x" << picture.Height()
      << ", " << window->Renderer() << ", " << stats.drawCalls << " draw calls, " << stats.meshInstances
      << " mesh instances)\n";
  out << Summary(world);
  return 0;
}

}  // namespace salon_app
