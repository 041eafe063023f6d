// A crowd whose agents all stand still is left alone until something changes. These cases wake a
// settled line of customers in each way the game can, and check that the crowd then acts as if it
// had never rested: standing agents stay obstacles, overlaps are pushed apart, moved agents walk back.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"
#include "tests/engine/nav_test_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavAgent;
using engine::Vector3;
using nav_test::AddAgent;
using nav_test::AtRest;
using nav_test::FlatDistance;

// The crowd's collision handling allows about a voxel of slack.
constexpr float kSlack = 0.1f;

// Five customers standing in a line along x at z = 0, 2 m apart (room for one to pass between two),
// long settled.
struct SettledLine {
  salon_test::TestWorld tw;
  std::vector<NavAgent*> line;

  SettledLine() {
    nav_test::AddFloor(tw.World(), Vector3(0.f), 20.f, 20.f);
    for (int i = 0; i < 5; ++i) {
      const Vector3 slot(2.f * static_cast<float>(i - 2), 0.f, 0.f);
      NavAgent& agent = AddAgent(tw.World(), "customer" + std::to_string(i), slot + Vector3(0.f, 0.f, -3.f));
      agent.SetDestination(slot);
      line.push_back(&agent);
    }
    EXPECT_TRUE(tw.RunUntil([&] { return AllAtRest(); }, 20.0));
    tw.RunSeconds(1.0);
  }

  bool AllAtRest() const {
    for (const NavAgent* agent : line) {
      if (!AtRest(*agent)) return false;
    }
    return true;
  }

  // How far the worst pair of agents overlaps (negative while all keep apart).
  float DeepestOverlap() const {
    float deepest = -INFINITY;
    for (size_t i = 0; i < line.size(); ++i) {
      for (size_t j = i + 1; j < line.size(); ++j) {
        deepest = std::max(deepest, line[i]->radius + line[j]->radius -
                                        FlatDistance(line[i]->Position(), line[j]->Position()));
      }
    }
    return deepest;
  }
};

TEST(IdleCrowd, AWalkerSentThroughASettledLineGoesRoundItsPeople) {
  SettledLine salon;
  NavAgent& walker = AddAgent(salon.tw.World(), "walker", {1.f, 0.f, -6.f});
  walker.SetDestination({1.f, 0.f, 6.f});
  float closest = INFINITY;
  ASSERT_TRUE(salon.tw.RunUntil(
      [&] {
        for (const NavAgent* standing : salon.line) {
          closest = std::min(closest, FlatDistance(walker.Position(), standing->Position()));
        }
        return AtRest(walker);
      },
      30.0));
  EXPECT_GE(closest, walker.radius + salon.line.front()->radius - kSlack);
  EXPECT_LE(FlatDistance(walker.Position(), {1.f, 0.f, 6.f}), walker.stoppingDistance + 0.01f);
}

struct WakeCase {
  const char* name;
  std::function<void(SettledLine&)> disturb;
};
void PrintTo(const WakeCase& c, std::ostream* out) { *out << c.name; }

class IdleCrowdWakes : public ::testing::TestWithParam<WakeCase> {};

// Whatever disturbs the settled line, it ends at rest again with nobody overlapping.
TEST_P(IdleCrowdWakes, AndSettlesAgainWithNobodyOverlapping) {
  SettledLine salon;
  GetParam().disturb(salon);
  ASSERT_TRUE(salon.tw.RunUntil([&] { return salon.AllAtRest(); }, 20.0));
  salon.tw.RunSeconds(1.0);
  EXPECT_LE(salon.DeepestOverlap(), kSlack);
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, IdleCrowdWakes,
    ::testing::Values(
        WakeCase{"OneGrowsIntoItsNeighbours", [](SettledLine& s) { s.line[2]->radius = 2.f; }},
        WakeCase{"OneMovedByHandOntoItsNeighbour",
                 [](SettledLine& s) { s.line[1]->GetTransform().Translate({1.6f, 0.f, 0.f}); }},
        WakeCase{"ANewcomerPlacedOnTopOfOne",
                 [](SettledLine& s) {
                   s.line.push_back(&AddAgent(s.tw.World(), "newcomer", s.line[3]->Position() + Vector3(0.1f, 0.f, 0.f)));
                 }},
        WakeCase{"OneSentAcrossTheLine",
                 [](SettledLine& s) { s.line[0]->SetDestination(s.line[1]->Position() + Vector3(1.f, 0.f, 3.f)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdleCrowd, OneMovedByHandFromASettledLineWalksBackToItsPlace) {
  SettledLine salon;
  NavAgent& moved = *salon.line[4];
  const Vector3 slot = moved.Position();
  moved.GetTransform().Translate({0.f, 0.f, 1.5f});
  salon.tw.RunFrames(1);
  EXPECT_TRUE(moved.HasPath());
  ASSERT_TRUE(salon.tw.RunUntil([&] { return salon.AllAtRest(); }, 20.0));
  EXPECT_LE(FlatDistance(moved.Position(), slot), moved.stoppingDistance + kSlack);
}

TEST(IdleCrowd, AStoppedWalkerResumesThroughASettledLine) {
  SettledLine salon;
  NavAgent& walker = AddAgent(salon.tw.World(), "walker", {1.f, 0.f, -6.f});
  walker.SetDestination({1.f, 0.f, 6.f});
  salon.tw.RunSeconds(0.5);
  walker.Stop();
  salon.tw.RunSeconds(2.0);
  ASSERT_TRUE(walker.HasPath());
  walker.Resume();
  ASSERT_TRUE(salon.tw.RunUntil([&] { return AtRest(walker); }, 30.0));
  EXPECT_LE(FlatDistance(walker.Position(), {1.f, 0.f, 6.f}), walker.stoppingDistance + 0.01f);
}

// The mesh is ready when the scene has loaded, before any agent exists.
TEST(IdleCrowd, ASceneWithAFloorHasItsMeshBuiltByTheLoad) {
  salon_test::TestWorld tw;
  tw->SetSceneList({{"salon", [](engine::World& w) { nav_test::AddFloor(w, Vector3(0.f), 20.f, 20.f); }}});
  tw->LoadScene(0);
  const auto* navigation = tw->Existing<engine::NavigationSystem>();
  ASSERT_NE(navigation, nullptr);
  EXPECT_NE(navigation->Mesh(), nullptr);
  EXPECT_EQ(navigation->AgentCount(), 0u);
}

// The build of a load runs beside the first frames; the first agent to come waits for it and walks
// on the mesh, also when loads follow each other before any build has ended.
TEST(IdleCrowd, AnAgentComingAfterTheLoadWalksOnTheMeshBuiltBesideTheFirstFrames) {
  salon_test::TestWorld tw;
  auto salon = [](engine::World& w) {
    nav_test::AddFloor(w, Vector3(0.f), 20.f, 20.f);
    nav_test::AddBox(w, {0.f, 0.f, 0.f}, {6.f, 1.f, 1.f});
  };
  tw->SetSceneList({{"salon", salon}, {"salon again", salon}});
  tw->LoadScene(0);
  tw->LoadScene(1);
  tw->LoadScene(0);
  tw.RunFrames(3);
  NavAgent& customer = AddAgent(tw.World(), "customer", {0.f, 0.f, -5.f});
  customer.SetDestination({0.f, 0.f, 5.f});
  float closest = INFINITY;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        closest = std::min(closest, nav_test::FootprintDistance(customer.Position(), Vector3(0.f), {6.f, 1.f, 1.f}));
        return AtRest(customer);
      },
      20.0));
  EXPECT_TRUE(customer.IsOnMesh());
  // It went round the desk, not through it.
  EXPECT_GE(closest, customer.radius - kSlack);
  EXPECT_FALSE(tw.Log().Contains("not on the navigation mesh"));
}

}  // namespace
