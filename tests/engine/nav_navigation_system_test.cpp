#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/kinematic_body.h"
#include "tests/engine/nav_test_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavAgent;
using engine::NavigationSystem;
using engine::SceneObject;
using engine::Vector3;
using engine::World;
using nav_test::AddAgent;
using nav_test::AddBox;
using nav_test::AtRest;
using nav_test::FootprintDistance;

constexpr float kSlack = 0.1f;

// Whether the way from one side of the middle of the floor to the other goes straight.
bool StraightAcross(const NavigationSystem& navigation) {
  if (!navigation.Mesh()) return false;
  return navigation.Mesh()->FindPath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}).size() == 2;
}

struct CarvingCase {
  std::string name;
  // Puts an 8 m wall across the middle of the floor in some form.
  std::function<void(World&)> build;
  bool carves;
};
void PrintTo(const CarvingCase& c, std::ostream* os) {
  *os << c.name;
}

const Vector3 kWallSize(8.f, 1.f, 1.f);

SceneObject& Wall(World& world) {
  return AddBox(world, Vector3(0.f), kWallSize, 0.f, "wall").Object();
}

class NavigationSystemCarving : public ::testing::TestWithParam<CarvingCase> {};

// Solid things that stand still carve the mesh; triggers, switched-off colliders and anything that
// moves (agents, bodies and what they carry) do not.
TEST_P(NavigationSystemCarving, OnlyStandingSolidsCarve) {
  salon_test::TestWorld tw;
  nav_test::AddFloor(tw.World(), Vector3(0.f), 20.f, 20.f);
  GetParam().build(tw.World());
  NavigationSystem& navigation = tw->Use<NavigationSystem>();
  navigation.Rebuild();
  ASSERT_NE(navigation.Mesh(), nullptr);
  EXPECT_EQ(!StraightAcross(navigation), GetParam().carves);
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, NavigationSystemCarving,
    ::testing::Values(CarvingCase{"SolidBox", [](World& w) { Wall(w); }, true},
                      CarvingCase{"Trigger",
                                  [](World& w) { Wall(w).Find<engine::BoxCollider>()->SetTrigger(true); },
                                  false},
                      CarvingCase{"SwitchedOff",
                                  [](World& w) { Wall(w).Find<engine::BoxCollider>()->SetEnabled(false); },
                                  false},
                      CarvingCase{"OnAnInactiveObject", [](World& w) { Wall(w).SetActiveSelf(false); }, false},
                      CarvingCase{"OnAKinematicBody",
                                  [](World& w) { Wall(w).AddComponent<engine::KinematicBody>(); }, false},
                      CarvingCase{"OnANavigationAgent",
                                  [](World& w) {
                                    SceneObject& wall = Wall(w);
                                    wall.AddComponent<NavAgent>();
                                  },
                                  false},
                      CarvingCase{"CarriedByACharacter",
                                  [](World& w) {
                                    SceneObject& player = w.CreateObject("player");
                                    player.GetTransform().SetPosition({0.f, 0.f, 3.f});
                                    player.AddComponent<engine::CharacterController>();
                                    Wall(w).SetParent(&player);
                                  },
                                  false},
                      CarvingCase{"NavObstacle",
                                  [](World& w) {
                                    auto& o = w.CreateObject("marker");
                                    o.GetTransform().SetPosition({0.f, 0.5f, 0.f});
                                    o.AddComponent<engine::NavObstacle>().size = kWallSize;
                                  },
                                  true},
                      CarvingCase{"NavObstacleSwitchedOff",
                                  [](World& w) {
                                    auto& o = w.CreateObject("marker");
                                    o.GetTransform().SetPosition({0.f, 0.5f, 0.f});
                                    auto& obstacle = o.AddComponent<engine::NavObstacle>();
                                    obstacle.size = kWallSize;
                                    obstacle.SetEnabled(false);
                                  },
                                  false}),
    [](const auto& info) { return info.param.name; });

// Each scene load builds the mesh of the new scene; the agents built with it stand where they were put.
TEST(NavigationSystemScenes, LoadingASceneBuildsItsMesh) {
  salon_test::TestWorld tw;
  tw->SetSceneList({
      {"with desk",
       [](World& w) {
         nav_test::AddFloor(w, Vector3(0.f), 20.f, 20.f);
         Wall(w);
         // A customer: its own collider and body must not carve a hole where it stands.
         NavAgent& customer = AddAgent(w, "customer", {0.f, 0.f, -5.f});
         customer.Object().AddComponent<engine::BoxCollider>(Vector3(0.8f, 1.8f, 0.8f));
         customer.Object().AddComponent<engine::KinematicBody>();
       }},
      {"empty", [](World& w) { nav_test::AddFloor(w, Vector3(0.f), 20.f, 20.f); }},
  });
  tw->LoadScene(0);
  NavigationSystem& navigation = tw->Use<NavigationSystem>();
  EXPECT_FALSE(StraightAcross(navigation));
  NavAgent* customer = tw->FindObject("customer")->Find<NavAgent>();
  EXPECT_TRUE(customer->IsOnMesh());
  EXPECT_TRUE(engine::ApproximatelyEqual(customer->Position(), {0.f, 0.f, -5.f}, 1e-3f));
  EXPECT_EQ(navigation.AgentCount(), 1u);

  tw->LoadScene(1);
  EXPECT_TRUE(StraightAcross(navigation));
  EXPECT_EQ(navigation.AgentCount(), 0u);
}

// The new scene's agents are enabled while the old scene's mesh still stands; they are not on it, but
// they are on the new one, which is built before any frame runs.
TEST(NavigationSystemScenes, AgentsOfTheNextSceneStandOnItsMesh) {
  salon_test::TestWorld tw;
  tw->SetSceneList({
      {"here", [](World& w) { nav_test::AddFloor(w, Vector3(0.f), 20.f, 20.f); }},
      {"elsewhere",
       [](World& w) {
         nav_test::AddFloor(w, {40.f, 0.f, 0.f}, 20.f, 20.f);
         AddAgent(w, "customer", {40.f, 0.f, 0.f});
       }},
  });
  tw->LoadScene(0);
  tw.RunFrames(1);
  tw->LoadScene(1);
  tw.RunFrames(1);
  EXPECT_TRUE(tw->FindObject("customer")->Find<NavAgent>()->IsOnMesh());
  EXPECT_FALSE(tw.Log().Contains("not on the navigation mesh"));
}

TEST(NavigationSystemScenes, UsedOutsideASceneLoadItBuildsAtTheFirstFrame) {
  salon_test::TestWorld tw;
  // The agent first, so the system exists before the floor and the box do.
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -5.f});
  agent.SetDestination({0.f, 0.f, 5.f});
  nav_test::AddFloor(tw.World(), Vector3(0.f), 20.f, 20.f);
  Wall(tw.World());
  EXPECT_EQ(tw->Use<NavigationSystem>().Mesh(), nullptr);

  float closest = INFINITY;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        closest = std::min(closest, FootprintDistance(agent.Position(), Vector3(0.f), kWallSize));
        return AtRest(agent);
      },
      20.0));
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_GE(closest, agent.radius - kSlack);
}

class NavigationSystemTest : public ::testing::Test {
 protected:
  NavigationSystemTest() { nav_test::AddFloor(tw.World(), Vector3(0.f), 20.f, 20.f); }
  NavigationSystem& Navigation() { return tw->Use<NavigationSystem>(); }
  salon_test::TestWorld tw;
};

// An obstacle put in the way while the agent walks, then a rebuild: it goes round the new obstacle.
TEST_F(NavigationSystemTest, RebuildReplansWalkingAgentsRoundNewObstacles) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -8.f});
  const Vector3 goal(0.f, 0.f, 8.f);
  agent.SetDestination(goal);
  tw.RunSeconds(0.5);
  ASSERT_TRUE(agent.HasPath());
  Wall(tw.World());
  Navigation().Rebuild();

  float closest = INFINITY;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        closest = std::min(closest, FootprintDistance(agent.Position(), Vector3(0.f), kWallSize));
        return AtRest(agent);
      },
      20.0));
  EXPECT_GE(closest, agent.radius - kSlack);
  EXPECT_LE(glm::distance(agent.Position(), goal), agent.stoppingDistance);
}

// More agents than the crowd was made for: it grows, and every agent still walks on the mesh.
TEST_F(NavigationSystemTest, CrowdGrowsPastItsCapacity) {
  Navigation().Settings().crowdCapacity = 2;
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 7; ++i) {
    const float x = -6.f + 2.f * static_cast<float>(i);
    agents.push_back(&AddAgent(tw.World(), "agent" + std::to_string(i), {x, 0.f, -6.f}));
    agents.back()->SetDestination({x, 0.f, 6.f});
  }
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        for (NavAgent* a : agents) {
          if (!AtRest(*a)) return false;
        }
        return true;
      },
      20.0));
  for (NavAgent* a : agents) {
    EXPECT_TRUE(a->IsOnMesh()) << a->Object().Name();
    EXPECT_NEAR(a->Position().z, 6.f, a->stoppingDistance + 0.01f) << a->Object().Name();
  }
}

// A switched-off agent leaves the crowd and stands; switched on again, it walks on to its destination.
TEST_F(NavigationSystemTest, SwitchedOffAgentStandsAndWalksOnWhenSwitchedOn) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -6.f});
  const Vector3 goal(0.f, 0.f, 6.f);
  agent.SetDestination(goal);
  tw.RunSeconds(0.5);
  agent.SetEnabled(false);
  EXPECT_EQ(Navigation().AgentCount(), 0u);
  const Vector3 stoodAt = agent.Position();
  tw.RunSeconds(1.0);
  EXPECT_EQ(agent.Position(), stoodAt);

  agent.SetEnabled(true);
  EXPECT_EQ(Navigation().AgentCount(), 1u);
  ASSERT_TRUE(tw.RunUntil([&] { return AtRest(agent); }, 20.0));
  EXPECT_LE(glm::distance(agent.Position(), goal), agent.stoppingDistance);
}

TEST_F(NavigationSystemTest, DestroyedAgentLeavesTheOthersWalking) {
  NavAgent& doomed = AddAgent(tw.World(), "doomed", {-1.f, 0.f, -6.f});
  NavAgent& other = AddAgent(tw.World(), "other", {1.f, 0.f, -6.f});
  doomed.SetDestination({-1.f, 0.f, 6.f});
  other.SetDestination({1.f, 0.f, 6.f});
  tw.RunSeconds(0.5);
  tw->Destroy(doomed.Object());
  tw.RunFrames(1);
  EXPECT_EQ(Navigation().AgentCount(), 1u);
  ASSERT_TRUE(tw.RunUntil([&] { return AtRest(other); }, 20.0));
  EXPECT_NEAR(other.Position().z, 6.f, other.stoppingDistance + 0.01f);
}

// An agent put far from any floor is told about in the log, once, and walks straight.
TEST_F(NavigationSystemTest, AgentFarFromTheMeshWalksStraight) {
  NavAgent& agent = AddAgent(tw.World(), "stray", {40.f, 0.f, 0.f});
  agent.SetDestination({40.f, 0.f, 5.f});
  tw.RunFrames(10);
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_TRUE(tw.Log().Contains("'stray' is not on the navigation mesh"));
  ASSERT_TRUE(tw.RunUntil([&] { return AtRest(agent); }, 10.0));
  EXPECT_NEAR(agent.Position().x, 40.f, 1e-4f);
  EXPECT_NEAR(agent.Position().z, 5.f, agent.stoppingDistance);
  size_t told = 0;
  for (const std::string& line : tw.Log().Lines()) told += line.find("'stray'") != std::string::npos;
  EXPECT_EQ(told, 1u);
}

// Put off the floor but sent onto it, the agent walks straight until it reaches the mesh, then
// along the mesh round what stands in its way.
TEST_F(NavigationSystemTest, AgentWalkingStraightOntoTheMeshJoinsIt) {
  Wall(tw.World());
  NavAgent& agent = AddAgent(tw.World(), "latecomer", {0.f, 0.f, -14.f});
  agent.SetDestination({0.f, 0.f, 5.f});
  tw.RunFrames(1);
  ASSERT_FALSE(agent.IsOnMesh());
  float closest = INFINITY;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        closest = std::min(closest, FootprintDistance(agent.Position(), Vector3(0.f), kWallSize));
        return AtRest(agent);
      },
      20.0));
  EXPECT_TRUE(agent.IsOnMesh());
  EXPECT_GE(closest, agent.radius - kSlack);
  EXPECT_LE(glm::distance(agent.Position(), Vector3(0.f, 0.f, 5.f)), agent.stoppingDistance);
}

}  // namespace
