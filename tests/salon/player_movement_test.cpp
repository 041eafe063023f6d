#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "salon/level/camera_controller.h"
#include "salon/player/player_movement.h"
#include "salon/player/player_so.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The salon as the player's walk sees it: a main camera at the given pitch and yaw, the on-screen
// stick, and the character with its controller, animator and speed asset.
class Walk {
 public:
  explicit Walk(float speed = 5.f, Vector3 cameraEuler = Vector3(0.f), float frameTime = salon_test::TestWorld::kFrameTime)
      : world(frameTime) {
    engine::SceneObject& cameraObject = world->CreateObject("MainCamera");
    cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetRotation(engine::RotationFromEuler(cameraEuler));
    cameraObject.AddComponent<engine::Camera>();
    stick = &world->CreateObject("Joystick").AddComponent<engine::Joystick>();
    so = &world->GetAssets().Create<PlayerSO>("PlayerSO");
    so->speed = speed;
  }

  PlayerMovement& CreatePlayer(float rotationFactor = 1.f) {
    engine::SceneObject& root = world->CreateCopy([&](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& player = w.CreateObject("Player");
      player.SetTag("Player");
      player.AddComponent<engine::CharacterController>();
      w.CreateObject("Model", &player).AddComponent<engine::Animator>();
      auto& movement = player.AddComponent<PlayerMovement>();
      movement.playerSO = so;
      movement._rotationFactorPerFrame = rotationFactor;
      return player;
    });
    movement = root.Find<PlayerMovement>();
    return *movement;
  }

  Vector3 Position() const { return movement->GetTransform().Position(); }
  Vector3 Facing() const { return movement->GetTransform().Forward(); }
  bool Walking() const { return movement->anim->GetBool("isWalking"); }
  // World units per second over `seconds` of walking with the stick held.
  Vector3 Velocity(Vector2 input, double seconds = 1.0) {
    stick->SetInput(input);
    const Vector3 from = Position();
    const double start = world.Time();
    world.RunSeconds(seconds);
    return (Position() - from) / static_cast<float>(world.Time() - start);
  }

  salon_test::TestWorld world;
  engine::Joystick* stick = nullptr;
  PlayerSO* so = nullptr;
  PlayerMovement* movement = nullptr;
};

TEST(PlayerMovement, AtRestNothingMovesOrTurns) {
  Walk walk;
  PlayerMovement& player = walk.CreatePlayer();
  player.GetTransform().SetRotation(engine::RotationFromEuler(Vector3(0, 30, 0)));
  const Vector3 facing = walk.Facing();
  walk.world.RunFrames(10);
  EXPECT_EQ(player._input->MoveDirection(), Vector3(0.f));
  EXPECT_FALSE(walk.Walking());
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), facing));
  EXPECT_EQ(walk.Position(), Vector3(0.f));
}

TEST(PlayerMovement, AMovingStickPullsTheDirectionDownButTheWalkStaysLevel) {
  Walk walk;
  PlayerMovement& player = walk.CreatePlayer();
  walk.world.RunFrames(1);
  walk.stick->SetInput(Vector2(0.6f, 0.8f));
  const Vector3 direction = player._input->MoveDirection();
  EXPECT_NEAR(direction.x, 0.6f, 1e-6f);
  EXPECT_NEAR(direction.z, 0.8f, 1e-6f);
  EXPECT_NEAR(direction.y, -35.f * 0.02f, 1e-5f);
  walk.world.RunFrames(20);
  EXPECT_TRUE(walk.Walking());
  EXPECT_FLOAT_EQ(walk.Position().y, 0.f);
  EXPECT_GT(walk.Position().z, 0.f);
  // Released: the walk animation stops at once.
  walk.stick->SetInput(Vector2(0.f));
  walk.world.RunFrames(1);
  EXPECT_FALSE(walk.Walking());
}

struct SpeedCase {
  const char* name;
  Vector3 cameraEuler;
  Vector2 stick;
  Vector3 expectedVelocity;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class WalkingSpeed : public ::testing::TestWithParam<SpeedCase> {};

// Speed 5 plus a bought bonus of 0.3. The camera's axes are used as they are: a pitched camera slows
// the forward walk by the cosine of its pitch, and never the sideways one.
TEST_P(WalkingSpeed, FollowsTheCameraAxesUnflattened) {
  const SpeedCase& c = GetParam();
  Walk walk(5.f, c.cameraEuler);
  walk.world.Prefs().WriteFloat("speedUpgrade", 0.3f);
  walk.CreatePlayer();
  walk.world.RunFrames(1);
  const Vector3 velocity = walk.Velocity(c.stick);
  EXPECT_TRUE(engine::ApproximatelyEqual(velocity, c.expectedVelocity, 1e-4f))
      << velocity.x << ", " << velocity.y << ", " << velocity.z;
}

const float kCos30 = std::cos(glm::radians(30.f));
const float kCos60 = std::cos(glm::radians(60.f));

INSTANTIATE_TEST_SUITE_P(
    Cameras, WalkingSpeed,
    ::testing::Values(SpeedCase{"LevelSideways", {0, 0, 0}, {1, 0}, {5.3f, 0, 0}},
                      SpeedCase{"LevelForward", {0, 0, 0}, {0, 1}, {0, 0, 5.3f}},
                      SpeedCase{"PitchedSideways", {45, 0, 0}, {1, 0}, {5.3f, 0, 0}},
                      SpeedCase{"Pitched30Forward", {30, 0, 0}, {0, 1}, {0, 0, 5.3f * kCos30}},
                      SpeedCase{"Pitched60Back", {60, 0, 0}, {0, -1}, {0, 0, -5.3f * kCos60}},
                      SpeedCase{"YawedForward", {0, 90, 0}, {0, 1}, {5.3f, 0, 0}},
                      SpeedCase{"YawedSideways", {0, 90, 0}, {1, 0}, {0, 0, -5.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerMovement, AFirstStartCreatesTheBonusAsZeroAndWalksAtBaseSpeed) {
  Walk walk(4.f);
  walk.CreatePlayer();
  EXPECT_TRUE(walk.world.Prefs().Has("speedUpgrade"));
  EXPECT_FLOAT_EQ(walk.world.Prefs().ReadFloat("speedUpgrade", -1.f), 0.f);
  walk.world.RunFrames(1);
  EXPECT_NEAR(walk.Velocity(Vector2(1, 0)).x, 4.f, 1e-4f);
}

TEST(PlayerMovement, ARaisedBonusCountsOnlyOnceSpeedUpdatedIsCalled) {
  Walk walk(4.f);
  PlayerMovement& player = walk.CreatePlayer();
  walk.world.RunFrames(1);
  walk.world.Prefs().WriteFloat("speedUpgrade", 1.5f);
  EXPECT_NEAR(walk.Velocity(Vector2(1, 0)).x, 4.f, 1e-4f);
  player.SpeedUpdated();
  EXPECT_NEAR(walk.Velocity(Vector2(1, 0)).x, 5.5f, 1e-4f);
}

// With a factor of 1 at 60 frames a second, each frame closes 1/60 of the turn that is left.
TEST(PlayerMovement, TheCharacterTurnsSmoothlyTowardItsWalk) {
  Walk walk(5.f, Vector3(0.f), 1.f / 60.f);
  walk.CreatePlayer(1.f);
  walk.world.RunFrames(1);
  // From no facing at all, the first push sets the way at once.
  walk.stick->SetInput(Vector2(0, 1));
  walk.world.RunFrames(1);
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), Vector3(0, 0, 1)));
  walk.stick->SetInput(Vector2(1, 0));
  float left = 90.f;
  for (int frame = 0; frame < 30; ++frame) {
    walk.world.RunFrames(1);
    left *= 59.f / 60.f;
    ASSERT_NEAR(engine::AngleBetween(walk.Facing(), Vector3(1, 0, 0)), left, 0.05f) << "frame " << frame;
    ASSERT_NEAR(walk.Facing().y, 0.f, 1e-5f);
  }
  // At rest the character keeps facing its last way.
  const Vector3 facing = walk.Facing();
  walk.stick->SetInput(Vector2(0.f));
  walk.world.RunFrames(10);
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), facing));
}

TEST(PlayerMovement, AFrameWhoseTurnFactorReachesOneSnapsTheFacing) {
  Walk walk(5.f, Vector3(35, 20, 0));
  walk.CreatePlayer(50.f);
  walk.world.RunFrames(1);
  walk.stick->SetInput(Vector2(0, 1));
  walk.world.RunFrames(1);
  walk.stick->SetInput(Vector2(-1, 0));
  walk.world.RunFrames(1);
  // Straight along the camera's left, flattened: the pitch never tilts the character.
  const Vector3 cameraRight = engine::RightOf(engine::RotationFromEuler(Vector3(35, 20, 0)));
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), -glm::normalize(Vector3(cameraRight.x, 0, cameraRight.z))));
}

// Under a camera looking straight down, a forward push has no ground direction: the character walks
// nowhere and keeps its facing instead of swinging round to the world's forward axis.
TEST(PlayerMovement, APushWithNoGroundDirectionKeepsTheFacing) {
  Walk walk(5.f, Vector3(90, 0, 0));
  PlayerMovement& player = walk.CreatePlayer(50.f);
  walk.world.RunFrames(1);
  walk.stick->SetInput(Vector2(-1, 0));
  walk.world.RunFrames(1);
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), Vector3(-1, 0, 0)));
  // The remembered way is kept through a release, so the next push has no way to take either.
  player._rotationVector = Vector3(0.f);
  walk.stick->SetInput(Vector2(0, 1));
  const Vector3 position = walk.Position();
  walk.world.RunFrames(5);
  EXPECT_TRUE(walk.Walking());
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), Vector3(-1, 0, 0)));
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Position(), position));
}

TEST(PlayerMovement, AtStartTheRigFollowsTheCharacter) {
  Walk walk;
  auto& rig = walk.world->CreateObject("CameraRig").AddComponent<CameraController>();
  PlayerMovement& player = walk.CreatePlayer();
  EXPECT_FALSE(rig.player);
  walk.world.RunFrames(1);
  ASSERT_TRUE(rig.player);
  EXPECT_EQ(&*rig.player, &player.GetTransform());
}

TEST(PlayerMovement, DisablingFreezesTheWalk) {
  Walk walk;
  PlayerMovement& player = walk.CreatePlayer();
  walk.world.RunFrames(1);
  walk.stick->SetInput(Vector2(1, 0));
  walk.world.RunFrames(5);
  player.SetEnabled(false);
  const Vector3 position = walk.Position();
  const Vector3 facing = walk.Facing();
  walk.stick->SetInput(Vector2(0, -1));
  walk.world.RunFrames(10);
  EXPECT_EQ(walk.Position(), position);
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), facing));
  EXPECT_TRUE(walk.Walking());
  player.SetEnabled(true);
  walk.world.RunFrames(1);
  EXPECT_LT(walk.Position().z, position.z);
}

TEST(PlayerMovement, ShootingTurnsTowardTheTargetOnTheGround) {
  Walk walk;
  PlayerMovement& player = walk.CreatePlayer();
  walk.world.RunFrames(1);
  // 0.02 s x 105 is past 1: one call faces the target's ground direction.
  player.ShootingRotationHandler(Vector3(-4, 6, 0));
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), Vector3(-1, 0, 0)));
  // Straight above there is no way to face: the facing stays.
  player.ShootingRotationHandler(Vector3(0, 5, 0));
  EXPECT_TRUE(engine::ApproximatelyEqual(walk.Facing(), Vector3(-1, 0, 0)));
}

}  // namespace
