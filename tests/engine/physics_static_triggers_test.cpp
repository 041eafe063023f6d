// The pair search keeps standing triggers in a grid built once and measures unmoved colliders once.
// Each case lets a zone stand still long enough to settle into the grid, then changes the scene in
// one of the ways a placement can change (the zone, its parent, its measures, its scale, its parent
// object, the body) and back: the reports must be an entry, stays and an exit, exactly as the brute
// force search reports them.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics_report_log.h"
#include "tests/support/test_world.h"

namespace {

using engine::PhysicsWorld;
using engine::SceneObject;
using engine::Vector3;
using physics_test::Log;
using physics_test::ReportLog;

// A 2 m zone under a holder at the origin, a second holder 6 m along x, and a body standing beside
// the second holder, well outside the zone.
struct ZoneAndBody {
  salon_test::TestWorld tw;
  Log log;
  SceneObject* holder;
  SceneObject* otherHolder;
  SceneObject* zone;
  engine::BoxCollider* box;
  SceneObject* body;

  explicit ZoneAndBody(PhysicsWorld::PairSearch search) {
    tw->Use<PhysicsWorld>().SetPairSearch(search);
    holder = &tw->CreateObject("holder");
    otherHolder = &tw->CreateObject("other holder");
    otherHolder->GetTransform().SetPosition({6.f, 0.f, 0.f});
    zone = &tw->CreateObject("zone", holder);
    box = &zone->AddComponent<engine::BoxCollider>(Vector3(2.f));
    box->SetTrigger(true);
    zone->AddComponent<ReportLog>(log, "zone");
    body = &tw->CreateObject("body");
    body->GetTransform().SetPosition({6.f, 0.f, 0.f});
    body->AddComponent<engine::SphereCollider>(0.5f);
    body->AddComponent<engine::KinematicBody>();
    // Long enough for any settling the search does.
    tw.RunFrames(200);
  }
};

struct ChangeCase {
  const char* name;
  // Brings the zone and the body together, then apart again.
  std::function<void(ZoneAndBody&)> together;
  std::function<void(ZoneAndBody&)> apart;
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class StaticTriggers : public ::testing::TestWithParam<ChangeCase> {};

Log ReportsOf(const ChangeCase& c, PhysicsWorld::PairSearch search) {
  ZoneAndBody scene(search);
  c.together(scene);
  scene.tw.RunFrames(3);
  c.apart(scene);
  scene.tw.RunFrames(3);
  // Together again after standing apart long enough to settle.
  scene.tw.RunFrames(200);
  c.together(scene);
  scene.tw.RunFrames(2);
  return scene.log;
}

TEST_P(StaticTriggers, ReportEntryStayAndExitAsTheBruteForceSearchDoes) {
  const Log grid = ReportsOf(GetParam(), PhysicsWorld::PairSearch::Grid);
  const Log bruteForce = ReportsOf(GetParam(), PhysicsWorld::PairSearch::BruteForce);
  EXPECT_EQ(grid, bruteForce);
  ASSERT_GE(grid.size(), 4u);
  EXPECT_NE(grid.front().find("zone entry body"), std::string::npos) << grid.front();
  int entries = 0;
  int exits = 0;
  for (const std::string& line : grid) {
    entries += line.find("entry") != std::string::npos;
    exits += line.find("exit") != std::string::npos;
  }
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticTriggers,
    ::testing::Values(
        ChangeCase{"ZoneMoved", [](ZoneAndBody& s) { s.zone->GetTransform().SetPosition({6.f, 0.f, 0.f}); },
                   [](ZoneAndBody& s) { s.zone->GetTransform().SetPosition({0.f, 0.f, 0.f}); }},
        ChangeCase{"ZoneMovedByItsParent",
                   [](ZoneAndBody& s) { s.holder->GetTransform().SetPosition({6.f, 0.f, 0.f}); },
                   [](ZoneAndBody& s) { s.holder->GetTransform().SetPosition({0.f, 0.f, 0.f}); }},
        ChangeCase{"ZoneGrownInPlace", [](ZoneAndBody& s) { s.box->size = {12.f, 2.f, 2.f}; },
                   [](ZoneAndBody& s) { s.box->size = Vector3(2.f); }},
        ChangeCase{"ZoneCentreShiftedInPlace", [](ZoneAndBody& s) { s.box->center = {6.f, 0.f, 0.f}; },
                   [](ZoneAndBody& s) { s.box->center = Vector3(0.f); }},
        ChangeCase{"ZoneScaledThroughItsParent",
                   [](ZoneAndBody& s) { s.holder->GetTransform().SetLocalScale(Vector3(6.f)); },
                   [](ZoneAndBody& s) { s.holder->GetTransform().SetLocalScale(Vector3(1.f)); }},
        ChangeCase{"ZoneGivenAnotherParentKeepingItsLocalPlace",
                   [](ZoneAndBody& s) { s.zone->SetParent(s.otherHolder, false); },
                   [](ZoneAndBody& s) { s.zone->SetParent(s.holder, false); }},
        ChangeCase{"BodyWalkedIn", [](ZoneAndBody& s) { s.body->GetTransform().SetPosition({0.5f, 0.f, 0.f}); },
                   [](ZoneAndBody& s) { s.body->GetTransform().SetPosition({6.f, 0.f, 0.f}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A zone carried along every step (as a held tray would be) and then set down beside the body: it
// leaves the grid while it moves, and the reports follow it all the way.
TEST(StaticTriggersCarried, AZoneMovedEveryStepReportsAsTheBruteForceSearchDoes) {
  auto run = [](PhysicsWorld::PairSearch search) {
    ZoneAndBody scene(search);
    for (int i = 0; i < 120; ++i) {
      scene.zone->GetTransform().SetPosition({0.1f * static_cast<float>(i), 0.f, 0.f});
      scene.tw.RunFrames(1);
    }
    scene.tw.RunFrames(120);
    scene.body->GetTransform().SetPosition({30.f, 0.f, 0.f});
    scene.tw.RunFrames(2);
    return scene.log;
  };
  const Log grid = run(PhysicsWorld::PairSearch::Grid);
  EXPECT_EQ(grid, run(PhysicsWorld::PairSearch::BruteForce));
  ASSERT_FALSE(grid.empty());
  EXPECT_NE(grid.front().find("zone entry body"), std::string::npos);
  EXPECT_NE(grid.back().find("zone exit body"), std::string::npos);
}

}  // namespace
