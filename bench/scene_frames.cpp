// One frame of a busy scene's own work: 1,000 objects four levels deep whose components read and
// move their transforms, look each other up and reach through handles every frame, wait in routines
// and tick repeating timers; bodies walking through trigger zones; a main camera that a director
// places on the live virtual camera. Reports the frame's time and the allocations of the measured
// frames, which should be none: a frame that allocates grows the heap under a game that runs for
// hours.
#include "bench/support/allocation_counter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/camera_director.h"
#include "engine/render/virtual_camera.h"


namespace {

using namespace engine;

constexpr int kChains = 250;
constexpr int kDepth = 4;
constexpr float kFrame = 1.f / 60.f;
// Seconds for a walker to go and come back.
constexpr double kRound = 4.0;

// What a gameplay component does to its object each frame.
class Wanderer : public Component {
 public:
  Handle<Transform> leader;
  int ordinal = 0;
  float sink = 0.f;

  Wanderer() {
    RegisterTimerMethod("Count", [this] { sink += 1.f; });
  }
  Routine Pause() {
    for (;;) {
      co_await WaitSeconds{0.1f};
      sink += 1.f;
      co_await WaitFrame{};
    }
  }

 protected:
  void AtStart() override {
    StartRoutine(Pause());
    StartRepeating("Count", 0.f, 0.05f);
  }
  void OnTriggerEntry(Collider&) override { sink += 1.f; }
  void WhileInTrigger(Collider&) override { sink += 1.f; }
  void OnTriggerLeave(Collider&) override { sink += 1.f; }
  void EachFrame() override {
    Transform& t = GetTransform();
    const float dt = GetWorld().GetClock().DeltaTime();
    // Back and forth over the same ground every few seconds, so the scene stays as busy as it was.
    Vector3 p = t.LocalPosition();
    p.z = static_cast<float>(std::fmod(GetWorld().GetClock().Time(), kRound)) + static_cast<float>(ordinal);
    t.SetLocalPosition(p);
    t.SetLocalRotation(t.LocalRotation() * RotationAboutAxis(kUp, 30.f * dt));
    const Vector3 ahead = t.Position() + t.Forward();
    if (Transform* l = leader.Raw()) t.SetRotation(RotationLookingAt(t.Position(), l->Position()));
    if (Wanderer* above = Object().Parent() ? Object().Parent()->FindInAncestors<Wanderer>() : nullptr) {
      sink += above->sink * 1e-6f;
    }
    if (Object().FindInDescendants<Wanderer>() == this) sink += t.PointToLocal(ahead).z * 1e-6f;
    sink += Object().ActiveWithParents() && Object().HasTag("Untagged") ? 0.f : 1.f;
  }
  void AfterEachFrame() override { sink += GetTransform().LossyScale().x * 1e-6f; }
};

void BuildScene(World& world) {
  auto& mainCamera = world.CreateObject("Main Camera");
  mainCamera.SetTag(std::string(Camera::kMainCameraTag));
  mainCamera.AddComponent<Camera>();
  mainCamera.AddComponent<CameraDirector>();
  Transform* firstRoot = nullptr;
  for (int chain = 0; chain < kChains; ++chain) {
    SceneObject* parent = nullptr;
    for (int level = 0; level < kDepth; ++level) {
      auto& o = world.CreateObject("walker " + std::to_string(chain) + "/" + std::to_string(level), parent);
      o.GetTransform().SetLocalPosition({static_cast<float>(chain % 20), 0.f, 0.f});
      auto& w = o.AddComponent<Wanderer>();
      w.ordinal = level;
      if (level == 0) {
        o.AddComponent<SphereCollider>(0.4f);
        o.AddComponent<KinematicBody>();
      }
      if (firstRoot) {
        w.leader = HandleTo(firstRoot);
      } else {
        firstRoot = &o.GetTransform();
      }
      parent = &o;
    }
  }
  for (int zone = 0; zone < 20; ++zone) {
    auto& z = world.CreateObject("zone " + std::to_string(zone));
    z.GetTransform().SetPosition({static_cast<float>(zone), 0.f, 3.f * static_cast<float>(zone % 4)});
    z.AddComponent<BoxCollider>(Vector3(2.f)).SetTrigger(true);
  }
  auto& follow = world.CreateObject("follow camera").AddComponent<VirtualCamera>();
  follow.follow = HandleTo(firstRoot);
  follow.lookAt = HandleTo(firstRoot);
  follow.followOffset = {0.f, 10.f, -10.f};
  world.CreateObject("shot camera").AddComponent<VirtualCamera>().SetPriority(1);
}

void FrameOfABusyScene(benchmark::State& state) {
  World world;
  BuildScene(world);
  // Warm-up rounds start every component and let every list reach the size it keeps.
  for (double t = 0.0; t < 2.0 * kRound; t += kFrame) world.StepFrame(kFrame);

  const int64_t allocationsBefore = salon_bench::Allocations();
  for (auto _ : state) {
    world.StepFrame(kFrame);
  }
  const int64_t allocations = salon_bench::Allocations() - allocationsBefore;
  state.SetItemsProcessed(state.iterations() * kChains * kDepth);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(FrameOfABusyScene)->Unit(benchmark::kMicrosecond);
