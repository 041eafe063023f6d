// Frames per second of the salon drawn at 1280x720 with OpenGL offscreen (the software renderer on a
// machine without a GPU), the way the program runs it: each frame steps the game and draws it, then
// waits for the drawing to finish. The goal is 60 frames per second. The counters show what a frame
// drew (draw calls, mesh instances) and how many allocations it made. On a software renderer the
// program draws a moving game without smoothing; one case shows what smoothing (4 samples per pixel)
// would cost. The last adds 600 shapes of six kinds around the salon: instancing keeps its draw calls
// where they were. Customers come (the save key "HairCut1" is set), as in a salon that has opened.
// The gameplay step is also timed on its own right after a drawn frame, when the drawing has left the
// caches cold (goal: 25 us; 10 us headless, see salon_play.cpp).
#include "bench/support/allocation_counter.h"
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "app/game_window.h"
#include "app/window_program.h"
#include "content/game_content.h"
#include "engine/gl/world_drawer.h"
#include "engine/platform/memory_preferences.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "salon/customers/customer_spawner_controller.h"


namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.f / 60.f;

enum class Timed { Frame, StepAfterDraw };

void SalonFrames(benchmark::State& state, bool stepGame, int extraShapes, bool smoothed,
                 Timed timed = Timed::Frame) {
  salon_app::KeepFreedMemoryForFrames();
  std::string error;
  salon_app::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.offscreen = true;
  settings.vsync = false;
  auto window = salon_app::GameWindow::Open(settings, error);
  if (!window) {
    state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
    return;
  }
  engine::WorldServices services;
  services.preferences = std::make_unique<engine::MemoryPreferences>();
  services.preferences->WriteInt(CustomerSpawnerController::kOpenKey, 1);
  engine::World world(std::move(services));
  world.GetLog().SetEcho(false);
  content::InstallGame(world);
  world.LoadScene(content::kFirstSalonScene);
  for (int i = 0; i < extraShapes; ++i) {
    auto& shape = world.CreateObject("Extra");
    shape.GetTransform().SetPosition(
        {static_cast<float>(i % 30) * 0.5f - 7.5f, 0.3f, static_cast<float>(i / 30) * 0.6f - 6.f});
    shape.GetTransform().SetLocalScale(engine::Vector3(0.3f));
    auto& renderer = shape.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::kEveryMeshKind[i % engine::kMeshKindCount];
    renderer.SetSharedMaterial(engine::Material::Make("Extra", {0.2f + 0.001f * i, 0.5f, 0.7f, 1.f}));
  }
  // As the program draws a moving game on this renderer, or smoothed as for a still picture.
  engine::WorldDrawer drawer(salon_app::LookFor(window->Renderer(), smoothed));
  const engine::Vector2 size = window->FramebufferSize();
  // A minute and a half in, so the scene's start-up is behind it and the customers' lines have filled;
  // the last frames drawn, so the drawing's lists have grown to their size.
  for (int i = 0; i < 5400; ++i) world.StepFrame(kFrame);
  for (int i = 0; i < 60; ++i) {
    world.StepFrame(kFrame);
    drawer.Draw(world, size, kFrame);
  }
  glFinish();

  engine::FrameStats stats;
  const int64_t allocationsBefore = salon_bench::Allocations();
  for (auto _ : state) {
    if (timed == Timed::StepAfterDraw) {
      const auto begin = std::chrono::steady_clock::now();
      world.StepFrame(kFrame);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    } else if (stepGame) {
      world.StepFrame(kFrame);
    }
    stats = drawer.Draw(world, size, kFrame);
    window->Present();
    glFinish();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["shadow_draws"] = stats.shadowDrawCalls;
  state.counters["screen_draws"] = stats.screenDrawCalls;
  state.counters["mesh_instances"] = static_cast<double>(stats.meshInstances);
  state.counters["allocs_per_frame"] =
      static_cast<double>(salon_bench::Allocations() - allocationsBefore) / frames;
  state.SetLabel(window->Renderer());
}

}  // namespace

BENCHMARK_CAPTURE(SalonFrames, StepAndDraw, true, 0, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(SalonFrames, StepRightAfterADrawnFrame, true, 0, false, Timed::StepAfterDraw)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(SalonFrames, DrawOnly, false, 0, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(SalonFrames, StepAndDrawSmoothed, true, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(SalonFrames, StepAndDrawWith600MoreShapes, true, 600, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
