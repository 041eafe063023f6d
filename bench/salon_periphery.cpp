// A frame of the salon once its first delivery has landed: the groomer walks circles by the door,
// leaving footprints that the gauge counts, the labels turn to the camera, the sign turns, the truck
// waits at its kerb and its timer ticks on a full pile. Reports the frame's time and the allocations
// of the measured frames, which should be none.
#include "bench/support/allocation_counter.h"
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// Long enough for the first trip to land and the truck to be back at its kerb.
constexpr double kSettleSeconds = 14.0;

void SalonPeripheryFrame(benchmark::State& state) {
  salon_test::TestWorld world(kFrame);
  content::InstallGame(world.World());
  world->LoadScene(content::kBootScene);
  world.RunSeconds(kSettleSeconds);
  auto* stick = world->FindFirst<engine::Joystick>();
  float angle = 0.f;
  const auto steer = [&] {
    angle += 0.03f;
    stick->SetInput({std::cos(angle), std::sin(angle)});
  };
  // One round first, so the footprints' pool and every buffer have grown.
  for (int i = 0; i < 300; ++i) {
    steer();
    world.RunFrames(1);
  }
  int64_t frames = 0;
  const int64_t before = salon_bench::Allocations();
  for (auto _ : state) {
    steer();
    world->StepFrame(kFrame);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(salon_bench::Allocations() - before) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(SalonPeripheryFrame)->Unit(benchmark::kMicrosecond);
