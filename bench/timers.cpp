// How long repeating timers take per tick, and to start. Goal: under 100 ns a tick.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"

namespace {

constexpr int kTimers = 10000;
constexpr float kFrame = 0.02f;

class Ticking : public engine::Component {
 public:
  Ticking() {
    RegisterTimerMethod("Spawn", [this] { ++ticks; });
    RegisterTimerMethod("Refresh", [this] { ++ticks; });
  }
  int64_t ticks = 0;
};

std::vector<Ticking*> MakeTicking(engine::World& world) {
  std::vector<Ticking*> out;
  for (int i = 0; i < kTimers; i += 10) {
    auto& o = world.CreateObject("ticking");
    for (int k = 0; k < 10; ++k) out.push_back(&o.AddComponent<Ticking>());
  }
  return out;
}

// One frame's timers phase.
void TickAll(engine::World& world) {
  world.GetClock().BeginFrame(kFrame);
  world.Timers().Tick();
}

benchmark::Counter PerItem(double items) {
  return benchmark::Counter(items,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10,000 timers, every one due each frame.
void BM_FireRepeatingTimers(benchmark::State& state) {
  engine::World world;
  std::vector<Ticking*> ticking = MakeTicking(world);
  for (Ticking* t : ticking) t->StartRepeating("Spawn", 0.f, kFrame);
  TickAll(world);
  for (auto _ : state) TickAll(world);
  state.SetItemsProcessed(state.iterations() * kTimers);
  state.counters["ns_per_tick"] = PerItem(kTimers);
}
BENCHMARK(BM_FireRepeatingTimers)->Unit(benchmark::kMicrosecond);

// 10,000 timers of which a tenth is due each frame (a 0.2 s interval at 0.02 s frames).
void BM_MostTimersWaiting(benchmark::State& state) {
  engine::World world;
  std::vector<Ticking*> ticking = MakeTicking(world);
  for (size_t i = 0; i < ticking.size(); ++i) {
    ticking[i]->StartRepeating("Refresh", kFrame * static_cast<float>(i % 10), 10 * kFrame);
  }
  for (auto _ : state) TickAll(world);
  state.SetItemsProcessed(state.iterations() * kTimers);
  state.counters["ns_per_timer"] = PerItem(kTimers);
}
BENCHMARK(BM_MostTimersWaiting)->Unit(benchmark::kMicrosecond);

// Starting 10,000 timers and firing each once: once-timers, cleared away after their tick.
void BM_StartAndFireTimers(benchmark::State& state) {
  engine::World world;
  std::vector<Ticking*> ticking = MakeTicking(world);
  for (auto _ : state) {
    for (Ticking* t : ticking) t->StartOnce("Spawn", 0.f);
    TickAll(world);
  }
  state.SetItemsProcessed(state.iterations() * kTimers);
  state.counters["ns_per_timer"] = PerItem(kTimers);
}
BENCHMARK(BM_StartAndFireTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
