// The cost of one physics step's trigger detection in a salon-like spread: most colliders are desks,
// walls and shelves that never move, a tenth are floor zones (triggers), a fifth are customers and
// workers that walk a few centimetres per step. The floor grows with the count, so the density (one
// collider per 3 square metres) and the number of overlaps per body stay the same: the grid search
// should grow in step with the count, the brute-force search with its square.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace {

using engine::PhysicsWorld;
using engine::SceneObject;
using engine::Vector3;

constexpr float kSquareMetresPerCollider = 3.f;

// What a zone's gameplay component costs to call: nearly nothing.
class ReportCounter : public engine::Component {
 public:
  int64_t reports = 0;

 protected:
  void OnTriggerEntry(engine::Collider&) override { ++reports; }
  void WhileInTrigger(engine::Collider&) override { ++reports; }
  void OnTriggerLeave(engine::Collider&) override { ++reports; }
};

class SalonSpread {
 public:
  SalonSpread(int count, PhysicsWorld::PairSearch search) : random_(20240601) {
    half_ = 0.5f * std::sqrt(kSquareMetresPerCollider * float(count));
    physics_.SetPairSearch(search);
    const int triggers = count / 10;
    const int bodies = count / 5;
    for (int i = 0; i < triggers; ++i) MakeZone();
    for (int i = 0; i < bodies; ++i) MakeCustomer();
    for (int i = triggers + bodies; i < count; ++i) MakeFurniture();
    // Colliders report from the step after their start hooks.
    tw_.RunFrames(1);
  }

  // The customers take one step of their walk; then the physics step.
  void Step() {
    for (size_t i = 0; i < walkers_.size(); ++i) {
      engine::Transform& t = walkers_[i]->GetTransform();
      Vector3 p = t.Position() + headings_[i];
      if (std::abs(p.x) > half_ || std::abs(p.z) > half_) {
        headings_[i] = -headings_[i];
        p = t.Position() + headings_[i];
      }
      t.SetPosition(p);
    }
    physics_.PhysicsStep(engine::Clock::kFixedStep);
  }

  PhysicsWorld& Physics() { return physics_; }
  salon_test::TestWorld& World() { return tw_; }
  float HalfSide() const { return half_; }

 private:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  Vector3 FloorPoint() { return {Uniform(-half_, half_), 0.f, Uniform(-half_, half_)}; }
  engine::Quaternion Yaw() {
    // Most furniture is square to the walls; some stands at an angle.
    const float yaw = Uniform(0.f, 1.f) < 0.7f ? 90.f * float(int(Uniform(0.f, 4.f))) : Uniform(0.f, 360.f);
    return engine::RotationFromEuler({0.f, yaw, 0.f});
  }
  SceneObject& Place(const char* name) {
    auto& o = tw_->CreateObject(name);
    o.GetTransform().SetPositionAndRotation(FloorPoint(), Yaw());
    return o;
  }

  void MakeZone() {
    auto& o = Place("zone");
    if (Uniform(0.f, 1.f) < 0.8f) {
      o.AddComponent<engine::BoxCollider>(Vector3(Uniform(2.f, 4.f), 1.f, Uniform(2.f, 4.f)),
                                          Vector3(0.f, 0.5f, 0.f))
          .SetTrigger(true);
    } else {
      o.AddComponent<engine::SphereCollider>(Uniform(1.f, 2.f), Vector3(0.f, 0.5f, 0.f)).SetTrigger(true);
    }
    o.AddComponent<ReportCounter>();
  }

  void MakeCustomer() {
    auto& o = Place("customer");
    o.AddComponent<engine::CapsuleCollider>(Uniform(0.3f, 0.5f), 1.8f, Vector3(0.f, 0.9f, 0.f));
    o.AddComponent<engine::KinematicBody>();
    const float heading = Uniform(0.f, 6.2832f);
    // 2 to 5 m/s, in 0.02 s steps.
    const float speed = Uniform(0.04f, 0.1f);
    walkers_.push_back(&o);
    headings_.push_back({speed * std::cos(heading), 0.f, speed * std::sin(heading)});
  }

  void MakeFurniture() {
    auto& o = Place("furniture");
    const float kind = Uniform(0.f, 1.f);
    if (kind < 0.6f) {
      o.AddComponent<engine::BoxCollider>(
          Vector3(Uniform(0.5f, 3.f), Uniform(0.5f, 2.f), Uniform(0.5f, 2.f)));
    } else if (kind < 0.8f) {
      o.AddComponent<engine::BoxCollider>(Vector3(Uniform(2.f, 6.f), 3.f, 0.2f));
    } else if (kind < 0.9f) {
      o.AddComponent<engine::SphereCollider>(Uniform(0.2f, 0.8f));
    } else {
      o.AddComponent<engine::CapsuleCollider>(Uniform(0.2f, 0.5f), Uniform(1.f, 2.f));
    }
  }

  salon_test::TestWorld tw_;
  PhysicsWorld& physics_ = tw_->Use<PhysicsWorld>();
  std::mt19937 random_;
  float half_ = 0.f;
  std::vector<SceneObject*> walkers_;
  std::vector<Vector3> headings_;
};

void RunSteps(benchmark::State& state, PhysicsWorld::PairSearch search) {
  const int count = static_cast<int>(state.range(0));
  SalonSpread scene(count, search);
  size_t overlaps = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    scene.Step();
    overlaps += scene.Physics().OverlapCount();
    ++steps;
  }
  state.counters["colliders"] = double(count);
  state.counters["overlaps"] = double(overlaps) / double(std::max<int64_t>(steps, 1));
  // Seconds per collider and step.
  state.counters["per_collider"] = benchmark::Counter(
      double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TriggerStepGrid(benchmark::State& state) {
  RunSteps(state, PhysicsWorld::PairSearch::Grid);
}
void BM_TriggerStepBruteForce(benchmark::State& state) {
  RunSteps(state, PhysicsWorld::PairSearch::BruteForce);
}

BENCHMARK(BM_TriggerStepGrid)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepBruteForce)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A character walking through the same spread, one frame's move per call. A move scans the solid
// colliders once (not per sub-step), so its cost grows with the count.
void BM_CharacterMove(benchmark::State& state) {
  SalonSpread scene(static_cast<int>(state.range(0)), PhysicsWorld::PairSearch::Grid);
  auto& player = scene.World()->CreateObject("player");
  auto& controller = player.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
  const float start = -scene.HalfSide();
  player.GetTransform().SetPosition({start, 0.f, 0.f});
  for (auto _ : state) {
    controller.Move({0.1f, 0.f, 0.03f});
    if (std::abs(player.GetTransform().Position().x) > scene.HalfSide()) {
      player.GetTransform().SetPosition({start, 0.f, 0.f});
    }
  }
}
BENCHMARK(BM_CharacterMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A tap's pick: every switched-on collider is tested against the ray.
void BM_PickNearest(benchmark::State& state) {
  SalonSpread scene(static_cast<int>(state.range(0)), PhysicsWorld::PairSearch::Grid);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> along(-scene.HalfSide(), scene.HalfSide());
  for (auto _ : state) {
    const engine::Ray ray{{along(random), 20.f, along(random)}, {0.1f, -1.f, 0.2f}};
    benchmark::DoNotOptimize(scene.Physics().PickNearest(ray));
  }
}
BENCHMARK(BM_PickNearest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
