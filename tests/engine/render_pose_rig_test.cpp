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
  // Plain pointers into the world, which holds the objects. After a test destroys a joint's
  // object, that joint's pointer must not be used again.
  engine::SceneObject* root = nullptr;
  engine::Animator* animator = nullptr;
  PoseRig* rig = nullptr;
  engine::Transform* arm = nullptr;
  engine::Transform* leg = nullptr;
};

// Builds the figure inside the world's CreateCopy call and takes the pointers from the references
// at hand there. The poses callback runs after both joints are added because a move names its
// joint by the index AddJoint returned. The animator starts with isWalking and isCarrying
// declared; a test that needs another parameter declares or sets it itself.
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
    // The leg rests at a 10 degree yaw, so its rest rotation differs from the identity, and tests
    // read it before the first frame to compare against.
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
  // Multiplying by the inverse of the rest rotation leaves just what the pose added. A positive
  // pitch tips forward downwards, hence the minus sign: 30 degrees gives forward.y = -0.5, and
  // asin(0.5) is 30 again. The arcsine covers -90 to 90 degrees, so a test pitch must stay within
  // that.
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
  // Gets the pose's first frame over while its bool is off. A pose that is already on in that
  // frame shows at full weight at once, and there would be no fade to measure.
  tw.RunFrames(2);
  EXPECT_NEAR(PitchOf(*figure.arm), 0.f, 1e-3f);

  figure.animator->SetBool("isCarrying", true);
  float last = 0.f;
  int framesMoving = 0;
  for (int frame = 0; frame < 10; ++frame) {
    tw.RunFrames(1);
    const float pitch = PitchOf(*figure.arm);
    // Going from 0 to -60, each pitch must be no higher than the last. Rounding of 1e-4 is
    // tolerated, but it takes a drop of more than 1e-3 to count as a frame of movement.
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
  // Set before any frame has run, so the rig first sees the pose already on and gives it full
  // weight without a fade.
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
  // Half a second has to cover a fade at the default blend time. The offset adds to the rest
  // position, so the height goes from 0.8 to 1.0, and back when the pose fades out.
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
  // Both bools are on at the first frame, so one frame shows both poses in full. On the arm the
  // later pose wins outright: -70, not the sum 20 - 70 = -50.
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
    // The leg takes over the arm's swing and differs in joint and phase alone: half a cycle apart,
    // one joint is at its highest pitch while the other is at its lowest.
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
  // Twelve frames are 0.24 s, just short of the quarter where the swing peaks, hence the tolerance
  // of 0.1 degree. Another 25 frames are half a cycle, which swaps the signs.
  EXPECT_NEAR(PitchOf(*figure.arm), 30.f, 0.1f);
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), -30.f, 0.1f);
  tw.RunFrames(25);
  EXPECT_NEAR(PitchOf(*figure.arm), -30.f, 0.1f);
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), 30.f, 0.1f);
}

// One row for the pace test. The expected phase is 0.2 s times the two speeds, kept below 1 by
// wrapping; an undeclared parameter counts as 1, so animSpeed is ignored in that row.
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

// AnimatorAtHalf gives 0.2 x 2 x 0.5 = 0.2. WrapsPastOneCycle gives 0.2 x 6 = 1.2, which wraps to
// 0.2.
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
  // One frame is all the effect gets to follow the bool, when starting and again when stopping, so
  // it may not wait out a longer fade.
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
  // The pose still has a move for the arm. The rig has to pass over the missing joint in each
  // frame from here on and still turn the leg.
  tw->Destroy(figure.arm->Object());
  tw.RunFrames(3);
  EXPECT_NEAR(PitchOf(*figure.leg, legRest), 20.f, 1e-2f);
}

// Two figures alike in every way, driven alike, except that the twin's joints are knocked out of
// place before every frame and its animator gains a name every frame: the twin is rebuilt from
// nothing each frame, and whatever the rig carries over from frame to frame must not show.
TEST_F(PoseRigTest, AJointsPoseIsTheSameAsOneBuiltAfreshEveryFrame) {
  const auto poses = [](PoseRig& rig, int arm, int leg) {
    // A fade lasts 0.1 s, or five frames, so the run of 3 frames after isCarrying comes on leaves
    // its fade unfinished when isWalking goes off.
    rig.blendSeconds = 0.1f;
    PoseRig::Pose stand = Held("", leg, 4.f);
    stand.moves[0].offset = {0.f, 0.01f, 0.f};
    rig.AddPose(stand);
    PoseRig::Pose walk;
    walk.parameter = "isWalking";
    walk.cyclesPerSecond = 1.3f;
    PoseRig::JointMove swingArm;
    swingArm.joint = arm;
    swingArm.swingAngles = {25.f, 0.f, 5.f};
    swingArm.swingOffset = {0.f, 0.02f, 0.f};
    PoseRig::JointMove swingLeg = swingArm;
    swingLeg.joint = leg;
    swingLeg.phase = 0.5f;
    swingLeg.beats = 2.f;
    swingLeg.turnAngles = {0.f, 30.f, 0.f};
    walk.moves = {swingArm, swingLeg};
    rig.AddPose(walk);
    PoseRig::Pose carry = Held("isCarrying", arm, -60.f);
    carry.moves[0].angles.z = 12.f;
    rig.AddPose(carry);
  };
  const Figure steady = BuildFigure(tw.World(), poses);
  const Figure twin = BuildFigure(tw.World(), poses);

  int frame = 0;
  const auto run = [&](int frames, bool withLeg) {
    for (int n = 0; n < frames; ++n, ++frame) {
      twin.arm->SetLocalPosition({9.f, 9.f, 9.f});
      twin.arm->SetLocalEulerAngles({40.f, 50.f, 60.f});
      if (withLeg) {
        twin.leg->SetLocalPosition({-9.f, 9.f, 9.f});
        twin.leg->SetLocalEulerAngles({10.f, 20.f, 30.f});
      }
      twin.animator->DeclareBool("frame" + std::to_string(frame));
      tw.RunFrames(1);
      const auto same = [&](const engine::Transform& a, const engine::Transform& b, const char* joint) {
        // Compared with exact equality, component by component: the steady figure must match the
        // rebuilt one without any tolerance, so rounding built up over the frames would fail.
        for (int i = 0; i < 3; ++i) {
          EXPECT_EQ(a.LocalPosition()[i], b.LocalPosition()[i]) << joint << " frame " << frame;
        }
        for (int i = 0; i < 4; ++i) {
          EXPECT_EQ(a.LocalRotation()[i], b.LocalRotation()[i]) << joint << " frame " << frame;
        }
      };
      same(*steady.arm, *twin.arm, "arm");
      if (withLeg) same(*steady.leg, *twin.leg, "leg");
    }
  };
  const auto set = [&](const char* name, bool on) {
    steady.animator->SetBool(name, on);
    twin.animator->SetBool(name, on);
  };

  run(3, true);
  set("isWalking", true);
  run(12, true);
  set("isCarrying", true);
  run(3, true);
  set("isWalking", false);
  run(10, true);
  set("isCarrying", false);
  set("isWalking", true);
  run(8, true);
  // Both legs go, so the figures stay alike. From here run is called with false, which keeps it
  // from touching either leg pointer.
  tw->Destroy(steady.leg->Object());
  tw->Destroy(twin.leg->Object());
  set("isCarrying", true);
  run(10, false);
  set("isWalking", false);
  set("isCarrying", false);
  run(8, false);
}

// A pose held still shows exactly the rotation its angles make on top of the rest rotation, and
// the rest rotation once it has faded out, however the poses came and went before.
TEST_F(PoseRigTest, AHeldPoseShowsExactlyTheRotationOfItsAngles) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int leg) {
    rig.blendSeconds = 0.1f;
    PoseRig::Pose carry = Held("isCarrying", arm, -60.f);
    carry.moves[0].angles.z = 15.f;
    carry.moves[0].offset = {0.f, 0.f, 0.1f};
    rig.AddPose(carry);
    rig.AddPose(Held("isWalking", leg, 30.f));
  });
  const engine::Quaternion armRest = figure.arm->LocalRotation();
  const engine::Quaternion legRest = figure.leg->LocalRotation();
  const Vector3 armAt = figure.arm->LocalPosition();
  const auto shows = [](const engine::Transform& joint, const engine::Quaternion& rest, Vector3 angles) {
    // The move multiplies on the right of the rest rotation, so it turns the joint within its rest
    // frame. The comparison is exact, so this expression has to produce the same floats as the
    // rig, normalising included.
    const engine::Quaternion expected = glm::normalize(rest * engine::RotationFromEuler(angles));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(joint.LocalRotation()[i], expected[i]) << i;
  };
  // The second round starts from joints that have already moved and faded back, so anything left
  // behind by the first would show.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    figure.animator->SetBool("isCarrying", true);
    tw.RunFrames(8);
    shows(*figure.arm, armRest, {-60.f, 0.f, 15.f});
    EXPECT_EQ(figure.arm->LocalPosition(), armAt + Vector3(0.f, 0.f, 0.1f));
    figure.animator->SetBool("isCarrying", false);
    figure.animator->SetBool("isWalking", true);
    // Three of the five fade frames pass, then the arm is turned from outside. Five more frames
    // end both fades, and the arm must be back at its rest rotation despite the knock.
    tw.RunFrames(3);
    figure.arm->SetLocalEulerAngles({1.f, 2.f, 3.f});
    tw.RunFrames(5);
    shows(*figure.arm, armRest, {0.f, 0.f, 0.f});
    shows(*figure.leg, legRest, {30.f, 0.f, 0.f});
    EXPECT_EQ(figure.arm->LocalPosition(), armAt);
    figure.animator->SetBool("isWalking", false);
    tw.RunFrames(8);
    shows(*figure.leg, legRest, {0.f, 0.f, 0.f});
  }
}

// The rig finds its parameters by name once, yet follows names the animator gains later, names
// declared again with another kind, another animator put in its place and a new pace name.
TEST_F(PoseRigTest, ThePosesFollowTheAnimatorsNamesAsTheyComeAndChange) {
  const Figure figure = BuildFigure(tw.World(), [](PoseRig& rig, int arm, int leg) {
    rig.AddPose(Held("isKneeling", arm, 20.f));
    rig.AddPose(Held("isWalking", leg, 30.f));
    // Pose 2 serves for its phase. It also names the arm, and as a later pose it lies over the
    // kneeling one there, so the checks below read weights and not joint angles.
    PoseRig::Pose work = Held("", arm, 0.f);
    work.cyclesPerSecond = 1.f;
    rig.AddPose(work);
  });
  PoseRig& rig = *figure.rig;
  tw.RunFrames(2);
  EXPECT_EQ(rig.Weight(0), 0.f);

  // Never declared: setting it records it, and the pose comes on.
  figure.animator->SetBool("isKneeling", true);
  // 20 frames are 0.4 s, long enough for the default fade to finish in either direction, so the
  // weights can be compared with exactly 0 and 1.
  tw.RunFrames(20);
  EXPECT_EQ(rig.Weight(0), 1.f);

  figure.animator->SetBool("isWalking", true);
  tw.RunFrames(20);
  EXPECT_EQ(rig.Weight(1), 1.f);
  // The same name as a float reads as false.
  figure.animator->DeclareFloat("isWalking", 1.f);
  tw.RunFrames(20);
  EXPECT_EQ(rig.Weight(1), 0.f);

  // Another animator with as many names.
  auto& other = figure.root->AddComponent<engine::Animator>();
  // The new animator gets the same names, all as bools, with isWalking alone true. This reverses
  // both weights, and a rig that compared just the number of names would miss the exchange.
  for (const auto& [name, parameter] : figure.animator->Parameters()) {
    other.DeclareBool(name, name == "isWalking");
  }
  rig.animator = engine::HandleTo(&other);
  tw.RunFrames(20);
  EXPECT_EQ(rig.Weight(0), 0.f);
  EXPECT_EQ(rig.Weight(1), 1.f);

  // A pace named after the poses started, then declared, then renamed.
  const float before = rig.Phase(2);
  // While the name is undeclared the cycle runs at its plain rate, so 5 frames add 0.1. Once
  // declared at 0, it stands still; renamed to a parameter at 2, it gains 0.2 in 5 frames, for 0.3
  // in all.
  rig.paceParameter = "anim_speed";
  tw.RunFrames(5);
  EXPECT_NEAR(rig.Phase(2), std::fmod(before + 0.1f, 1.f), 1e-4f);
  other.DeclareFloat("anim_speed", 0.f);
  tw.RunFrames(5);
  EXPECT_NEAR(rig.Phase(2), std::fmod(before + 0.1f, 1.f), 1e-4f);
  other.DeclareFloat("work_speed", 2.f);
  rig.paceParameter = "work_speed";
  tw.RunFrames(5);
  EXPECT_NEAR(rig.Phase(2), std::fmod(before + 0.3f, 1.f), 1e-4f);
}

}  // namespace
