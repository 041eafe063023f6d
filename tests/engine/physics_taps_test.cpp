/*
 * Drives the physics world's pointer calls and PickNearest with rays, most of them aimed straight
 * down at a small scene. A tap takes a press and then a release over the same collider; the table
 * varies where the two land and what happens between them. Reports reach a shared log as lines
 * that begin with the frame number, which is 0 in the expected taps because no frame has run by
 * then. The pick tests ask for the nearest hit directly and check which object it belongs to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics_report_log.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::PhysicsWorld;
using engine::Ray;
using engine::SceneObject;
using engine::Vector3;
using physics_test::Log;
using physics_test::ReportLog;

// Looking straight down at the floor from 10 m, as the salon's camera roughly does.
Ray DownAt(float x, float z) {
  return {{x, 10.f, z}, {0.f, -1.f, 0.f}};
}

// Two tappable objects side by side, and a floor zone (a trigger) under the first.
struct TapScene {
  // Members are initialised in this order, and Make uses both tw and log, so these two must stay
  // above the objects.
  salon_test::TestWorld tw;
  Log log;
  PhysicsWorld& physics = tw->Use<PhysicsWorld>();
  SceneObject& upgrader = Make("upgrader", {0.f, 1.f, 0.f}, Vector3(1.f), false);
  SceneObject& footprint = Make("footprint", {3.f, 0.5f, 0.f}, Vector3(1.f), false);
  SceneObject& zone = Make("zone", {0.f, 0.f, 0.f}, Vector3(4.f, 0.2f, 4.f), true);

  SceneObject& Make(const char* name, const Vector3& at, const Vector3& size, bool trigger) {
    auto& o = tw->CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>(size).SetTrigger(trigger);
    o.AddComponent<ReportLog>(log, name);
    return o;
  }
};

struct TapCase {
  const char* name;
  Ray press;
  Ray release;
  // Runs after the press and before the release; null when nothing changes.
  std::function<void(TapScene&)> between;
  Log expected;
};

void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

// Seen from above, the upgrader covers x and z up to 0.5, the zone up to 2 and the footprint x
// from 2.5 to 3.5. So (1.8, 1.8) passes the upgrader and lands on the zone, while (9, 9) hits
// nothing.
const TapCase kTapCases[] = {
    {"ReleasedOverTheSameCollider", DownAt(0.f, 0.f), DownAt(0.2f, 0.3f), nullptr, {"0 upgrader tapped"}},
    {"ReleasedOverAnotherCollider", DownAt(0.f, 0.f), DownAt(3.f, 0.f), nullptr, {}},
    {"ReleasedOverNothing", DownAt(0.f, 0.f), DownAt(9.f, 9.f), nullptr, {}},
    {"PressedOverNothing", DownAt(9.f, 9.f), DownAt(3.f, 0.f), nullptr, {}},
    {"ATriggerIsTappedToo", DownAt(1.8f, 1.8f), DownAt(1.5f, 1.5f), nullptr, {"0 zone tapped"}},
    {"SwitchedOffBeforeTheRelease",
     DownAt(3.f, 0.f),
     DownAt(3.f, 0.f),
     [](TapScene& s) { s.footprint.Find<BoxCollider>()->SetEnabled(false); },
     {}},
    {"DestroyedBeforeTheRelease",
     DownAt(3.f, 0.f),
     DownAt(3.f, 0.f),
     [](TapScene& s) {
       s.tw->Destroy(s.footprint);
       // Destroy takes effect at the end of a frame, so one has to run before the release.
       s.tw.RunFrames(1);
     },
     {}},
    {"OnlyEnabledComponentsAreTapped",
     DownAt(3.f, 0.f),
     DownAt(3.f, 0.f),
     [](TapScene& s) {
       s.footprint.AddComponent<ReportLog>(s.log, "second");
       s.footprint.AddComponent<ReportLog>(s.log, "off").SetEnabled(false);
     },
     {"0 footprint tapped", "0 second tapped"}},
};

class Taps : public testing::TestWithParam<TapCase> {};

TEST_P(Taps, AreAPressReleasedOverTheSameCollider) {
  const TapCase& c = GetParam();
  TapScene s;
  s.physics.PointerPressed(c.press);
  // Calling an empty std::function throws, so rows without a change are skipped.
  if (c.between) c.between(s);
  s.physics.PointerReleased(c.release);
  EXPECT_EQ(s.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, Taps, testing::ValuesIn(kTapCases),
                         [](const testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Taps, AReleaseEndsThePressSoASecondReleaseTapsNothing) {
  TapScene s;
  s.physics.PointerPressed(DownAt(0.f, 0.f));
  s.physics.PointerReleased(DownAt(0.f, 0.f));
  s.physics.PointerReleased(DownAt(0.f, 0.f));
  EXPECT_EQ(s.log, (Log{"0 upgrader tapped"}));
}

TEST(Picks, FindTheNearestSwitchedOnCollider) {
  TapScene s;
  // The upgrader's top is at 1.5 m, the zone's at 0.1 m: from 10 m up, 8.5 and 9.9 m away.
  std::optional<engine::RayHit> hit = s.physics.PickNearest(DownAt(0.f, 0.f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), &s.upgrader);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);

  // A limit of 8 m ends short of the upgrader's top at 8.5, and nothing else is nearer.
  EXPECT_FALSE(s.physics.PickNearest(DownAt(0.f, 0.f), 8.f));

  s.upgrader.SetActiveSelf(false);
  hit = s.physics.PickNearest(DownAt(0.f, 0.f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), &s.zone);
  EXPECT_NEAR(hit->distance, 9.9f, 1e-4f);

  // With the upgrader inactive only the zone is left under this ray, so leaving triggers out finds
  // nothing.
  EXPECT_FALSE(s.physics.PickNearest(DownAt(0.f, 0.f), PhysicsWorld::kNoLimit, false)) << "triggers left out";
}

TEST(Picks, FromInsideAColliderHitItAtOnce) {
  TapScene s;
  const std::optional<engine::RayHit> hit = s.physics.PickNearest({{3.f, 0.5f, 0.f}, {1.f, 0.f, 0.f}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), &s.footprint);
  // The ray starts at the footprint's centre, and a start inside counts as a hit at distance zero,
  // exactly.
  EXPECT_EQ(hit->distance, 0.f);
}

TEST(Picks, OfTwoEquallyNearGoToTheFirstSwitchedOn) {
  salon_test::TestWorld tw;
  auto& first = tw->CreateObject("first");
  auto& firstBall = first.AddComponent<engine::SphereCollider>(1.f);
  auto& second = tw->CreateObject("second");
  // Both balls sit at the origin with their tops 9 m below the ray's start, so only their order
  // can decide.
  second.AddComponent<engine::SphereCollider>(1.f);
  // Switching the first off and on moves it behind the second.
  firstBall.SetEnabled(false);
  firstBall.SetEnabled(true);
  const auto hit = tw->Use<PhysicsWorld>().PickNearest(DownAt(0.f, 0.f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->Object(), &second);
}

}  // namespace
