#include "engine/nav/nav_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/nav_test_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavAgent;
using engine::Vector3;
using nav_test::AddAgent;
using nav_test::AddBox;
using nav_test::AtRest;
using nav_test::FlatDistance;
using nav_test::FootprintDistance;

constexpr float kFrame = salon_test::TestWorld::kFrameTime;
// The mesh's edges and the crowd's collision handling each allow about a voxel of slack.
constexpr float kSlack = 0.1f;

// A 20 m square floor at y = 0.
class NavAgentTest : public ::testing::Test {
 protected:
  NavAgentTest() { nav_test::AddFloor(tw.World(), Vector3(0.f), 20.f, 20.f); }

  engine::NavigationSystem& Navigation() { return tw->Use<engine::NavigationSystem>(); }

  // Runs until every agent is at rest; false if that takes longer than `maxSeconds`.
  bool RunUntilAtRest(const std::vector<NavAgent*>& agents, double maxSeconds = 20.0,
                      const std::function<void()>& eachFrame = {}) {
    return tw.RunUntil(
        [&] {
          if (eachFrame) eachFrame();
          for (NavAgent* a : agents) {
            if (!AtRest(*a)) return false;
          }
          return true;
        },
        maxSeconds);
  }

  // Runs `seconds` more and tells whether the agent stayed exactly where it was.
  bool StaysPut(NavAgent& agent, double seconds = 2.0) {
    const Vector3 before = agent.Position();
    bool still = true;
    tw.RunUntil(
        [&] {
          still = still && agent.Position() == before;
          return false;
        },
        seconds);
    return still;
  }

  salon_test::TestWorld tw;
};

struct DetourCase {
  std::string name;
  Vector3 size;
  float yaw;
  float stoppingDistance;
};
void PrintTo(const DetourCase& c, std::ostream* os) {
  *os << c.name;
}

class NavAgentAroundBox : public NavAgentTest, public ::testing::WithParamInterface<DetourCase> {};

// The agent walks round a solid box standing in its way, never stepping into it, and comes to rest
// within its stopping distance of the far side.
TEST_P(NavAgentAroundBox, WalksRoundItAndSettlesWithinStoppingDistance) {
  const DetourCase& c = GetParam();
  AddBox(tw.World(), Vector3(0.f), c.size, c.yaw);
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -6.f}, c.stoppingDistance);
  const Vector3 goal(0.f, 0.f, 6.f);
  agent.SetDestination(goal);

  float closest = INFINITY;
  ASSERT_TRUE(RunUntilAtRest({&agent}, 20.0, [&] {
    closest = std::min(closest, FootprintDistance(agent.Position(), Vector3(0.f), c.size, c.yaw));
  }));
  EXPECT_GE(closest, agent.radius - kSlack) << "its body went into the box";
  EXPECT_LE(glm::distance(agent.Position(), goal), std::max(c.stoppingDistance, 0.02f));
  EXPECT_LE(agent.RemainingDistance(), std::max(c.stoppingDistance, 0.02f));
  // It braked to stop at the distance asked, instead of walking on to the goal.
  EXPECT_GE(glm::distance(agent.Position(), goal), c.stoppingDistance - 0.1f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_TRUE(StaysPut(agent)) << "it keeps moving after it came to rest";
}

INSTANTIATE_TEST_SUITE_P(Boxes, NavAgentAroundBox,
                         ::testing::Values(DetourCase{"Square", {2.f, 1.f, 2.f}, 0.f, 0.1f},
                                           DetourCase{"LongDesk", {6.f, 1.f, 1.f}, 0.f, 0.3f},
                                           DetourCase{"TurnedDesk", {5.f, 1.f, 1.f}, 35.f, 0.f},
                                           DetourCase{"FarStop", {2.f, 1.f, 2.f}, 0.f, 1.f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NavAgentTest, SphereColliderIsWalkedRoundToo) {
  auto& ball = tw->CreateObject("ball");
  ball.GetTransform().SetPosition({0.f, 1.f, 0.f});
  ball.AddComponent<engine::SphereCollider>(1.f);
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -5.f});
  agent.SetDestination({0.f, 0.f, 5.f});
  float closest = INFINITY;
  ASSERT_TRUE(RunUntilAtRest({&agent}, 20.0, [&] {
    closest = std::min(closest, FlatDistance(agent.Position(), Vector3(0.f)) - 1.f);
  }));
  EXPECT_GE(closest, agent.radius - kSlack);
}

struct SpeedCase {
  float speed;
  float acceleration;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << c.speed << " m/s, " << c.acceleration << " m/s2";
}

class NavAgentSpeed : public NavAgentTest, public ::testing::WithParamInterface<SpeedCase> {};

// On a long walk it reaches its top speed and never goes faster, and its velocity changes no quicker
// than its acceleration allows.
TEST_P(NavAgentSpeed, KeepsToItsSpeedAndAcceleration) {
  const SpeedCase c = GetParam();
  AddBox(tw.World(), Vector3(0.f), {2.f, 1.f, 2.f});
  NavAgent& agent = AddAgent(tw.World(), "walker", {-1.f, 0.f, -8.f});
  agent.speed = c.speed;
  agent.acceleration = c.acceleration;
  agent.SetDestination({1.f, 0.f, 8.f});

  Vector3 last = agent.Position();
  Vector3 lastVelocity = agent.Velocity();
  float fastest = 0.f;
  float fastestStep = 0.f;
  float sharpestChange = 0.f;
  ASSERT_TRUE(RunUntilAtRest({&agent}, 30.0, [&] {
    fastest = std::max(fastest, glm::length(agent.Velocity()));
    fastestStep = std::max(fastestStep, glm::distance(agent.Position(), last) / kFrame);
    sharpestChange = std::max(sharpestChange, glm::distance(agent.Velocity(), lastVelocity) / kFrame);
    last = agent.Position();
    lastVelocity = agent.Velocity();
  }));
  EXPECT_LE(fastest, c.speed * 1.001f);
  EXPECT_LE(fastestStep, c.speed * 1.001f);
  EXPECT_GE(fastest, c.speed * 0.95f) << "it never got up to speed";
  EXPECT_LE(sharpestChange, c.acceleration * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NavAgentSpeed,
                         ::testing::Values(SpeedCase{1.5f, 4.f}, SpeedCase{3.5f, 8.f}, SpeedCase{6.f, 30.f}));

// Its facing turns toward the way it walks no faster than its angular speed, and ends up along it.
TEST_F(NavAgentTest, TurnsTowardItsWalkAtItsAngularSpeed) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, 0.f});
  agent.angularSpeed = 90.f;
  // Facing forward (+z), sent to its right.
  agent.SetDestination({8.f, 0.f, 0.f});
  engine::Quaternion last = agent.GetTransform().Rotation();
  float sharpestTurn = 0.f;
  const double start = tw.Time();
  tw.RunUntil(
      [&] {
        const engine::Quaternion now = agent.GetTransform().Rotation();
        sharpestTurn = std::max(sharpestTurn, engine::AngleBetween(last, now) / kFrame);
        last = now;
        return engine::AngleBetween(now, engine::RotationLookingAlong(engine::kRight)) < 0.5f;
      },
      5.0);
  EXPECT_LE(sharpestTurn, 90.f * 1.01f);
  EXPECT_NEAR(
      engine::AngleBetween(agent.GetTransform().Rotation(), engine::RotationLookingAlong(engine::kRight)),
      0.f, 0.5f);
  // A quarter turn at 90 degrees per second.
  EXPECT_NEAR(tw.Time() - start, 1.0, 0.1);
}

// Once at rest it leaves its rotation to others (a standing customer turns to face the room).
TEST_F(NavAgentTest, AtRestItLeavesTheRotationAlone) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, 0.f});
  agent.SetDestination({3.f, 0.f, 0.f});
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  const engine::Quaternion turned = engine::RotationFromEuler({0.f, 200.f, 0.f});
  agent.GetTransform().SetRotation(turned);
  tw.RunFrames(20);
  EXPECT_TRUE(engine::RotationsMatch(agent.GetTransform().Rotation(), turned));
}

struct SlotsCase {
  std::string name;
  Vector3 startA, startB;
  Vector3 slotA, slotB;
};
void PrintTo(const SlotsCase& c, std::ostream* os) {
  *os << c.name;
}

class NavAgentPair : public NavAgentTest, public ::testing::WithParamInterface<SlotsCase> {};

// Two agents sent to neighbouring slots (or across each other's way) keep apart the whole time and
// both come to rest at their own slot.
TEST_P(NavAgentPair, BothSettleWithoutOverlapping) {
  const SlotsCase& c = GetParam();
  NavAgent& a = AddAgent(tw.World(), "a", c.startA, 0.1f);
  NavAgent& b = AddAgent(tw.World(), "b", c.startB, 0.1f);
  a.SetDestination(c.slotA);
  b.SetDestination(c.slotB);

  float closest = INFINITY;
  ASSERT_TRUE(RunUntilAtRest({&a, &b}, 20.0,
                             [&] { closest = std::min(closest, FlatDistance(a.Position(), b.Position())); }));
  EXPECT_GE(closest, a.radius + b.radius - kSlack);
  EXPECT_LE(FlatDistance(a.Position(), c.slotA), a.stoppingDistance + 0.01f);
  EXPECT_LE(FlatDistance(b.Position(), c.slotB), b.stoppingDistance + 0.01f);
  EXPECT_TRUE(StaysPut(a));
  EXPECT_TRUE(StaysPut(b));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, NavAgentPair,
    ::testing::Values(
        SlotsCase{
            "NeighbouringSlots", {-3.f, 0.f, -6.f}, {3.f, 0.f, -6.f}, {-0.45f, 0.f, 5.f}, {0.45f, 0.f, 5.f}},
        SlotsCase{"OneBehindTheOther", {0.f, 0.f, -6.f}, {0.f, 0.f, -4.f}, {0.f, 0.f, 5.f}, {0.f, 0.f, 4.1f}},
        SlotsCase{"HeadOnSwap", {0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, {0.f, 0.f, 5.f}, {0.f, 0.f, -5.f}},
        SlotsCase{"CrossingPaths", {-5.f, 0.f, 0.f}, {0.f, 0.f, -5.f}, {5.f, 0.f, 0.f}, {0.f, 0.f, 5.f}}),
    [](const auto& info) { return info.param.name; });

// A queue's agent that another walks past may be nudged; pushed well off its place it walks back.
TEST_F(NavAgentTest, PushedFromItsPlaceItWalksBack) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, 0.f}, 0.2f);
  const Vector3 slot(2.f, 0.f, 0.f);
  agent.SetDestination(slot);
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  agent.GetTransform().Translate({0.f, 0.f, 1.5f});
  tw.RunFrames(1);
  EXPECT_TRUE(agent.HasPath());
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_LE(FlatDistance(agent.Position(), slot), 0.2f);
}

TEST_F(NavAgentTest, DestinationChangedMidWalkTurnsItAround) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, 0.f});
  const Vector3 first(0.f, 0.f, 8.f);
  const Vector3 second(-4.f, 0.f, -6.f);
  agent.SetDestination(first);
  tw.RunSeconds(1.0);
  ASSERT_TRUE(agent.HasPath());
  const float nearestToFirstBefore = glm::distance(agent.Position(), first);
  agent.SetDestination(second);
  EXPECT_TRUE(engine::ApproximatelyEqual(agent.Destination(), second, 1e-3f));

  float nearestToFirst = INFINITY;
  ASSERT_TRUE(RunUntilAtRest({&agent}, 20.0, [&] {
    nearestToFirst = std::min(nearestToFirst, glm::distance(agent.Position(), first));
  }));
  EXPECT_LE(glm::distance(agent.Position(), second), agent.stoppingDistance);
  // It braked and turned: at most the stopping run of its speed further toward the first goal.
  const float brakingRun = agent.speed * agent.speed / (2.f * agent.acceleration);
  EXPECT_GT(nearestToFirst, nearestToFirstBefore - brakingRun - 0.05f);
}

TEST_F(NavAgentTest, WarpPutsItAtRestOnTheMeshWithoutItsPath) {
  AddBox(tw.World(), {5.f, 0.f, 0.f}, {2.f, 1.f, 2.f});
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -6.f});
  agent.SetDestination({0.f, 0.f, 6.f});
  tw.RunSeconds(1.0);
  ASSERT_GT(glm::length(agent.Velocity()), 1.f);

  agent.Warp({-3.f, 1.f, 2.f});
  EXPECT_TRUE(engine::ApproximatelyEqual(agent.Position(), Vector3(-3.f, 0.f, 2.f), 1e-3f))
      << "on the floor below the point";
  EXPECT_EQ(agent.Velocity(), Vector3(0.f));
  EXPECT_FALSE(agent.HasPath());
  EXPECT_TRUE(StaysPut(agent, 1.0));

  // Into the box: it lands beside it.
  agent.Warp({5.f, 0.f, 0.4f});
  EXPECT_GE(FootprintDistance(agent.Position(), {5.f, 0.f, 0.f}, {2.f, 1.f, 2.f}), agent.radius - kSlack);
  EXPECT_LT(FlatDistance(agent.Position(), {5.f, 0.f, 0.4f}), 1.f + agent.radius + kSlack);

  // And walks on from where it landed.
  agent.SetDestination({0.f, 0.f, 6.f});
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_LE(glm::distance(agent.Position(), Vector3(0.f, 0.f, 6.f)), agent.stoppingDistance);
}

// Moved from outside (a tween, a re-parenting), it carries on to its destination from there.
TEST_F(NavAgentTest, MovedByHandItKeepsItsDestination) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -6.f});
  const Vector3 goal(0.f, 0.f, 6.f);
  agent.SetDestination(goal);
  tw.RunSeconds(0.5);
  agent.GetTransform().SetPosition({6.f, 0.f, 0.f});
  tw.RunFrames(1);
  EXPECT_LT(FlatDistance(agent.Position(), {6.f, 0.f, 0.f}), 0.2f);
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_LE(glm::distance(agent.Position(), goal), agent.stoppingDistance);
}

TEST_F(NavAgentTest, StopBrakesAndHoldsThenResumeWalksOn) {
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -8.f});
  const Vector3 goal(0.f, 0.f, 8.f);
  agent.SetDestination(goal);
  tw.RunSeconds(1.5);
  ASSERT_NEAR(glm::length(agent.Velocity()), agent.speed, 0.01f);

  agent.Stop();
  const Vector3 stoppedAt = agent.Position();
  // Braking from full speed takes speed / acceleration.
  tw.RunSeconds(agent.speed / agent.acceleration + 0.1);
  EXPECT_EQ(agent.Velocity(), Vector3(0.f));
  EXPECT_LE(glm::distance(agent.Position(), stoppedAt),
            agent.speed * agent.speed / (2.f * agent.acceleration) + 0.05f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(agent.IsStopped());
  EXPECT_TRUE(StaysPut(agent, 1.0));

  agent.Resume();
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_LE(glm::distance(agent.Position(), goal), agent.stoppingDistance);
}

// A destination inside an obstacle or beyond the floor's edge is moved to the nearest point it can
// stand on, and the agent comes to rest there.
TEST_F(NavAgentTest, DestinationOffTheMeshGoesToTheNearestPoint) {
  AddBox(tw.World(), Vector3(0.f), {2.f, 1.f, 2.f});
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, -6.f});
  // The mesh is built at the first frame.
  tw.RunFrames(1);
  agent.SetDestination({0.3f, 0.f, 0.2f});
  EXPECT_GE(FootprintDistance(agent.Destination(), Vector3(0.f), {2.f, 1.f, 2.f}), agent.radius - kSlack);
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_LE(glm::distance(agent.Position(), agent.Destination()), agent.stoppingDistance + 0.01f);

  agent.SetDestination({3.f, 0.f, 14.f});
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_NEAR(agent.Position().x, 3.f, 0.05f);
  EXPECT_GT(agent.Position().z, 10.f - agent.radius - 0.3f);
  EXPECT_LT(agent.Position().z, 10.f);
}

// Two floors with a gap between: the far one cannot be reached, so the agent goes as near as it can
// and stays there instead of pressing on.
TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheClosestReachablePoint) {
  nav_test::AddFloor(tw.World(), {0.f, 0.f, 14.f}, 20.f, 6.f);
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, 0.f});
  agent.SetDestination({0.f, 0.f, 14.f});
  EXPECT_NEAR(agent.Destination().z, 14.f, 0.01f) << "the far floor is on the mesh";
  ASSERT_TRUE(RunUntilAtRest({&agent}));
  EXPECT_LT(agent.Position().z, 10.f);
  EXPECT_GT(agent.Position().z, 9.f);
  EXPECT_TRUE(StaysPut(agent));
}

// With a fixed frame time, the same scene plays out the same way to the last bit.
TEST(NavAgentDeterminism, SameRunTwiceGivesTheSamePositions) {
  auto run = [] {
    salon_test::TestWorld tw;
    nav_test::AddFloor(tw.World(), Vector3(0.f), 20.f, 20.f);
    AddBox(tw.World(), {0.f, 0.f, 0.f}, {4.f, 1.f, 1.f}, 20.f);
    AddBox(tw.World(), {4.f, 0.f, 3.f}, {1.f, 1.f, 3.f});
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 6; ++i) {
      const float x = -5.f + 2.f * static_cast<float>(i);
      agents.push_back(&AddAgent(tw.World(), "agent" + std::to_string(i), {x, 0.f, -7.f}));
      agents.back()->SetDestination({-x * 0.5f, 0.f, 6.f + static_cast<float>(i % 2)});
    }
    std::vector<Vector3> trace;
    for (int frame = 0; frame < 400; ++frame) {
      tw.RunFrames(1);
      if (frame == 150) agents[2]->SetDestination({6.f, 0.f, -6.f});
      for (NavAgent* a : agents) trace.push_back(a->Position());
    }
    return trace;
  };
  const std::vector<Vector3> first = run();
  const std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i], second[i]) << "differs at sample " << i;
  }
}

// Without any floor there is no mesh: the agent walks straight, with the same speed, braking and rest.
TEST(NavAgentWithoutMesh, WalksStraightAndSettles) {
  salon_test::TestWorld tw;
  NavAgent& agent = AddAgent(tw.World(), "walker", {0.f, 0.f, 0.f}, 0.5f);
  const Vector3 goal(6.f, 0.f, 8.f);
  agent.SetDestination(goal);
  float fastest = 0.f;
  float offLine = 0.f;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        fastest = std::max(fastest, glm::length(agent.Velocity()));
        offLine = std::max(offLine, glm::length(glm::cross(agent.Position(), glm::normalize(goal))));
        return AtRest(agent);
      },
      10.0));
  EXPECT_EQ(tw->Use<engine::NavigationSystem>().Mesh(), nullptr);
  EXPECT_FALSE(agent.IsOnMesh());
  EXPECT_LT(offLine, 1e-4f);
  EXPECT_LE(fastest, agent.speed * 1.001f);
  EXPECT_LE(glm::distance(agent.Position(), goal), 0.5f);
  EXPECT_GE(glm::distance(agent.Position(), goal), 0.4f);
}

}  // namespace
