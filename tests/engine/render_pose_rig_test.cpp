// The pose rig: poses follow the animator's bools, fade over the blend time, cycles swing at the
// animator's pace, and later poses lie over earlier ones only on the joints they name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/math.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/render/pose_rig.h"
#include "tests/support/test_world.h"

namespace {

using engine::PoseRig;
using engine::Vector3;

// A figure with two joints, an arm and a leg, and an animator on a child, as the content builds them.
struct Figure {
  engine::SceneObject* root = nullptr;
  engine::Animator* animator = nullptr;
  PoseRig* rig = nullptr;
  engine::Transform* arm = nullptr;
  engine::Transform* leg = nullptr;
};

Figure BuildFigure(engine::World& world, const std::function<void(PoseRig&, int arm, int leg)>& poses) {
  Figure figure;
  figure.root = &world.CreateCopy([&](engine::World& w) -> engine::SceneObject& {
    auto& root = w.CreateObject("Figure");
    auto& model = w.CreateObject("Model", &root);
    auto& animator = model.AddComponent<engine::Animator>();
    animator.DeclareBool("isWalking");
    animator.DeclareBool("isCarrying");
    auto& arm = w.CreateObject("Arm", &root);
    arm.GetTransform().SetLocalPosition({0.3f, 1.4f, 0.f});
    auto& leg = w.CreateObject("Leg", &root);
    leg.GetTransform().SetLocalPosition({0.1f, 0.8f, 0.f});
    leg.GetTransform().SetLocalEulerAngles({0.f, 10.f, 0.f});
    auto& rig = root.AddComponent<PoseRig>();
    const int armJoint = rig.AddJoint(arm.GetTransform());
    const int legJoint = rig.AddJoint(leg.GetTransform());
    poses(rig, armJoint, legJoint);
    figure.animator = &animator;
    figure.rig = &rig;
    figure.arm = &arm.GetTransform();
    figure.leg = &leg.GetTransform();
    return root;
  });
  return figure;
}

// The pitch a joint shows, from its rotation relative to `rest`.
float PitchOf(const engine::Transform& joint, const engine::Quaternion& rest = engine::IdentityRotation()) {
  const Vector3 forward = engine::Rotate(glm::inverse(rest) * joint.LocalRotation(), engine::kForward);
  return glm::degrees(std::asin(-forward.y));
}

PoseRig::JointMove Turned(int joint, float pitch) {
  PoseRig::JointMove move;
  move.joint = joint;
  move.angles = {pitch, 0.f, 0.f};
  return move;
}

PoseRig::Pose Held(std::string parameter, int joint, float pitch) {
  PoseRig::Pose pose;
  pose.parameter = std::move(parameter);
  pose.moves.push_back(Turned(joint, pitch));
  return pose;
}

class PoseRigTest : public ::testing::Test {
 protected:
  salon_test::TestWorld tw{0.02f};
};

TEST_F(PoseRigTest, FindsTheAnimatorAmongItsDescendantsAtCreation) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig&, int, int) {});
  EXPECT_EQ(figure.rig->animator.Raw(), figure.animator);
}

TEST_F(PoseRigTest, APoseFadesInOverTheBlendTimeNotAtOnce) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int) {
    rig.blendSeconds = 0.2f;
    rig.AddPose(Held("isCarrying", arm, -60.f));
  });
  tw.RunFrames(2);
  EXPECT_NEAR(PitchOf(*figure.arm), 0.f, 1e-3f);

  figure.animator->SetBool("isCarrying", true);
  float last = 0.f;
  int framesMoving = 0;
  for (int frame = 0; frame < 10; ++frame) {
    tw.RunFrames(1);
    const float pitch = PitchOf(*figure.arm);
    EXPECT_LT(pitch, last + 1e-4f) << "frame " << frame << " went back";
    if (pitch < last - 1e-3f) ++framesMoving;
    last = pitch;
  }
  // 0.2 s at 0.02 s a frame: ten frames of movement, the last of them landing on the pose.
  EXPECT_EQ(framesMoving, 10);
  EXPECT_NEAR(last, -60.f, 1e-2f);
  EXPECT_FLOAT_EQ(figure.rig->Weight(0), 1.f);
}

TEST_F(PoseRigTest, APoseOnAtItsFirstFrameShowsWithoutFading) {
  const Figure figure = BuildFigure(
      tw.World(), [](PoseRig& rig, int arm, int) { rig.AddPose(Held("isCarrying", arm, -60.f)); });
  figure.animator->SetBool("isCarrying", true);
  tw.RunFrames(1);
  EXPECT_NEAR(PitchOf(*figure.arm), -60.f, 1e-2f);
}

TEST_F(PoseRigTest, AFadedOutPoseGivesTheJointItsRestValuesBack) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int, int leg) {
    PoseRig::Pose pose = Held("isWalking", leg, 30.f);
    pose.moves[0].offset = {0.f, 0.2f, 0.f};
    rig.AddPose(pose);
  });
  const engine::Quaternion rest = figure.leg->LocalRotation();
  tw.RunFrames(1);
  figure.animator->SetBool("isWalking", true);
  tw.RunSeconds(0.5);
  EXPECT_NEAR(PitchOf(*figure.leg, rest), 30.f, 1e-2f);
  EXPECT_NEAR(figure.leg->LocalPosition().y, 1.0f, 1e-4f);
  figure.animator->SetBool("isWalking", false);
  tw.RunSeconds(0.5);
  EXPECT_TRUE(engine::RotationsMatch(figure.leg->LocalRotation(), rest));
  EXPECT_TRUE(engine::ApproximatelyEqual(figure.leg->LocalPosition(), Vector3(0.1f, 0.8f, 0.f)));
}

TEST_F(PoseRigTest, ALaterPoseLiesOverAnEarlierOneOnlyOnTheJointsItNames) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int leg) {
    PoseRig::Pose walk = Held("isWalking", arm, 20.f);
    walk.moves.push_back(Turned(leg, 25.f));
    rig.AddPose(walk);
    rig.AddPose(Held("isCarrying", arm, -70.f));
  });
  const engine::Quaternion legRest = figure.leg->LocalRotation();
  figure.animator->SetBool("isWalking", true);
  figure.animator->SetBool("isCarrying", true);
  tw.RunFrames(1);
  EXPECT_NEAR(PitchOf(*figure.arm), -70.f, 1e-2f) << "the carry holds the arm";
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), 25.f, 1e-2f) << "the walk keeps the leg";
}

TEST_F(PoseRigTest, AnAlwaysOnPoseShowsWithNoParameterSet) {
  const Figure figure =
      BuildFigure(tw.World(), [](PoseRig& rig, int arm, int) { rig.AddPose(Held("", arm, 15.f)); });
  tw.RunFrames(1);
  EXPECT_NEAR(PitchOf(*figure.arm), 15.f, 1e-2f);
}

TEST_F(PoseRigTest, ACycleSwingsAJointEitherSideAndOppositePhasesMirror) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int leg) {
    PoseRig::Pose walk;
    walk.parameter = "isWalking";
    walk.cyclesPerSecond = 1.f;
    PoseRig::JointMove a;
    a.joint = arm;
    a.swingAngles = {30.f, 0.f, 0.f};
    PoseRig::JointMove b = a;
    b.joint = leg;
    b.phase = 0.5f;
    walk.moves = {a, b};
    rig.AddPose(walk);
  });
  const engine::Quaternion legRest = figure.leg->LocalRotation();
  figure.animator->SetBool("isWalking", true);
  // A quarter of a one-second cycle at 0.02 s a frame.
  tw.RunFrames(12);
  EXPECT_NEAR(PitchOf(*figure.arm), 30.f, 0.1f);
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), -30.f, 0.1f);
  tw.RunFrames(25);
  EXPECT_NEAR(PitchOf(*figure.arm), -30.f, 0.1f);
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), 30.f, 0.1f);
}

struct PaceCase {
  const char* name;
  bool declared;
  float animSpeed;
  float animatorSpeed;
  float expectedPhase;  // after 0.2 s of a 1-cycle-a-second pose
};

void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.name; }

class PoseRigPace : public PoseRigTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PoseRigPace, TheAnimatorsSpeedParameterScalesTheCycle) {
  const PaceCase& c = GetParam();
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int) {
    rig.paceParameter = "anim_speed";
    PoseRig::Pose work = Held("", arm, 0.f);
    work.cyclesPerSecond = 1.f;
    rig.AddPose(work);
  });
  if (c.declared) figure.animator->DeclareFloat("anim_speed", c.animSpeed);
  figure.animator->speed = c.animatorSpeed;
  tw.RunFrames(10);
  EXPECT_NEAR(figure.rig->Phase(0), c.expectedPhase, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, PoseRigPace,
                         ::testing::Values(PaceCase{"Undeclared", false, 0.f, 1.f, 0.2f},
                                           PaceCase{"Normal", true, 1.f, 1.f, 0.2f},
                                           PaceCase{"Double", true, 2.f, 1.f, 0.4f},
                                           PaceCase{"Stopped", true, 0.f, 1.f, 0.f},
                                           PaceCase{"AnimatorAtHalf", true, 2.f, 0.5f, 0.2f},
                                           PaceCase{"WrapsPastOneCycle", true, 6.f, 1.f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoseRigTest, APosesEffectPlaysWhileThePoseIsOnAndStopsAfter) {
  engine::ParticleEffect* bubbles = nullptr;
  const Figure figure = BuildFigure(tw.World(), [&](PoseRig& rig, int arm, int) {
    auto& effect = rig.Object().AddComponent<engine::ParticleEffect>();
    effect.playWhenEnabled = false;
    bubbles = &effect;
    PoseRig::Pose washing = Held("isWalking", arm, 5.f);
    washing.effect = engine::HandleTo(&effect);
    rig.AddPose(washing);
  });
  tw.RunFrames(3);
  EXPECT_FALSE(bubbles->IsPlaying());
  figure.animator->SetBool("isWalking", true);
  tw.RunFrames(1);
  EXPECT_TRUE(bubbles->IsPlaying());
  figure.animator->SetBool("isWalking", false);
  tw.RunFrames(1);
  EXPECT_FALSE(bubbles->IsPlaying());
}

TEST_F(PoseRigTest, ADestroyedJointIsLeftOutAndTheOthersGoOn) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int leg) {
    PoseRig::Pose pose = Held("", arm, 10.f);
    pose.moves.push_back(Turned(leg, 20.f));
    rig.AddPose(pose);
  });
  const engine::Quaternion legRest = figure.leg->LocalRotation();
  tw->Destroy(figure.arm->Object());
  tw.RunFrames(3);
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), 20.f, 1e-2f);
}

}  // namespace
