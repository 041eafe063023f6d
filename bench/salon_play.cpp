// The salon as the headless program runs it, from the boot scene at the program's fixed frame time,
// with customers coming (the save key "HairCut1" set) unless a case says otherwise:
//   - 600 s of game time against the wall clock (goal: 4,000 times faster than real time);
//   - one gameplay step once the lines have filled (goal: 10 us);
//   - the slowest frame of the first 15 s of play, the scene loads left out, and the frame in which
//     the first customer arrives (goal: no frame over 8 ms, that one under 4 ms), with the frames
//     paced at 60 a second as the program plays them, and once more as fast as they go;
//   - the allocations of steady frames while the player walks about (goal: none).
#include "bench/support/allocation_counter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/nav/navigation_system.h"
#include "engine/platform/memory_preferences.h"
#include "salon/customers/customer_spawner_controller.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<engine::World> OpenSalon(bool customers) {
  engine::WorldServices services;
  auto preferences = std::make_unique<engine::MemoryPreferences>();
  if (customers) preferences->WriteInt(CustomerSpawnerController::kOpenKey, 1);
  services.preferences = std::move(preferences);
  auto world = std::make_unique<engine::World>(std::move(services));
  world->GetLog().SetEcho(false);
  content::InstallGame(*world);
  world->LoadScene(content::kBootScene);
  return world;
}

void RunFor(engine::World& world, double seconds) {
  const double end = world.GetClock().UnscaledTime() + seconds;
  while (world.GetClock().UnscaledTime() + 1e-9 < end) world.StepFrame(kFrame);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SalonSixHundredSeconds(benchmark::State& state, bool customers) {
  constexpr double kGameSeconds = 600.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = OpenSalon(customers);
    state.ResumeTiming();
    RunFor(*world, kGameSeconds);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["game_per_wall"] =
      benchmark::Counter(kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SalonSixHundredSeconds, with_customers, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_SalonSixHundredSeconds, without_customers, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_SalonGameplayStep(benchmark::State& state) {
  auto world = OpenSalon(true);
  // The lines fill in the first minute; from then on the salon does what it does for hours.
  RunFor(*world, 90.0);
  for (auto _ : state) world->StepFrame(kFrame);
}
BENCHMARK(BM_SalonGameplayStep)->Unit(benchmark::kMicrosecond);

void BM_SalonFirstFrames(benchmark::State& state, bool paced) {
  double slowest = 0.0;
  double firstCustomer = 0.0;
  double firstCustomerAt = 0.0;
  double load = 0.0;
  int64_t over8 = 0;
  for (auto _ : state) {
    auto world = OpenSalon(true);
    bool customerSeen = false;
    int scene = world->ActiveSceneIndex();
    auto due = std::chrono::steady_clock::now();
    while (world->GetClock().UnscaledTime() < 15.0) {
      if (paced) {
        due += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(due);
      }
      const auto begin = std::chrono::steady_clock::now();
      world->StepFrame(kFrame);
      const double took = Seconds(std::chrono::steady_clock::now() - begin);
      // A scene load may take its time behind the loading screen.
      if (world->ActiveSceneIndex() != scene) {
        scene = world->ActiveSceneIndex();
        load = std::max(load, took);
        continue;
      }
      const auto* navigation = world->Existing<engine::NavigationSystem>();
      if (!customerSeen && navigation && navigation->AgentCount() > 0) {
        customerSeen = true;
        firstCustomer = std::max(firstCustomer, took);
        firstCustomerAt = world->GetClock().Time();
      }
      slowest = std::max(slowest, took);
      if (took > 0.008) ++over8;
    }
    if (!customerSeen) state.SkipWithError("no customer came");
  }
  state.counters["slowest_ms"] = slowest * 1e3;
  state.counters["first_customer_ms"] = firstCustomer * 1e3;
  state.counters["first_customer_at_s"] = firstCustomerAt;
  state.counters["scene_load_ms"] = load * 1e3;
  state.counters["frames_over_8ms"] = static_cast<double>(over8) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_SalonFirstFrames, paced, true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_SalonFirstFrames, unpaced, false)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SalonWalkingAllocations(benchmark::State& state) {
  auto world = OpenSalon(true);
  RunFor(*world, 90.0);
  engine::Joystick* joystick = world->FindFirst<engine::Joystick>();
  if (!joystick) {
    state.SkipWithError("no joystick");
    return;
  }
  // Round and round a circle of a few metres, in and out of the desks' zones.
  int64_t frame = 0;
  auto steer = [&] {
    const float angle = static_cast<float>(frame++) * 0.03f;
    joystick->SetInput({std::cos(angle), std::sin(angle)});
  };
  for (int i = 0; i < 600; ++i) {
    steer();
    world->StepFrame(kFrame);
  }
  const int64_t before = salon_bench::Allocations();
  for (auto _ : state) {
    steer();
    world->StepFrame(kFrame);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(salon_bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SalonWalkingAllocations)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
