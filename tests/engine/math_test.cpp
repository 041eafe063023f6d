/*
 * Tests the rotation, look, interpolation and damping functions of the engine's math header with
 * GoogleTest. Small helpers compare two values within a tolerance and return an assertion result
 * that prints both, so a failing loop or table row shows what went wrong. Two parameterised suites
 * run tables of named cases, while the other tests call the functions directly. Rotations are
 * mostly compared by the angle between them, because a quaternion and its negation mean the same
 * turn. The damping tests pass a velocity by reference, and that variable has to live on from one
 * call to the next.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Text(const Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// The Euler angles come from EulerFromRotation, which is itself under test here, so the raw
// components are printed beside them.
std::string Text(const Quaternion& q) {
  std::ostringstream out;
  out << "euler " << Text(EulerFromRotation(q)) << " [w " << q.w << " x " << q.x << " y " << q.y << " z "
      << q.z << "]";
  return out.str();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  // The tolerance is an absolute distance, not a share of the length, so the default suits vectors
  // of about unit size. A NaN component makes the comparison false and so counts as a failure.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not near " << Text(expected);
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float toleranceDegrees = 0.01f) {
  // The angle is in degrees. Comparing components instead would reject -q as a match for q.
  float angle = AngleBetween(actual, expected);
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Text(actual) << " is " << angle << " degrees from " << Text(expected);
}

// Angles as an editor shows them, so that 360 and 0 compare equal.
::testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected,
                                      float tolerance = 0.01f) {
  // Index 0 is pitch, 1 is yaw and 2 is roll, matching x, y and z of the vector.
  for (int i = 0; i < 3; ++i) {
    float gap = std::fabs(WrapDegrees(actual[i]) - WrapDegrees(expected[i]));
    // The gap is also measured the other way round the circle. For 359.995 against 0 the plain gap
    // is 359.995, but 360 minus that is about 0.005, which is within tolerance.
    if (std::min(gap, 360.f - gap) > tolerance) {
      return ::testing::AssertionFailure() << Text(actual) << " are not the angles " << Text(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

// Rotating input by euler (pitch, yaw and roll in degrees) must give expected. The name becomes
// part of the test's name, so it has to be unique within the table and made of letters and digits.
struct EulerCase {
  const char* name;
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const EulerCase& c, std::ostream* out) { *out << c.name; }

class EulerAxisTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAxisTest, TurnsBasisVectorAsDocumented) {
  const EulerCase& c = GetParam();
  // Sines and cosines of right angles are not exact in float, so the result is compared with a
  // tolerance and not with ==.
  EXPECT_TRUE(Near(Rotate(RotationFromEuler(c.euler), c.input), c.expected));
}

// For the last row of the table below: pitch -70 lifts forward from (0, 0, 1) to about (0, 0.940,
// 0.342), then yaw -90 swings the remaining z part to the left, giving (-0.342, 0.940, 0).
const float kCos70 = std::cos(glm::radians(70.f));
const float kSin70 = std::sin(glm::radians(70.f));

// Positive yaw turns right, positive pitch tips forward down and positive roll lifts the right
// side. The order is roll, pitch, yaw. In PitchBeforeYaw, pitch leaves right alone and yaw then
// takes it to back; yaw first would take it to back and pitch would then carry it on to up.
INSTANTIATE_TEST_SUITE_P(
    Math, EulerAxisTest,
    ::testing::Values(EulerCase{"YawRightTurnsForwardToRight", {0, 90, 0}, kForward, kRight},
                      EulerCase{"YawRightTurnsRightToBack", {0, 90, 0}, kRight, kBack},
                      EulerCase{"YawLeftTurnsForwardToLeft", {0, -90, 0}, kForward, kLeft},
                      EulerCase{"YawHalfTurnFacesBack", {0, 180, 0}, kForward, kBack},
                      EulerCase{"YawLeavesUp", {0, 123, 0}, kUp, kUp},
                      EulerCase{"PitchDownTurnsForwardDown", {90, 0, 0}, kForward, kDown},
                      EulerCase{"PitchDownTurnsUpForward", {90, 0, 0}, kUp, kForward},
                      EulerCase{"PitchUpTurnsForwardUp", {-90, 0, 0}, kForward, kUp},
                      EulerCase{"PitchLeavesRight", {37, 0, 0}, kRight, kRight},
                      EulerCase{"RollTurnsRightUp", {0, 0, 90}, kRight, kUp},
                      EulerCase{"RollTurnsUpLeft", {0, 0, 90}, kUp, kLeft},
                      EulerCase{"RollLeavesForward", {0, 0, 55}, kForward, kForward},
                      // Mixed angles tell the order apart: each would land elsewhere with another order.
                      EulerCase{"PitchBeforeYaw", {90, 90, 0}, kRight, kBack},
                      EulerCase{"RollBeforeYaw", {0, 90, 90}, kRight, kUp},
                      EulerCase{"RollBeforePitch", {90, 0, 90}, kRight, kForward},
                      EulerCase{"WasherTipIntoTub", {-70, -90, 0}, kForward, {-kCos70, kSin70, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathEuler, MatchesYawTimesPitchTimesRoll) {
  // Three different non-zero angles, so that swapped axes or a changed order give another
  // rotation.
  Vector3 euler{25, -140, 70};
  // A quaternion product acts on a vector from right to left, so this rolls first, then pitches,
  // then yaws.
  Quaternion composed = RotationAboutAxis(kUp, euler.y) * RotationAboutAxis(kRight, euler.x) *
                        RotationAboutAxis(kForward, euler.z);
  EXPECT_TRUE(SameRotation(RotationFromEuler(euler), composed, 1e-3f));
}

// Angles of exactly 0 are left out of the product, which must still come out as the whole one.
TEST(MathEuler, AnglesOfZeroGiveTheWholeProduct) {
  // Three values for each of three angles give 27 combinations, which cover every choice of angles
  // being zero, from none to all three.
  const float values[] = {0.f, 37.f, -120.f};
  for (float pitch : values) {
    for (float yaw : values) {
      for (float roll : values) {
        // Built from glm calls alone, so the expected value does not depend on RotationAboutAxis.
        const Quaternion whole = glm::normalize(glm::angleAxis(glm::radians(yaw), kUp) *
                                                glm::angleAxis(glm::radians(pitch), kRight) *
                                                glm::angleAxis(glm::radians(roll), kForward));
        const Quaternion q = RotationFromEuler({pitch, yaw, roll});
        // Components are compared here, not the angle, so the sign has to agree too: -q would pass
        // SameRotation but fails this loop.
        for (int i = 0; i < 4; ++i) {
          EXPECT_FLOAT_EQ(q[i], whole[i]) << pitch << ", " << yaw << ", " << roll << " [" << i << "]";
        }
      }
    }
  }
}

struct ReadBackCase {
  const char* name;
  Quaternion rotation;
  Vector3 expected;
};

TEST(MathEuler, ReadsBackInEditorRange) {
  // Expected angles are already in the range from 0 up to 360, so a yaw of -90 reads 270. Straight
  // up or down, yaw and roll turn about the same line and many pairs fit; the last two rows expect
  // the whole turn in yaw and a roll of 0.
  const std::vector<ReadBackCase> cases = {
      {"identity", IdentityRotation(), {0, 0, 0}},
      {"yaw left", RotationAboutAxis(kUp, -90), {0, 270, 0}},
      {"yaw half turn", RotationAboutAxis(kUp, 180), {0, 180, 0}},
      {"pitch up", RotationAboutAxis(kRight, -30), {330, 0, 0}},
      {"roll", RotationAboutAxis(kForward, -10), {0, 0, 350}},
      {"negated quaternion", -RotationFromEuler({10, 20, 30}), {10, 20, 30}},
      {"straight down", RotationFromEuler({90, 30, 0}), {90, 30, 0}},
      {"straight up", RotationFromEuler({-90, 200, 0}), {270, 200, 0}},
  };
  for (const ReadBackCase& c : cases) {
    Vector3 euler = EulerFromRotation(c.rotation);
    EXPECT_TRUE(SameAngles(euler, c.expected)) << c.name;
    // SameAngles wraps both sides and would accept -90 for 270, so the range needs its own check.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(euler[i], 0.f) << c.name;
      EXPECT_LT(euler[i], 360.f) << c.name;
    }
  }
  // Negative zero equals 0 and passes the checks above, yet would print as -0, so the sign bit is
  // tested directly.
  Vector3 identity = EulerFromRotation(IdentityRotation());
  EXPECT_FALSE(std::signbit(identity.x) || std::signbit(identity.y) || std::signbit(identity.z));
}

TEST(MathEuler, RoundTripKeepsAnglesAndRotation) {
  // Pitch stays within a quarter turn of level, without reaching it. There the angles of a
  // rotation are unique apart from full turns, so they can be compared with the input.
  const float pitches[] = {-89.5f, -60, -5, 0, 0.25f, 45, 89.5f};
  // Several turns lie outside the range that is read back: 725 has to come back as 5 and -179 as
  // 181.
  const float turns[] = {-179, -90, -0.5f, 0, 33, 90, 180, 270, 359.5f, 725};
  for (float pitch : pitches) {
    for (float yaw : turns) {
      for (float roll : turns) {
        Vector3 euler{pitch, yaw, roll};
        Quaternion rotation = RotationFromEuler(euler);
        Vector3 back = EulerFromRotation(rotation);
        // Near a pitch of 89.5 yaw and roll act about nearly the same axis, so small rounding
        // errors grow in the angles. The tolerance is twice the default for that reason.
        EXPECT_TRUE(SameAngles(back, euler, 0.02f)) << "from " << Text(euler);
        EXPECT_TRUE(SameRotation(RotationFromEuler(back), rotation)) << "from " << Text(euler);
      }
    }
  }
}

// Only the rebuilt rotation is compared, not the angles. For example pitch 100 with no yaw or roll
// is the same rotation as pitch 80, yaw 180, roll 180.
TEST(MathEuler, ReadBackOfAnyRotationRebuildsIt) {
  // Pitches beyond a quarter turn, and straight up or down, come back as other angles of the same
  // rotation.
  const float angles[] = {-270, -135, -90, -89.999f, 0, 90, 90.001f, 100, 180, 250, 270, 300};
  for (float pitch : angles) {
    for (float yaw : angles) {
      for (float roll : angles) {
        Quaternion rotation = RotationFromEuler({pitch, yaw, roll});
        Vector3 back = EulerFromRotation(rotation);
        // Pitch reads as 0 to 90 when looking down and 270 to 360 when looking up, never as tipped
        // over backwards.
        EXPECT_TRUE(back.x <= 90.f || back.x >= 270.f) << Text(back);
        EXPECT_TRUE(SameRotation(RotationFromEuler(back), rotation))
            << "from " << Text(Vector3{pitch, yaw, roll}) << " read " << Text(back);
      }
    }
  }
}

TEST(MathEuler, AxesOfARotation) {
  Quaternion turnedRight = RotationFromEuler({0, 90, 0});
  EXPECT_TRUE(Near(ForwardOf(turnedRight), kRight));
  EXPECT_TRUE(Near(RightOf(turnedRight), kBack));
  EXPECT_TRUE(Near(UpOf(turnedRight), kUp));
  Quaternion lookingDown = RotationFromEuler({90, 0, 0});
  EXPECT_TRUE(Near(ForwardOf(lookingDown), kDown));
  EXPECT_TRUE(Near(UpOf(lookingDown), kForward));
  EXPECT_TRUE(Near(Rotate(IdentityRotation(), {1, 2, 3}), {1, 2, 3}));
  // A zero axis gives no direction to turn about, so the 45 degrees are ignored. The next check
  // shows that the length of an axis does not scale the turn.
  EXPECT_TRUE(SameRotation(RotationAboutAxis(kZero3, 45), IdentityRotation()));
  EXPECT_TRUE(SameRotation(RotationAboutAxis({0, 5, 0}, 90), RotationFromEuler({0, 90, 0})));
}

// direction and up may have any length, including zero. The two expected vectors are unit length
// because they are compared with axes of the resulting rotation.
struct LookCase {
  const char* name;
  Vector3 direction;
  Vector3 up;
  Vector3 expectedForward;
  Vector3 expectedUp;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class LookAlongTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAlongTest, ForwardFollowsDirectionAndUpFollowsHint) {
  const LookCase& c = GetParam();
  Quaternion rotation = RotationLookingAlong(c.direction, c.up);
  // A length of 1 also rules out NaN, which a zero direction or a hint parallel to the direction
  // could cause through a division by zero.
  EXPECT_NEAR(glm::length(rotation), 1.f, 1e-5f);
  EXPECT_TRUE(Near(ForwardOf(rotation), c.expectedForward));
  EXPECT_TRUE(Near(UpOf(rotation), c.expectedUp));
  // Right-handedness would show as right = forward x up.
  EXPECT_TRUE(Near(RightOf(rotation), glm::cross(UpOf(rotation), ForwardOf(rotation))));
}

// About 0.7071, the size of both parts of a unit vector at 45 degrees between two axes.
const float kHalfRoot2 = std::sqrt(0.5f);

// The up hint counts only by its part square to the direction. For TiltedDirection, (0, 1, 0)
// minus its part along (0.7071, 0.7071, 0) leaves (-0.5, 0.5, 0), which normalises to the expected
// up. When nothing is left, as in StraightUp, the shortest turn from forward is taken: a quarter
// turn that carries up to back.
INSTANTIATE_TEST_SUITE_P(
    Math, LookAlongTest,
    ::testing::Values(
        LookCase{"Forward", kForward, kUp, kForward, kUp}, LookCase{"Right", {3, 0, 0}, kUp, kRight, kUp},
        LookCase{"Back", kBack, kUp, kBack, kUp},
        LookCase{"UpHintNeedNotBeUnitOrSquare", {0, 0, 2}, {0, 3, 3}, kForward, kUp},
        LookCase{
            "TiltedDirection", {1, 1, 0}, kUp, {kHalfRoot2, kHalfRoot2, 0}, {-kHalfRoot2, kHalfRoot2, 0}},
        LookCase{"SidewaysHintRolls", kForward, kRight, kForward, kRight},
        LookCase{"UpsideDownHint", kForward, kDown, kForward, kDown},
        LookCase{"ZeroDirectionIsIdentity", kZero3, kUp, kForward, kUp},
        LookCase{"StraightUpTurnsShortestWay", {0, 4, 0}, kUp, kUp, kBack},
        LookCase{"StraightDownTurnsShortestWay", {0, -1, 0}, kUp, kDown, kForward},
        LookCase{"ZeroHintTurnsShortestWay", kRight, kZero3, kRight, kUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathLook, HorizontalDirectionsGiveTheYaw) {
  // Forward at yaw a is (sin a, 0, cos a), so (-1, 0, 0) is 270 degrees, and right and back in
  // equal parts is 135.
  EXPECT_TRUE(SameAngles(EulerFromRotation(RotationLookingAlong({-1, 0, 0})), {0, 270, 0}));
  EXPECT_TRUE(SameAngles(EulerFromRotation(RotationLookingAlong({1, 0, -1})), {0, 135, 0}));
}

TEST(MathLook, AtAPointFromAPosition) {
  Vector3 from{1, 2, 3};
  // The direction is the point minus the position: (1, 2, 5) - (1, 2, 3) is (0, 0, 2), straight
  // forward. A point equal to the position gives a zero direction and so the identity.
  EXPECT_TRUE(SameRotation(RotationLookingAt(from, {1, 2, 5}), IdentityRotation()));
  EXPECT_TRUE(Near(ForwardOf(RotationLookingAt(from, {4, 2, 3})), kRight));
  EXPECT_TRUE(SameRotation(RotationLookingAt(from, from), IdentityRotation()));
}

TEST(MathLook, FacingAwayFromACameraStaysParallelToItsView) {
  Quaternion camera = RotationFromEuler({30, 200, 10});
  // The camera has a roll of 10 degrees, so its own up is passed as the hint; with the world's up
  // the billboard would not share that roll.
  Quaternion billboard = RotationLookingAlong(Rotate(camera, kBack), Rotate(camera, kUp));
  EXPECT_TRUE(Near(ForwardOf(billboard), -ForwardOf(camera)));
  EXPECT_TRUE(Near(UpOf(billboard), UpOf(camera)));
}

TEST(MathInterpolate, NumbersAndVectorsClampOrNot) {
  EXPECT_FLOAT_EQ(Interpolate(2.f, 6.f, 0.25f), 3.f);
  EXPECT_FLOAT_EQ(Interpolate(2.f, 6.f, 1.5f), 6.f);
  EXPECT_FLOAT_EQ(Interpolate(2.f, 6.f, -1.f), 2.f);
  // Unclamped factors carry on along the line: 2 + 4 * 1.5 is 8 and 2 + 4 * -1 is -2, where the
  // clamped form stops at 6 and 2.
  EXPECT_FLOAT_EQ(InterpolateUnclamped(2.f, 6.f, 1.5f), 8.f);
  EXPECT_FLOAT_EQ(InterpolateUnclamped(2.f, 6.f, -1.f), -2.f);
  EXPECT_TRUE(Near(Interpolate(Vector3{0, 0, 0}, Vector3{2, 4, -8}, 0.5f), {1, 2, -4}));
  EXPECT_TRUE(Near(Interpolate(Vector3{0, 0, 0}, Vector3{2, 4, -8}, 3.f), {2, 4, -8}));
  EXPECT_TRUE(Near(InterpolateUnclamped(Vector3{0, 0, 0}, Vector3{2, 4, -8}, 2.f), {4, 8, -16}));
  Vector2 flat = Interpolate(Vector2{1, 1}, Vector2{3, 5}, -2.f);
  EXPECT_FLOAT_EQ(flat.x, 1.f);
  EXPECT_FLOAT_EQ(flat.y, 1.f);
  flat = InterpolateUnclamped(Vector2{1, 1}, Vector2{3, 5}, 0.5f);
  EXPECT_FLOAT_EQ(flat.x, 2.f);
  EXPECT_FLOAT_EQ(flat.y, 3.f);
  EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.f);
  EXPECT_FLOAT_EQ(Clamp01(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Clamp01(7.f), 1.f);
}

TEST(MathInterpolate, SphericalVectorTurnsDirectionAndBlendsLength) {
  // The length goes evenly from 2 to 4, so it is 3 halfway, and the direction is at 45 degrees. A
  // straight blend would give (1, 0, 2), with a length of only about 2.24.
  Vector3 midway = InterpolateSpherical({2, 0, 0}, {0, 0, 4}, 0.5f);
  EXPECT_NEAR(glm::length(midway), 3.f, 1e-5f);
  EXPECT_TRUE(Near(midway, Vector3{1, 0, 1} * 3.f * kHalfRoot2));
  EXPECT_NEAR(AngleBetween(InterpolateSpherical({2, 0, 0}, {0, 0, 4}, 0.25f), kRight), 22.5f, 1e-3f);
}

TEST(MathInterpolate, SphericalVectorEdgeCases) {
  // One frame at 60 per second with factor 1 closes 1/60 of the turn.
  EXPECT_NEAR(AngleBetween(InterpolateSpherical(kRight, kForward, 1.f / 60.f), kRight), 1.5f, 1e-3f);
  EXPECT_TRUE(Near(InterpolateSpherical(kRight, kForward, 1.7f), kForward));
  EXPECT_TRUE(Near(InterpolateSpherical(kRight, kForward, -1.f), kRight));
  // The facing starts as the zero vector.
  EXPECT_TRUE(Near(InterpolateSpherical(kZero3, {0, 0, 2}, 0.25f), {0, 0, 0.5f}));
  // A zero vector has no direction, so the other one's is kept and only the length changes: from 2
  // to 0, a quarter of the way leaves 1.5.
  EXPECT_TRUE(Near(InterpolateSpherical({0, 0, 2}, kZero3, 0.25f), {0, 0, 1.5f}));
  EXPECT_TRUE(Near(InterpolateSpherical({0, 0, 1}, {0, 0, 3}, 0.5f), {0, 0, 2}));
  // Opposite horizontal directions turn horizontally and keep their length.
  Vector3 halfTurn = InterpolateSpherical({2, 0, 0}, {-2, 0, 0}, 0.5f);
  // Height 0 and 90 degrees from the start pin the turn to the horizontal plane, but either side
  // may be taken.
  EXPECT_NEAR(halfTurn.y, 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(halfTurn), 2.f, 1e-5f);
  EXPECT_NEAR(AngleBetween(halfTurn, kRight), 90.f, 1e-3f);
  // Between straight up and straight down no horizontal direction is preferred, so the test fixes
  // just the length and the zero height.
  Vector3 overTheTop = InterpolateSpherical(kUp, kDown, 0.5f);
  EXPECT_NEAR(glm::length(overTheTop), 1.f, 1e-5f);
  EXPECT_NEAR(overTheTop.y, 0.f, 1e-5f);
}

TEST(MathInterpolate, SphericalRotationMidpointAndRate) {
  Quaternion from = IdentityRotation();
  Quaternion to = RotationFromEuler({0, 90, 0});
  EXPECT_TRUE(SameRotation(InterpolateSpherical(from, to, 0.5f), RotationFromEuler({0, 45, 0})));
  EXPECT_NEAR(AngleBetween(from, InterpolateSpherical(from, to, 0.2f)), 18.f, 1e-2f);
  Quaternion tilted = RotationFromEuler({100, 180, 250});
  Quaternion mid = InterpolateSpherical(from, tilted, 0.5f);
  float whole = AngleBetween(from, tilted);
  // Both halves are measured, since a rotation could be half the angle from one end and still lie
  // off the direct arc.
  EXPECT_NEAR(AngleBetween(from, mid), whole / 2.f, 1e-2f);
  EXPECT_NEAR(AngleBetween(mid, tilted), whole / 2.f, 1e-2f);
}

TEST(MathInterpolate, RotationsGoTheShortWayAndClamp) {
  Quaternion yaw10 = RotationFromEuler({0, 10, 0});
  Quaternion yaw350 = RotationFromEuler({0, 350, 0});
  Quaternion yaw90 = RotationFromEuler({0, 90, 0});
  using Blend = Quaternion (*)(const Quaternion&, const Quaternion&, float);
  // The function pointer type picks the quaternion overload of each name; the bare names would be
  // ambiguous because they also have vector overloads.
  const std::vector<std::pair<const char*, Blend>> blends = {{"linear", &Interpolate},
                                                             {"spherical", &InterpolateSpherical}};
  for (const auto& [name, blend] : blends) {
    // From 10 to 350 the short way is 20 degrees through 0. Averaging the angles the long way
    // would face 180.
    EXPECT_TRUE(SameRotation(blend(yaw10, yaw350, 0.5f), IdentityRotation())) << name;
    // -q is the same rotation as q, written the long way round.
    EXPECT_TRUE(SameRotation(blend(IdentityRotation(), -yaw90, 0.5f), RotationFromEuler({0, 45, 0}))) << name;
    EXPECT_TRUE(SameRotation(blend(yaw10, yaw90, 2.f), yaw90)) << name;
    EXPECT_TRUE(SameRotation(blend(yaw10, yaw90, -1.f), yaw10)) << name;
    EXPECT_TRUE(SameRotation(blend(yaw90, yaw90, 0.5f), yaw90)) << name;
    // A weighted sum of two different unit quaternions is shorter than 1, so the linear blend has
    // to be normalised to pass.
    EXPECT_NEAR(glm::length(blend(yaw10, RotationFromEuler({80, 20, 170}), 0.3f)), 1.f, 1e-5f) << name;
  }
}

TEST(MathInterpolate, StepTowardsLandsExactly) {
  EXPECT_FLOAT_EQ(StepTowards(0.f, 10.f, 3.f), 3.f);
  // A full step would reach 12, so the result stops at the target.
  EXPECT_FLOAT_EQ(StepTowards(9.f, 10.f, 3.f), 10.f);
  EXPECT_FLOAT_EQ(StepTowards(0.f, -10.f, 3.f), -3.f);
  EXPECT_FLOAT_EQ(StepTowards(4.f, 4.f, 0.f), 4.f);
  // The step limits the distance moved, not each component: the way is 5 long, so 1 unit covers a
  // fifth of it.
  EXPECT_TRUE(Near(StepTowards(kZero3, {3, 4, 0}, 1.f), {0.6f, 0.8f, 0}));
  // The target is about 3.74 away, within the step, and must be returned exactly; a caller may
  // then test for arrival with ==.
  EXPECT_EQ(StepTowards(Vector3{1, 1, 1}, Vector3{3, 4, 0}, 10.f), (Vector3{3, 4, 0}));
  Quaternion yaw90 = RotationFromEuler({0, 90, 0});
  // For rotations the step is in degrees.
  EXPECT_TRUE(SameRotation(StepTowards(IdentityRotation(), yaw90, 30.f), RotationFromEuler({0, 30, 0})));
  EXPECT_TRUE(SameRotation(StepTowards(IdentityRotation(), yaw90, 100.f), yaw90));
}

// For a turn of 0.05 degrees the cosine of the half angle is about 1 - 1e-7, close to the last bit
// of a float. An angle taken from that cosine alone would miss the tolerance of 1e-3 used below.
TEST(MathInterpolate, AnglesAndTolerances) {
  EXPECT_NEAR(AngleBetween(IdentityRotation(), RotationFromEuler({0, 90, 0})), 90.f, 1e-3f);
  EXPECT_NEAR(AngleBetween(RotationFromEuler({0, 350, 0}), RotationFromEuler({0, 10, 0})), 20.f, 1e-3f);
  Quaternion q = RotationFromEuler({12, 34, 56});
  EXPECT_NEAR(AngleBetween(q, -q), 0.f, 1e-3f);
  // Small turns still measure well.
  EXPECT_NEAR(AngleBetween(q, q * RotationAboutAxis(kUp, 0.05f)), 0.05f, 1e-3f);
  EXPECT_TRUE(RotationsMatch(q, -q));
  // A tenth of a degree must already count as different, which keeps the matching threshold below
  // it.
  EXPECT_FALSE(RotationsMatch(q, q * RotationAboutAxis(kUp, 0.1f)));
  EXPECT_NEAR(AngleBetween(Vector3{1, 0, 0}, Vector3{0, 0, 5}), 90.f, 1e-4f);
  EXPECT_FLOAT_EQ(AngleBetween(kZero3, kForward), 0.f);
  EXPECT_TRUE(ApproximatelyEqual(1.f, 1.f + 1e-6f));
  EXPECT_FALSE(ApproximatelyEqual(1.f, 1.001f));
  // The tolerance grows with the values, so large positions compare sanely.
  EXPECT_TRUE(ApproximatelyEqual(100000.f, 100000.5f));
  EXPECT_TRUE(ApproximatelyEqual(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
  EXPECT_FALSE(ApproximatelyEqual(Vector3{1, 2, 3}, Vector3{1, 2.01f, 3}));
  EXPECT_TRUE(ApproximatelyEqual(Vector2{1, 2}, Vector2{1, 2.000001f}));
  EXPECT_FLOAT_EQ(WrapDegrees(-90.f), 270.f);
  EXPECT_FLOAT_EQ(WrapDegrees(720.f), 0.f);
  // In float, -1e-6 + 360 rounds to exactly 360, which has to fold back to 0 for the result to
  // stay below 360.
  EXPECT_FLOAT_EQ(WrapDegrees(-1e-6f), 0.f);
}

// Frame length in seconds, so 50 frames make one second.
constexpr float kFrame = 0.02f;

TEST(MathDamp, NumberClosesInWithoutOvershoot) {
  const float smoothingTimes[] = {0.05f, 0.3f, 1.f};
  for (float smoothing : smoothingTimes) {
    float value = 0.f;
    float velocity = 0.f;
    // 1000 frames are 20 seconds, twenty times the longest smoothing time, enough to settle.
    // ASSERT ends the test at the first bad frame instead of reporting every later one.
    for (int frame = 0; frame < 1000; ++frame) {
      float next = DampTowards(value, 10.f, velocity, smoothing, kFrame);
      ASSERT_GE(next, value) << "smoothing " << smoothing << " frame " << frame;
      ASSERT_LE(next, 10.f) << "smoothing " << smoothing << " frame " << frame;
      value = next;
    }
    EXPECT_NEAR(value, 10.f, 1e-3f) << "smoothing " << smoothing;
  }
}

TEST(MathDamp, PositionClosesInWithoutOvershoot) {
  const Vector3 start{0, 0, 0};
  const Vector3 target{3, -4, 12};
  Vector3 position = start;
  Vector3 velocity = kZero3;
  float distance = glm::length(target - position);
  for (int frame = 0; frame < 500; ++frame) {
    position = DampTowards(position, target, velocity, 0.3f, kFrame);
    float nextDistance = glm::length(target - position);
    // The small slack allows for rounding once the position has all but arrived.
    ASSERT_LE(nextDistance, distance + 1e-6f) << "frame " << frame;
    // The way left must still point the way the motion began. The product turns negative as soon
    // as the position passes the target, which the distance alone might not show.
    ASSERT_GE(glm::dot(target - position, target - start), 0.f) << "frame " << frame;
    distance = nextDistance;
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));
  // About a smoothing time in, most of the way is done but not all of it.
  position = start;
  // The velocity is reset with the position, or the second run would start with what the first
  // left behind.
  velocity = kZero3;
  // 15 frames of 0.02 are 0.3 seconds, exactly one smoothing time.
  for (int frame = 0; frame < 15; ++frame) position = DampTowards(position, target, velocity, 0.3f, kFrame);
  float covered = glm::length(position - start) / glm::length(target - start);
  EXPECT_GT(covered, 0.5f);
  EXPECT_LT(covered, 0.95f);
}

TEST(MathDamp, FastArrivalStopsOnTheTarget) {
  // At 100 units per second a frame would cover 2 units, twice the way to the target. The result
  // has to stop there and the velocity be cleared, or the next call would carry on past it.
  float velocity = 100.f;
  EXPECT_FLOAT_EQ(DampTowards(0.f, 1.f, velocity, 0.5f, kFrame), 1.f);
  EXPECT_FLOAT_EQ(velocity, 0.f);
  Vector3 velocity3{0, 0, 100};
  EXPECT_EQ(DampTowards(kZero3, kForward, velocity3, 0.5f, kFrame), kForward);
  EXPECT_EQ(velocity3, kZero3);
}

TEST(MathDamp, NoSmoothingTimeLandsAtOnce) {
  // kMinSmoothingTime itself is in the list, so the limit is inclusive, and negative times count
  // as no smoothing. The velocities start non-zero to show that they are cleared.
  const float times[] = {0.f, 1e-6f, kMinSmoothingTime, -1.f};
  for (float smoothing : times) {
    float velocity = 3.f;
    EXPECT_FLOAT_EQ(DampTowards(2.f, 7.f, velocity, smoothing, kFrame), 7.f) << smoothing;
    EXPECT_FLOAT_EQ(velocity, 0.f) << smoothing;
    Vector3 velocity3{1, 2, 3};
    EXPECT_EQ(DampTowards(Vector3{1, 1, 1}, Vector3{5, -2, 9}, velocity3, smoothing, kFrame),
              (Vector3{5, -2, 9}))
        << smoothing;
    EXPECT_EQ(velocity3, kZero3) << smoothing;
  }
}

TEST(MathDamp, NoSmoothingTimeStillHonoursMaxSpeed) {
  Vector3 velocity = kZero3;
  // The speed limit wins over landing at once: 5 units per second for 0.02 seconds allows 0.1 of
  // the 10 units, and the velocity reports the limit.
  Vector3 next = DampTowards(kZero3, {0, 0, 10}, velocity, 0.f, kFrame, 5.f);
  EXPECT_TRUE(Near(next, {0, 0, 0.1f}));
  EXPECT_TRUE(Near(velocity, {0, 0, 5}));
}

TEST(MathDamp, VelocityIsCarriedBetweenCalls) {
  // Two half frames with the velocity carried come out where one whole frame does; dropping the
  // velocity between them starts the spring again from rest and lags behind.
  float wholeVelocity = 0.f;
  float whole = DampTowards(0.f, 10.f, wholeVelocity, 0.3f, 2 * kFrame);
  float velocity = 0.f;
  float halves = DampTowards(0.f, 10.f, velocity, 0.3f, kFrame);
  EXPECT_GT(velocity, 0.f);
  halves = DampTowards(halves, 10.f, velocity, 0.3f, kFrame);
  EXPECT_NEAR(halves, whole, 0.01f * whole);
  EXPECT_NEAR(velocity, wholeVelocity, 0.01f * wholeVelocity);
  float dropped = 0.f;
  float restarted = DampTowards(0.f, 10.f, dropped, 0.3f, kFrame);
  dropped = 0.f;
  restarted = DampTowards(restarted, 10.f, dropped, 0.3f, kFrame);
  EXPECT_LT(restarted, 0.9f * halves);

  // The same two half frames with the vector overload, along z alone, must match the number
  // version.
  Vector3 velocity3 = kZero3;
  Vector3 position = DampTowards(kZero3, {0, 0, 10}, velocity3, 0.3f, kFrame);
  EXPECT_GT(velocity3.z, 0.f);
  position = DampTowards(position, {0, 0, 10}, velocity3, 0.3f, kFrame);
  EXPECT_NEAR(position.z, halves, 1e-4f);
}

// No time passes, so neither value nor velocity may change, even with a smoothing time of 0, which
// would otherwise land on the target. A velocity worked out as distance over frame time would
// divide by zero here.
TEST(MathDamp, ZeroLengthFrameChangesNothing) {
  float velocity = 2.f;
  EXPECT_FLOAT_EQ(DampTowards(1.f, 5.f, velocity, 0.3f, 0.f), 1.f);
  EXPECT_FLOAT_EQ(velocity, 2.f);
  Vector3 velocity3{0, 2, 0};
  EXPECT_EQ(DampTowards(kUp, kForward, velocity3, 0.f, 0.f), kUp);
  EXPECT_EQ(velocity3, (Vector3{0, 2, 0}));
}

TEST(MathDamp, MaxSpeedLimitsTheFollow) {
  float value = 0.f;
  float velocity = 0.f;
  Vector3 position = kZero3;
  Vector3 velocity3 = kZero3;
  for (int frame = 0; frame < 200; ++frame) {
    value = DampTowards(value, 1000.f, velocity, 0.2f, kFrame, 5.f);
    // This target is 1000 away, like the number's, since 600 and 800 are the sides of a right
    // triangle with that hypotenuse.
    position = DampTowards(position, {0, 600, 800}, velocity3, 0.2f, kFrame, 5.f);
  }
  // Four seconds at no more than 5 units per second.
  EXPECT_LE(value, 20.f);
  // The 2 units below the limit leave 0.4 seconds' worth of travel for getting up to speed.
  EXPECT_GT(value, 18.f);
  EXPECT_LE(glm::length(position), 20.f);
  EXPECT_GT(glm::length(position), 18.f);
  // The limit applies to the length of the motion, so the path stays straight; limiting each
  // component on its own would bend it towards (0, 1, 1).
  EXPECT_TRUE(Near(glm::normalize(position), {0, 0.6f, 0.8f}));
}

}  // namespace
}  // namespace engine
