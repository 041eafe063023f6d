#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::SceneObject;
using engine::Vector3;

constexpr float kRadius = 0.5f;
constexpr float kTolerance = 2e-3f;

// A character standing at the origin: a 2 m capsule of radius 0.5 from its feet up.
struct Walker {
  salon_test::TestWorld tw;
  SceneObject& player;
  CharacterController& controller;

  Walker()
      : player(tw->CreateObject("player")),
        controller(player.AddComponent<CharacterController>(kRadius, 2.f, Vector3(0.f, 1.f, 0.f))) {}

  BoxCollider& Box(const char* name, const Vector3& at, const Vector3& size, float yawDegrees = 0.f) {
    auto& o = tw->CreateObject(name);
    o.GetTransform().SetPositionAndRotation(at, engine::RotationFromEuler({0.f, yawDegrees, 0.f}));
    return o.AddComponent<BoxCollider>(size, Vector3(0.f, 1.f, 0.f));
  }
  Vector3 At() const { return player.GetTransform().Position(); }
};

// A wall across the path: its near face is the plane z = 2 (thickness given).
struct WallMove {
  const char* name;
  float thickness;
  Vector3 perCall;
  int calls;
  // Where x ends, sliding along the wall.
  float expectedX;
};

void PrintTo(const WallMove& c, std::ostream* os) {
  *os << c.name;
}

const WallMove kWallMoves[] = {
    {"StraightInSmallSteps", 0.4f, {0.f, 0.f, 0.1f}, 50, 0.f},
    {"DiagonalSlidesAlong", 0.4f, {0.1f, 0.f, 0.1f}, 50, 5.f},
    {"OneLongDiagonalMoveSlidesAlong", 0.4f, {5.f, 0.f, 5.f}, 1, 5.f},
    {"FastMoveAgainstAThinWall", 0.02f, {0.f, 0.f, 60.f}, 1, 0.f},
    {"FastDiagonalAgainstAThinWall", 0.02f, {3.f, 0.f, 40.f}, 1, 3.f},
    {"ManyFastMovesAgainstAThinWall", 0.02f, {0.f, 0.f, 1.9f}, 30, 0.f},
};

class AgainstAWall : public testing::TestWithParam<WallMove> {};

TEST_P(AgainstAWall, StopsAtTheFaceAndSlidesAlongIt) {
  const WallMove& c = GetParam();
  Walker w;
  w.Box("wall", {0.f, 0.f, 2.f + c.thickness / 2.f}, {40.f, 2.f, c.thickness});
  for (int i = 0; i < c.calls; ++i) {
    w.controller.Move(c.perCall);
    ASSERT_LE(w.At().z, 2.f - kRadius + kTolerance) << "passed into the wall at call " << i;
  }
  EXPECT_NEAR(w.At().z, 2.f - kRadius, kTolerance);
  EXPECT_NEAR(w.At().x, c.expectedX, kTolerance);
  EXPECT_NEAR(w.At().y, 0.f, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Physics, AgainstAWall, testing::ValuesIn(kWallMoves),
                         [](const testing::TestParamInfo<WallMove>& info) {
                           return std::string(info.param.name);
                         });

TEST(CharacterController, SlidesAlongAWallTurned45Degrees) {
  // The wall's face is the line x + z = 4 (its normal points back toward the origin): walking
  // straight ahead, the character slides off toward -x and never crosses it.
  Walker w;
  const float root = std::sqrt(0.5f);
  w.Box("wall", Vector3(2.f, 0.f, 2.f) + 0.1f * Vector3(root, 0.f, root), {20.f, 2.f, 0.2f}, 45.f);
  for (int i = 0; i < 80; ++i) {
    w.controller.Move({0.f, 0.f, 0.1f});
    const Vector3 p = w.At();
    ASSERT_GE((4.f - p.x - p.z) * root, kRadius - kTolerance) << "crossed at move " << i;
  }
  const Vector3 p = w.At();
  EXPECT_NEAR((4.f - p.x - p.z) * root, kRadius, kTolerance);
  // It keeps half of each step's length along the wall: most of the 8 m went sideways.
  EXPECT_LT(p.x, -1.5f);
}

TEST(CharacterController, TheRestOfAMoveKeepsAlongAWallPastItsEnd) {
  // The part of the move that went into the wall is gone for the rest of that move, so a long
  // diagonal that slides off the end of a wall goes on along it rather than turning back in.
  Walker w;
  w.Box("wall", {-1.f, 0.f, 2.2f}, {8.f, 2.f, 0.4f});
  w.controller.Move({4.f, 0.f, 4.f});
  EXPECT_NEAR(w.At().x, 4.f, kTolerance);
  EXPECT_NEAR(w.At().z, 2.f - kRadius, kTolerance);
}

TEST(CharacterController, StopsInACorner) {
  Walker w;
  w.Box("north", {0.f, 0.f, 2.2f}, {10.f, 2.f, 0.4f});
  w.Box("east", {2.2f, 0.f, 0.f}, {0.4f, 2.f, 10.f});
  for (int i = 0; i < 40; ++i) w.controller.Move({0.2f, 0.f, 0.3f});
  EXPECT_NEAR(w.At().x, 2.f - kRadius, kTolerance);
  EXPECT_NEAR(w.At().z, 2.f - kRadius, kTolerance);
}

TEST(CharacterController, IsStoppedByOtherCharactersAndBalls) {
  Walker w;
  auto& other = w.tw->CreateObject("customer");
  other.AddComponent<engine::CapsuleCollider>(0.4f, 2.f, Vector3(0.f, 1.f, 0.f));
  other.GetTransform().SetPosition({0.f, 0.f, 3.f});
  auto& ball = w.tw->CreateObject("ball");
  ball.AddComponent<engine::SphereCollider>(0.5f);
  ball.GetTransform().SetPosition({-3.f, 1.f, 0.f});
  w.controller.Move({0.f, 0.f, 5.f});
  EXPECT_NEAR(w.At().z, 3.f - 0.4f - kRadius, kTolerance);
  w.player.GetTransform().SetPosition(engine::kZero3);
  w.controller.Move({-5.f, 0.f, 0.f});
  EXPECT_NEAR(w.At().x, -3.f + 0.5f + kRadius, kTolerance);
}

TEST(CharacterController, PassesThroughTriggersAndWhatItCarries) {
  Walker w;
  w.Box("zone", {0.f, 0.f, 2.f}, {4.f, 2.f, 1.f}).SetTrigger(true);
  auto& carried = w.tw->CreateObject("animal", &w.player);
  carried.AddComponent<BoxCollider>(Vector3(0.6f));
  carried.GetTransform().SetLocalPosition({0.f, 1.f, 0.6f});
  w.controller.Move({0.f, 0.f, 5.f});
  EXPECT_NEAR(w.At().z, 5.f, kTolerance);
}

TEST(CharacterController, SwitchedOffWallsDoNotStopIt) {
  Walker w;
  w.Box("wall", {0.f, 0.f, 2.2f}, {10.f, 2.f, 0.4f}).SetEnabled(false);
  w.controller.Move({0.f, 0.f, 5.f});
  EXPECT_NEAR(w.At().z, 5.f, kTolerance);
}

TEST(CharacterController, ADisabledControllerDoesNotMove) {
  Walker w;
  w.controller.SetEnabled(false);
  w.controller.Move({1.f, 0.f, 0.f});
  EXPECT_EQ(w.At(), engine::kZero3);
  w.controller.SetEnabled(true);
  w.player.SetActiveSelf(false);
  w.controller.Move({1.f, 0.f, 0.f});
  EXPECT_EQ(w.At(), engine::kZero3);
}

TEST(CharacterController, IsPushedOutOfABoxThatAppearedOverIt) {
  Walker w;
  w.Box("desk", {0.f, 0.f, 0.6f}, {4.f, 2.f, 0.4f});
  // A tenth of a metre deep in the desk's face: a small step sideways puts it back at the face.
  w.controller.Move({0.01f, 0.f, 0.f});
  EXPECT_NEAR(w.At().z, 0.4f - kRadius, kTolerance);
  EXPECT_NEAR(w.At().x, 0.01f, kTolerance);
}

TEST(CharacterController, WalksOnAFloorWithoutRisingOrSinking) {
  Walker w;
  auto& floor = w.tw->CreateObject("floor");
  floor.AddComponent<BoxCollider>(Vector3(40.f, 0.2f, 40.f));
  floor.GetTransform().SetPosition({0.f, -0.1f, 0.f});
  for (int i = 0; i < 100; ++i) w.controller.Move({0.05f, 0.f, 0.03f});
  EXPECT_NEAR(w.At().x, 5.f, kTolerance);
  EXPECT_NEAR(w.At().z, 3.f, kTolerance);
  EXPECT_NEAR(w.At().y, 0.f, kTolerance);
}

TEST(CharacterController, ItsObjectsRotationLeavesTheCapsuleUpright) {
  Walker w;
  w.player.GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
  const engine::WorldShape shape = w.controller.Shape();
  EXPECT_NEAR(shape.a.x, 0.f, 1e-5f);
  EXPECT_NEAR(shape.b.x, 0.f, 1e-5f);
  EXPECT_NEAR(std::abs(shape.b.y - shape.a.y), 1.f, 1e-5f);
}

}  // namespace
