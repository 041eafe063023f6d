/*
 * Runs two copies of one seeded random scene side by side, one finding collider pairs with the
 * grid and one by brute force, and requires the same trigger reports in the same order. Each frame
 * moves objects, stirs their switches and flags, steps the world, then records the overlap count.
 * The reports gather as text lines in one log per scene. The comparison holds only while both
 * scenes draw the same random numbers in the same order, so nothing here may draw depending on
 * which search is in use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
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

using engine::Collider;
using engine::PhysicsWorld;
using engine::SceneObject;
using engine::Vector3;
using Log = std::vector<std::string>;

// Names which of an object's colliders a report is about, since the random objects carry several.
std::string NameOf(const Collider& c) {
  // The number counts all of the object's components, not just its colliders, and is found by
  // comparing addresses.
  const auto& components = c.Object().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == &c) return c.Object().Name() + "#" + std::to_string(i);
  }
  return c.Object().Name() + "#?";
}

// Every instance in a scene writes to the same log by reference, so the order in which reports
// reach different objects is compared too.
class FullLog : public engine::Component {
 public:
  explicit FullLog(Log& log) : log_(log) {}

 protected:
  void OnTriggerEntry(Collider& other) override { Write("entry", other); }
  void WhileInTrigger(Collider& other) override { Write("stay", other); }
  void OnTriggerLeave(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* report, const Collider& other) {
    // A line reads like "57 zone3 entry mover12#1": frame, receiver, report, other collider. The
    // test's final tallies search for the report word with its surrounding spaces.
    log_.push_back(std::to_string(GetWorld().GetClock().FrameCount()) + " " + Object().Name() + " " + report +
                   " " + NameOf(other));
  }
  Log& log_;
};

// A salon-like jumble made from a seed: zones (a few of them floor-sized), characters and customers
// that wander, desks and walls; every frame some of them move, and now and then a collider is
// switched, an object deactivated or destroyed, a trigger flag or a body changed. Two scenes from the
// same seed differ only in their pair search.
class RandomScene {
 public:
  RandomScene(uint32_t seed, PhysicsWorld::PairSearch search) : random_(seed) {
    // The search is chosen before any object exists, so every collider is handled by it from the
    // start.
    tw_.World().Use<PhysicsWorld>().SetPairSearch(search);
    for (int i = 0; i < 40; ++i) MakeZone(i);
    for (int i = 0; i < 60; ++i) MakeMover(i);
    for (int i = 0; i < 150; ++i) MakeSolid(i);
  }

  void RunFrame() {
    for (SceneObject* o : movers_) {
      // An inactive mover takes no draw at all, which keeps the scenes in step as long as both
      // agree on who is active.
      if (!o->ActiveSelf() || Chance(0.3f)) continue;
      const Vector3 step{Uniform(-0.8f, 0.8f), 0.f, Uniform(-0.8f, 0.8f)};
      // A character that moves this frame uses its controller half the time. The other half falls
      // through: 2.5% jump to a random point and 47.5% shift the transform directly.
      if (auto* controller = o->Find<engine::CharacterController>(); controller && Chance(0.5f)) {
        controller->Move(step);
      } else if (Chance(0.05f)) {
        o->GetTransform().SetPosition(FloorPoint());
      } else {
        o->GetTransform().Translate(step);
      }
    }
    for (SceneObject* o : zones_) {
      if (Chance(0.05f)) o->GetTransform().Translate({Uniform(-1.f, 1.f), 0.f, Uniform(-1.f, 1.f)});
    }
    Stir();
    tw_.RunFrames(1);
    // Taken after the step, so it reflects this frame's moves and switches.
    overlapCounts_.push_back(tw_->Use<PhysicsWorld>().OverlapCount());
  }

  const Log& GetLog() const { return log_; }
  const std::vector<size_t>& OverlapCounts() const { return overlapCounts_; }

 private:
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  bool Chance(float p) { return Uniform(0.f, 1.f) < p; }
  // Both bounds are inclusive, hence n - 1; n must be at least 1.
  int Pick(size_t n) { return std::uniform_int_distribution<int>(0, int(n) - 1)(random_); }
  Vector3 FloorPoint() {
    return {Uniform(-kHalfFloor, kHalfFloor), Uniform(0.f, 0.5f), Uniform(-kHalfFloor, kHalfFloor)};
  }
  engine::Quaternion Yaw() { return engine::RotationFromEuler({0.f, Uniform(0.f, 360.f), 0.f}); }

  // Half are boxes, a quarter spheres, a quarter capsules. The size caps a box's horizontal sides
  // and a sphere's diameter but not a capsule, and must be above 0.4 to leave the sphere a valid
  // range.
  Collider& AddShape(SceneObject& o, float size) {
    const float kind = Uniform(0.f, 1.f);
    if (kind < 0.5f)
      return o.AddComponent<engine::BoxCollider>(
          Vector3(Uniform(0.3f, size), Uniform(0.5f, 2.f), Uniform(0.3f, size)));
    if (kind < 0.75f) return o.AddComponent<engine::SphereCollider>(Uniform(0.2f, size / 2.f));
    return o.AddComponent<engine::CapsuleCollider>(Uniform(0.2f, 0.6f), Uniform(1.f, 2.5f));
  }

  SceneObject& MakeObject(const std::string& name) {
    SceneObject* parent = nullptr;
    // Some hang under a turned, scaled holder, as pads and zones do under their desks.
    if (Chance(0.2f)) {
      // The holder goes into none of the lists, so it is never moved, switched or destroyed by the
      // scene.
      parent = &tw_->CreateObject(name + "-holder");
      parent->GetTransform().SetPositionAndRotation(FloorPoint(), Yaw());
      parent->GetTransform().SetLocalScale({Uniform(0.5f, 2.f), 1.f, Uniform(0.5f, 2.f)});
    }
    auto& o = tw_->CreateObject(name, parent);
    o.GetTransform().SetPositionAndRotation(FloorPoint(), Yaw());
    o.AddComponent<FullLog>(log_);
    all_.push_back(&o);
    return o;
  }

  void MakeZone(int i) {
    auto& o = MakeObject("zone" + std::to_string(i));
    // Three of the 40 zones have sides of 20 to 40 m on a 40 m floor, so each can overlap a great
    // many objects at once.
    const bool floorSized = i < 3;
    Collider& c =
        floorSized
            ? o.AddComponent<engine::BoxCollider>(Vector3(Uniform(20.f, 40.f), 1.f, Uniform(20.f, 40.f)))
            : AddShape(o, 5.f);
    c.SetTrigger(true);
    if (Chance(0.2f)) o.AddComponent<engine::KinematicBody>();
    zones_.push_back(&o);
  }

  void MakeMover(int i) {
    auto& o = MakeObject("mover" + std::to_string(i));
    // Characters get no kinematic body; the other movers get one and a shape. Either kind may gain
    // a further solid or a trigger.
    if (Chance(0.3f)) {
      o.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
    } else {
      o.AddComponent<engine::KinematicBody>();
      AddShape(o, 1.2f);
    }
    if (Chance(0.3f)) AddShape(o, 1.f);
    if (Chance(0.1f)) AddShape(o, 2.f).SetTrigger(true);
    movers_.push_back(&o);
  }

  void MakeSolid(int i) { AddShape(MakeObject("solid" + std::to_string(i)), 3.f); }

  // The draws are independent, so one frame may bring several changes or none.
  void Stir() {
    if (Chance(0.3f)) {
      SceneObject& o = *all_[Pick(all_.size())];
      auto colliders = o.FindAll<Collider>();
      if (!colliders.empty()) {
        Collider& c = *colliders[Pick(colliders.size())];
        c.SetEnabled(!c.Enabled());
      }
    }
    if (Chance(0.1f)) {
      SceneObject& o = *all_[Pick(all_.size())];
      o.SetActiveSelf(!o.ActiveSelf());
    }
    if (Chance(0.05f)) {
      auto colliders = all_[Pick(all_.size())]->FindAll<Collider>();
      if (!colliders.empty()) colliders[0]->SetTrigger(!colliders[0]->IsTrigger());
    }
    if (Chance(0.05f)) {
      if (auto* body = movers_[Pick(movers_.size())]->Find<engine::KinematicBody>())
        body->SetEnabled(!body->Enabled());
    }
    // At least 10 movers always remain, which also keeps the picks from the list valid.
    if (Chance(0.03f) && movers_.size() > 10) {
      const int k = Pick(movers_.size());
      // The lists hold plain pointers, so a destroyed mover must leave both. Its slot in the
      // movers is erased last because the two lines before still read it.
      std::erase(all_, movers_[k]);
      tw_->Destroy(*movers_[k]);
      movers_.erase(movers_.begin() + k);
    }
  }

  static constexpr float kHalfFloor = 20.f;
  salon_test::TestWorld tw_;
  std::mt19937 random_;
  Log log_;
  std::vector<SceneObject*> all_;
  std::vector<SceneObject*> zones_;
  std::vector<SceneObject*> movers_;
  std::vector<size_t> overlapCounts_;
};

class GridAgainstBruteForce : public testing::TestWithParam<uint32_t> {};

TEST_P(GridAgainstBruteForce, GiveTheSameReportsStepByStep) {
  RandomScene grid(GetParam(), PhysicsWorld::PairSearch::Grid);
  RandomScene brute(GetParam(), PhysicsWorld::PairSearch::BruteForce);
  for (int frame = 0; frame < 120; ++frame) {
    grid.RunFrame();
    brute.RunFrame();
    // Comparing every frame stops the test at the first frame where the counts part, rather than
    // at the end.
    ASSERT_EQ(grid.OverlapCounts().back(), brute.OverlapCounts().back()) << "frame " << frame + 1;
  }
  // Equal sizes are required first, so the loop can index both logs.
  ASSERT_EQ(grid.GetLog().size(), brute.GetLog().size());
  for (size_t i = 0; i < grid.GetLog().size(); ++i)
    ASSERT_EQ(grid.GetLog()[i], brute.GetLog()[i]) << "line " << i;

  // The scenes are busy enough to mean something.
  int entries = 0, stays = 0, exits = 0;
  for (const std::string& line : grid.GetLog()) {
    entries += line.find(" entry ") != std::string::npos;
    stays += line.find(" stay ") != std::string::npos;
    exits += line.find(" exit ") != std::string::npos;
  }
  // Two nearly empty logs would also match, so these minimums guard against a scene where little
  // happens. Counting one log is enough, as both are equal by now.
  EXPECT_GT(entries, 500);
  EXPECT_GT(stays, 2000);
  EXPECT_GT(exits, 300);
}

INSTANTIATE_TEST_SUITE_P(Physics, GridAgainstBruteForce, testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
