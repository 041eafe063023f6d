/*
 * Checks how a camera rig follows a character and how it lends the view to another camera for
 * three seconds. The follow tests give the rig a player handle, run frames and read the rig's
 * position. In the shot tests the rig does no switching itself: it changes the shot camera's
 * priority, and the director picks the live camera from the priorities on the next frame. A static
 * instance handle names the rig created last.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/camera_director.h"
#include "engine/render/virtual_camera.h"
#include "salon/level/camera_controller.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector3;

CameraController& CreateRig(salon_test::TestWorld& world, float smoothing = 0.f, const char* name = "CameraRig") {
  auto& rig = world->CreateObject(name).AddComponent<CameraController>();
  rig.smoothing = smoothing;
  return rig;
}

// Returns the transform, not the object, because that is what the rig's player handle refers to.
engine::Transform& CreateTarget(salon_test::TestWorld& world, Vector3 position) {
  engine::SceneObject& player = world->CreateObject("Player");
  player.GetTransform().SetPosition(position);
  return player.GetTransform();
}

TEST(CameraController, WithoutSmoothingTheRigLandsOnTheCharacterAtOnce) {
  salon_test::TestWorld world;
  CameraController& rig = CreateRig(world, 0.f);
  rig.player = engine::HandleTo(&CreateTarget(world, Vector3(4, 0, -3)));
  world.RunFrames(1);
  EXPECT_TRUE(engine::ApproximatelyEqual(rig.GetTransform().Position(), Vector3(4, 0, -3)));
}

TEST(CameraController, SmoothFollowClosesInWithoutPassingTheCharacter) {
  salon_test::TestWorld world;
  CameraController& rig = CreateRig(world, 0.3f);
  engine::Transform& player = CreateTarget(world, Vector3(10, 0, 0));
  rig.player = engine::HandleTo(&player);
  float last = 0.f;
  for (int frame = 0; frame < 100; ++frame) {
    world.RunFrames(1);
    const float x = rig.GetTransform().Position().x;
    // The comparison is strict, so the rig must gain ground in every one of the 100 frames, the
    // first included, because last starts at the rig's own x of 0.
    ASSERT_GT(x, last) << "frame " << frame;
    ASSERT_LE(x, 10.f + 1e-4f);
    last = x;
  }
  EXPECT_NEAR(last, 10.f, 0.05f);
  // The rig goes to the character itself: no offset of its own.
  EXPECT_NEAR(rig.GetTransform().Position().y, 0.f, 1e-6f);
  // It keeps following when the character walks on.
  player.SetPosition(Vector3(10, 0, 5));
  world.RunSeconds(3.0);
  EXPECT_TRUE(engine::ApproximatelyEqual(rig.GetTransform().Position(), Vector3(10, 0, 5), 1e-3f));
}

TEST(CameraController, WithoutACharacterTheRigStaysPut) {
  salon_test::TestWorld world;
  CameraController& rig = CreateRig(world, 0.2f);
  rig.GetTransform().SetPosition(Vector3(1, 2, 3));
  world.RunFrames(5);
  EXPECT_TRUE(engine::ApproximatelyEqual(rig.GetTransform().Position(), Vector3(1, 2, 3)));
  // A missing character is a normal state for the rig: it neither moves nor logs anything.
  EXPECT_TRUE(world.Log().Lines().empty());
}

// The view set-up the shot expects: a follow camera between 1 and 15, a shot camera resting below it.
class CameraShot : public ::testing::Test {
 protected:
  CameraShot() {
    rig = &CreateRig(world);
    director = &world->CreateObject("MainCamera").AddComponent<engine::CameraDirector>();
    // Without a blend the view cuts over, so a change of priority shows in LiveCamera after a
    // single frame.
    director->blendTime = 0.f;
    followCamera = &world->CreateObject("FollowCamera").AddComponent<engine::VirtualCamera>();
    followCamera->SetPriority(10);
    shotCamera = &world->CreateObject("ShotCamera").AddComponent<engine::VirtualCamera>();
    shotCamera->SetPriority(0);
  }

  salon_test::TestWorld world;
  CameraController* rig = nullptr;
  engine::CameraDirector* director = nullptr;
  engine::VirtualCamera* followCamera = nullptr;
  engine::VirtualCamera* shotCamera = nullptr;
};

TEST_F(CameraShot, RaisesTheCameraForThreeSecondsThenHandsTheViewBack) {
  world.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), followCamera);
  rig->ShowThisCameraFor3Sec(*shotCamera);
  // The call itself sets the priority, but the director needs a frame before the shot camera is
  // live.
  EXPECT_EQ(shotCamera->Priority(), 15);
  world.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), shotCamera);
  ASSERT_TRUE(world.RunUntil([&] { return shotCamera->Priority() != 15; }, 5.0));
  // The shot ends at 1, not at the 0 the camera started with. Both lie below the follow camera's
  // 10, which is what hands the view back.
  EXPECT_EQ(shotCamera->Priority(), 1);
  // The shot begins after one frame of 0.02 s, so it ends at 0.02 + 3.
  EXPECT_NEAR(world.Time(), 3.02, 1e-4);
  world.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), followCamera);
}

TEST_F(CameraShot, TheThreeSecondsAreScaledTime) {
  for (float scale : {1.f, 0.5f, 2.f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    world->GetClock().SetTimeScale(scale);
    // Measured on the unscaled clock: a scale of 0.5 stretches the shot to 6 real seconds and 2
    // shortens it to 1.5, give or take about a frame.
    const double startReal = world->GetClock().UnscaledTime();
    rig->ShowThisCameraFor3Sec(*shotCamera);
    // The camera still carries the 1 from the previous pass when the loop comes round, but the
    // call above raises it to 15 at once, so this wait cannot end early.
    ASSERT_TRUE(world.RunUntil([&] { return shotCamera->Priority() == 1; }, 10.0));
    EXPECT_NEAR(world->GetClock().UnscaledTime() - startReal, 3.0 / scale, 0.021 + 1e-4);
  }
}

TEST_F(CameraShot, ASecondShotWithinThreeSecondsEndsWithTheFirst) {
  rig->ShowThisCameraFor3Sec(*shotCamera);
  world.RunSeconds(1.0);
  rig->ShowThisCameraFor3Sec(*shotCamera);
  // Brings the time to 3.05 s, just past the end of the first shot. The second one, started at 1
  // s, would have lasted until 4 s by itself.
  world.RunSeconds(2.05);
  EXPECT_EQ(shotCamera->Priority(), 1);
}

TEST_F(CameraShot, ARigDeactivatedDuringTheShotLeavesTheCameraRaised) {
  rig->ShowThisCameraFor3Sec(*shotCamera);
  world.RunSeconds(1.0);
  // The wait belongs to the rig, not to the camera. Once the rig is inactive nothing lowers the
  // priority, even well after the three seconds.
  rig->Object().SetActiveSelf(false);
  world.RunSeconds(3.0);
  EXPECT_EQ(shotCamera->Priority(), 15);
}

TEST_F(CameraShot, ACameraDestroyedDuringTheShotEndsItQuietly) {
  rig->ShowThisCameraFor3Sec(*shotCamera);
  // The camera is gone before the wait ends, so the end of the shot has to cope with a dead camera
  // without logging.
  world->Destroy(shotCamera->Object());
  world.RunSeconds(3.5);
  EXPECT_TRUE(world.Log().Lines().empty());
}

TEST(CameraController, TheRigCreatedLastIsTheInstance) {
  {
    // The inner scope destroys the world, and the rigs with it, before the static handle is read
    // again.
    salon_test::TestWorld world;
    CreateRig(world, 0.f, "First");
    CameraController& second = CreateRig(world, 0.f, "Second");
    EXPECT_EQ(&*CameraController::instance, &second);
  }
  // A rig of an earlier world is gone with it; the place reads as empty.
  EXPECT_FALSE(CameraController::instance);
}

}  // namespace
