// The cost of the tween phase with 10,000 tweens running: one frame's update of every tween, reported
// as tween updates per millisecond. The goal is 100,000 per ms, i.e. 10,000 tweens in 0.1 ms.
#include "bench/support/allocation_counter.h"
#include "engine/tween/tweens.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"


namespace {

using namespace engine;


constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;

// What the 10,000 tweens are. All but the last are one kind each; all sit one level below a moved and
// turned parent, so the world tweens read and write through it.
enum class Mix {
  // The stack's slides and the bobbing body holders.
  LocalMoves,
  // The run to the machine's middle, in-out sine.
  WorldMoves,
  LocalRotates,
  Scales,
  Punches,
  LocalJumps,
  // The six kinds above in turn, as the salon runs them together.
  GameKinds,
};

void StartOne(Transform& t, int i, Mix mix) {
  const float f = static_cast<float>(i % 97) * 0.01f;
  int kind = mix == Mix::GameKinds ? i % 6 : static_cast<int>(mix);
  switch (kind) {
    case 0:
      TweenLocalMove(t, {0.f, -0.05f, f}, 0.2f).SetLoops(-1, LoopKind::Yoyo);
      break;
    case 1:
      TweenMove(t, {f, 0.f, 2.f}, 1.15f).SetEase(Ease::InOutSine).SetLoops(-1, LoopKind::Yoyo);
      break;
    case 2:
      TweenLocalRotate(t, {0.f, -90.f, 0.f}, 0.15f).SetLoops(-1, LoopKind::Yoyo);
      break;
    case 3:
      TweenScale(t, 1.3f, 0.1f).SetLoops(-1, LoopKind::Yoyo);
      break;
    case 4:
      TweenPunchScale(t, {0.51f, 0.51f, 0.51f}, 0.1f, 10, 1.f).SetLoops(-1, LoopKind::Restart);
      break;
    default:
      TweenLocalJump(t, {0.f, 0.f, f}, 1.5f, 1, 0.35f).SetLoops(-1, LoopKind::Yoyo);
      break;
  }
}

void TweenPhaseWithTenThousandTweens(benchmark::State& state, Mix mix) {
  World world;
  SceneObject* parent = &world.CreateObject("parent");
  parent->GetTransform().SetLocalPosition({1.f, 0.f, -2.f});
  parent->GetTransform().SetLocalEulerAngles({0.f, 30.f, 0.f});
  std::vector<Transform*> targets;
  targets.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    targets.push_back(&world.CreateObject("item " + std::to_string(i), parent).GetTransform());
  }
  for (int i = 0; i < kTweens; ++i) StartOne(*targets[i], i, mix);
  TweenSystem& tweens = world.Use<TweenSystem>();
  // The first phase takes the start values; the frames measured are the steady ones after it.
  tweens.TweenPhase(kFrame);

  for (auto _ : state) {
    tweens.TweenPhase(kFrame);
    benchmark::ClobberMemory();
  }
  if (tweens.ActiveCount() != kTweens) state.SkipWithError("tweens ended during the run");
  const double updates = static_cast<double>(state.iterations()) * kTweens;
  state.SetItemsProcessed(static_cast<int64_t>(updates));
  state.counters["updates_per_ms"] = benchmark::Counter(updates / 1000.0, benchmark::Counter::kIsRate);
}

// A stream of short tweens: every tween's completion starts the next one on its target, as piles
// are laid and animals hop from desk to desk. Durations of 1 to 10 frames spread the completions, so
// about a sixth of the tweens complete and restart each frame. Counts the allocations made in the
// measured frames: slots are reused, so there should be none.
class Chains {
 public:
  explicit Chains(World& world) {
    targets_.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      targets_.push_back(&world.CreateObject("item " + std::to_string(i)).GetTransform());
    }
    for (int i = 0; i < kTweens; ++i) Next(i);
  }

 private:
  void Next(int i) {
    float duration = kFrame * static_cast<float>(1 + i % 10) - 1e-4f;
    float height = (targets_[i]->LocalPosition().y == 0.f) ? 1.f : 0.f;
    TweenLocalMove(*targets_[i], {0.f, height, 0.f}, duration).OnComplete([this, i] { Next(i); });
  }

  std::vector<Transform*> targets_;
};

void TweenPhaseWithAStreamOfShortTweens(benchmark::State& state) {
  World world;
  Chains chains(world);
  TweenSystem& tweens = world.Use<TweenSystem>();
  // Warm-up frames let every list reach the size it keeps.
  for (int i = 0; i < 30; ++i) tweens.TweenPhase(kFrame);

  const int64_t allocationsBefore = salon_bench::Allocations();
  for (auto _ : state) {
    tweens.TweenPhase(kFrame);
  }
  const int64_t allocations = salon_bench::Allocations() - allocationsBefore;
  if (tweens.ActiveCount() != kTweens) state.SkipWithError("a chain broke");
  const double updates = static_cast<double>(state.iterations()) * kTweens;
  state.SetItemsProcessed(static_cast<int64_t>(updates));
  state.counters["updates_per_ms"] = benchmark::Counter(updates / 1000.0, benchmark::Counter::kIsRate);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, local_moves, Mix::LocalMoves)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, world_moves, Mix::WorldMoves)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, local_rotates, Mix::LocalRotates)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, scales, Mix::Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, punches, Mix::Punches)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, local_jumps, Mix::LocalJumps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenPhaseWithTenThousandTweens, game_kinds, Mix::GameKinds)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenPhaseWithAStreamOfShortTweens)->Unit(benchmark::kMicrosecond);
