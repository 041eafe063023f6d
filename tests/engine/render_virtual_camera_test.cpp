/*
 * Moves the main camera by changing the priority and activity of virtual cameras and checks where
 * it ends up. The director picks the enabled camera with the highest priority, cuts to the first
 * one it finds, and blends to a later choice over blendTime. The virtual cameras' own transforms
 * say where the view belongs, so the tests compare the main camera with the live one after running
 * frames. A change shows in the next frame, so at least one has to run before the director is
 * asked.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/camera_director.h"
#include "engine/render/virtual_camera.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector3;
using engine::VirtualCamera;

// A salon-like set-up: a follow camera at priority 10 and a shot camera resting at 1.
class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() {
    auto& mainObject = tw->CreateObject("Main Camera");
    mainObject.SetTag("MainCamera");
    main = &mainObject.AddComponent<engine::Camera>();
    director = &mainObject.AddComponent<engine::CameraDirector>();
    follow = &MakeCamera("follow", 10, {0.f, 10.f, -10.f}, {45.f, 0.f, 0.f});
    shot = &MakeCamera("cashier shot", 1, {6.f, 4.f, 3.f}, {20.f, 250.f, 0.f});
    // Differs from the 60 the view has under the follow camera, so the field of view is seen to
    // change hands along with the position.
    shot->fieldOfView = 40.f;
  }

  VirtualCamera& MakeCamera(const char* name, int priority, Vector3 position, Vector3 euler) {
    auto& o = tw->CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    auto& v = o.AddComponent<VirtualCamera>();
    v.SetPriority(priority);
    return v;
  }

  [[nodiscard]] bool MainAt(const VirtualCamera& v) const {
    const engine::Transform& m = main->GetTransform();
    return engine::ApproximatelyEqual(m.Position(), v.GetTransform().Position(), 1e-4f) &&
           engine::RotationsMatch(m.Rotation(), v.GetTransform().Rotation(), 1e-2f);
  }

  salon_test::TestWorld tw;
  engine::Camera* main = nullptr;
  engine::CameraDirector* director = nullptr;
  VirtualCamera* follow = nullptr;
  VirtualCamera* shot = nullptr;
};

TEST_F(VirtualCameraTest, TheFirstLiveCameraIsCutTo) {
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), follow);
  EXPECT_FALSE(director->IsBlending());
  EXPECT_TRUE(MainAt(*follow));
}

TEST_F(VirtualCameraTest, RaisingAShotTo15MakesItLiveAndDroppingItTo1GivesTheViewBack) {
  tw.RunFrames(1);
  shot->SetPriority(15);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), shot);
  EXPECT_TRUE(director->IsBlending());

  tw.RunSeconds(3.0);
  EXPECT_TRUE(MainAt(*shot));
  EXPECT_FLOAT_EQ(main->fieldOfView, 40.f);

  shot->SetPriority(1);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), follow);
  tw.RunSeconds(1.0);
  EXPECT_TRUE(MainAt(*follow));
  EXPECT_FLOAT_EQ(main->fieldOfView, 60.f);
}

TEST_F(VirtualCameraTest, TheMainCameraReachesTheLiveCameraWhenTheBlendEnds) {
  director->blendTime = 0.5f;
  tw.RunFrames(1);
  shot->SetPriority(15);
  // The first frame has already put the main camera on the follow camera, so this is the blend's
  // starting point. The raised priority has no effect on it until the next frame runs.
  const Vector3 from = main->GetTransform().Position();
  const Vector3 to = shot->GetTransform().Position();

  // The change is seen in the next frame, whose 0.02 s count toward the blend: 25 frames in all.
  tw.RunFrames(12);
  const Vector3 midway = main->GetTransform().Position();
  EXPECT_GT(glm::distance(midway, from), 0.1f);
  EXPECT_GT(glm::distance(midway, to), 0.1f);
  EXPECT_TRUE(director->IsBlending());

  // This makes 24 frames, or 0.48 s of 0.5, so the view is close but has not arrived; the next
  // frame lands it.
  tw.RunFrames(12);
  EXPECT_FALSE(MainAt(*shot));
  tw.RunFrames(1);
  EXPECT_TRUE(MainAt(*shot));
  EXPECT_FALSE(director->IsBlending());
}

TEST_F(VirtualCameraTest, TheBlendEasesInAndOut) {
  director->blendTime = 1.f;
  tw.RunFrames(1);
  shot->SetPriority(15);
  const Vector3 from = main->GetTransform().Position();
  const float whole = glm::distance(from, shot->GetTransform().Position());
  // Five frames are 0.1 s, a tenth of the blend; 20 more make half of it. Distances are divided by
  // the whole way, so both read as fractions.
  tw.RunFrames(5);
  const float early = glm::distance(from, main->GetTransform().Position()) / whole;
  tw.RunFrames(20);
  const float half = glm::distance(from, main->GetTransform().Position()) / whole;
  EXPECT_LT(early, 0.1f);  // a linear blend would be at 0.1
  EXPECT_NEAR(half, 0.5f, 0.02f);
}

TEST_F(VirtualCameraTest, WithNoBlendTimeTheViewCuts) {
  director->blendTime = 0.f;
  tw.RunFrames(1);
  shot->SetPriority(15);
  tw.RunFrames(1);
  EXPECT_TRUE(MainAt(*shot));
}

TEST_F(VirtualCameraTest, InactiveCamerasAreIgnored) {
  shot->SetPriority(15);
  shot->Object().SetActiveSelf(false);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), follow);

  // An active object with a disabled component must be ignored just like an inactive object with
  // an enabled one.
  shot->Object().SetActiveSelf(true);
  shot->SetEnabled(false);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), follow);

  shot->SetEnabled(true);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), shot);

  // The live camera going away hands the view to the next one.
  shot->Object().SetActiveSelf(false);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), follow);
  tw.RunSeconds(1.0);
  EXPECT_TRUE(MainAt(*follow));
}

TEST_F(VirtualCameraTest, OnATieTheMostRecentlyEnabledCameraIsLive) {
  VirtualCamera& second = MakeCamera("second follow", 10, {3.f, 3.f, 3.f}, {0.f, 0.f, 0.f});
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), &second);

  // No frame runs in between, so the director gets no frame without the follow camera; enabling it
  // again is enough to make it the most recent.
  follow->SetEnabled(false);
  follow->SetEnabled(true);
  tw.RunFrames(1);
  EXPECT_EQ(director->LiveCamera(), follow);
}

TEST_F(VirtualCameraTest, WithNoActiveCameraTheMainCameraStaysPut) {
  // Lets the follow camera place the view first, so that there is a position to keep once both
  // cameras are gone.
  tw.RunFrames(1);
  follow->Object().SetActiveSelf(false);
  shot->Object().SetActiveSelf(false);
  const Vector3 before = main->GetTransform().Position();
  tw.RunFrames(5);
  EXPECT_EQ(director->LiveCamera(), nullptr);
  EXPECT_EQ(main->GetTransform().Position(), before);
}

TEST_F(VirtualCameraTest, AFollowCameraKeepsItsOffsetAndLooksAtItsTarget) {
  auto& rig = tw->CreateObject("camera rig");
  follow->follow = engine::HandleTo(&rig.GetTransform());
  follow->lookAt = engine::HandleTo(&rig.GetTransform());
  follow->followOffset = {0.f, 10.f, -10.f};

  // Each place gets a single frame, so the camera must follow without lag. For (4, 0, 7) it stands
  // at (4, 10, -3) and looks back along the offset, down and forward.
  for (const Vector3 place : {Vector3(0.f, 0.f, 0.f), Vector3(4.f, 0.f, 7.f), Vector3(-3.f, 1.f, 2.f)}) {
    rig.GetTransform().SetPosition(place);
    tw.RunFrames(1);
    EXPECT_TRUE(
        engine::ApproximatelyEqual(main->GetTransform().Position(), place + follow->followOffset, 1e-4f));
    EXPECT_TRUE(engine::ApproximatelyEqual(main->Forward(), glm::normalize(-follow->followOffset), 1e-4f));
  }
}

TEST_F(VirtualCameraTest, TheBlendFollowsACameraThatMovesDuringIt) {
  auto& rig = tw->CreateObject("camera rig");
  shot->follow = engine::HandleTo(&rig.GetTransform());
  shot->followOffset = {0.f, 5.f, 0.f};
  tw.RunFrames(1);
  shot->SetPriority(15);
  tw.RunFrames(10);
  // The rig jumps 0.2 s into the blend. A destination fixed when the blend began would end over
  // the rig's old place instead of at (20, 5, 0).
  rig.GetTransform().SetPosition({20.f, 0.f, 0.f});
  tw.RunSeconds(0.5);
  EXPECT_TRUE(engine::ApproximatelyEqual(main->GetTransform().Position(), Vector3(20.f, 5.f, 0.f), 1e-4f));
}

}  // namespace
