// How long the routines phase takes per waiting routine it resumes. Goal: under 50 ns a resume.
// Starting routines again and again allocates nothing once the first round has run: frames and
// their bookkeeping are reused.
#include "bench/support/allocation_counter.h"
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"

namespace {

constexpr int kRoutines = 100000;
constexpr float kFrame = 0.02f;

class Waiter : public engine::Component {
 public:
  int64_t resumes = 0;
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::WaitFrame{};
      ++resumes;
    }
  }
  engine::Routine EverySeconds(float seconds) {
    for (;;) {
      co_await engine::WaitSeconds{seconds};
      ++resumes;
    }
  }
};

// One frame's routines phase: the clock moves on and every due routine resumes once.
void ResumeAll(engine::World& world) {
  world.GetClock().BeginFrame(kFrame);
  world.Routines().Resume();
}

// Routines spread over objects of 10 components each, as a busy scene would hold them.
void MakeWaiters(engine::World& world, int count, std::vector<Waiter*>& out) {
  for (int i = 0; i < count; i += 10) {
    auto& o = world.CreateObject("waiter");
    for (int k = 0; k < 10 && i + k < count; ++k) out.push_back(&o.AddComponent<Waiter>());
  }
}

void BM_ResumeRoutinesWaitingAFrame(benchmark::State& state) {
  engine::World world;
  std::vector<Waiter*> waiters;
  MakeWaiters(world, kRoutines, waiters);
  for (Waiter* w : waiters) w->StartRoutine(w->EveryFrame());
  for (auto _ : state) ResumeAll(world);
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(kRoutines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeRoutinesWaitingAFrame)->Unit(benchmark::kMillisecond);

// Every routine waits one frame's worth of seconds, so each frame checks its clock and resumes it.
void BM_ResumeRoutinesWaitingSeconds(benchmark::State& state) {
  engine::World world;
  std::vector<Waiter*> waiters;
  MakeWaiters(world, kRoutines, waiters);
  for (Waiter* w : waiters) w->StartRoutine(w->EverySeconds(kFrame));
  for (auto _ : state) ResumeAll(world);
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(kRoutines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeRoutinesWaitingSeconds)->Unit(benchmark::kMillisecond);

// 100,000 routines waiting their only frame, resumed once: each ends, and its frame is freed.
void BM_ResumeOnceToTheEnd(benchmark::State& state) {
  engine::World world;
  std::vector<Waiter*> waiters;
  MakeWaiters(world, kRoutines, waiters);
  auto once = [](Waiter& w) -> engine::Routine {
    co_await engine::WaitFrame{};
    ++w.resumes;
  };
  for (auto _ : state) {
    state.PauseTiming();
    for (Waiter* w : waiters) w->StartRoutine(once(*w));
    state.ResumeTiming();
    ResumeAll(world);
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_resume_and_end"] =
      benchmark::Counter(static_cast<double>(kRoutines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeOnceToTheEnd)->Unit(benchmark::kMillisecond);

// Start 100,000 routines that wait once, resume each once (they end) and clear them away.
void BM_StartResumeOnceAndEnd(benchmark::State& state) {
  engine::World world;
  std::vector<Waiter*> waiters;
  MakeWaiters(world, kRoutines, waiters);
  auto once = [](Waiter& w) -> engine::Routine {
    co_await engine::WaitFrame{};
    ++w.resumes;
  };
  for (Waiter* w : waiters) w->StartRoutine(once(*w));
  ResumeAll(world);
  const int64_t allocationsBefore = salon_bench::Allocations();
  for (auto _ : state) {
    for (Waiter* w : waiters) w->StartRoutine(once(*w));
    ResumeAll(world);
  }
  state.counters["allocs_per_start"] =
      static_cast<double>(salon_bench::Allocations() - allocationsBefore) /
      (static_cast<double>(state.iterations()) * kRoutines);
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_routine"] =
      benchmark::Counter(static_cast<double>(kRoutines),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartResumeOnceAndEnd)->Unit(benchmark::kMillisecond);

}  // namespace
