/*
 * Runs tweens in a small test world frame by frame and compares the values they write, the frame
 * they end on and their completions with figures worked out beforehand. A test starts a tween
 * through a free function, adjusts it through the returned handle, then runs frames. The start
 * value is read at the first update after any delay, so changes made before that frame count.
 * Unless a test gives its own frame time, a frame is 0.02 s, which makes a 0.2 s tween ten frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using salon_test::TestWorld;

std::string Text(const Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  // The tolerance is a straight-line distance, not a limit per axis, and a distance equal to it
  // still passes.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(actual) << " is not near " << Text(expected);
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float toleranceDegrees = 0.05f) {
  // Compares by the angle between the two rotations, because one rotation can be written as
  // several sets of Euler angles, such as 270 and -90 degrees.
  float angle = AngleBetween(actual, expected);
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "euler " << Text(EulerFromRotation(actual)) << " is " << angle
                                       << " degrees from " << Text(EulerFromRotation(expected));
}

// The test framework builds a new fixture for each test, so no tween, object or clock setting
// carries over from one test to the next.
class TweenTest : public ::testing::Test {
 protected:
  TweenSystem& Tweens() { return tw->Use<TweenSystem>(); }
  Transform& NewTransform(const char* name = "t", SceneObject* parent = nullptr) {
    return tw->CreateObject(name, parent).GetTransform();
  }

  TestWorld tw;
};

// Curves -----------------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  float quarter;
  float half;
};

TEST(Ease, EveryCurveEndsExactlyAndPassesItsKnownValues) {
  // The figures are the curve's values at a quarter and a half of the time. Out-quad, for example,
  // is 1 - (1 - t)^2: 1 - 0.5625 = 0.4375 at a quarter and 0.75 at a half. The back curves leave
  // the range 0 to 1 on purpose.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InSine, 0.0761205f, 0.2928932f},
      {Ease::OutSine, 0.3826834f, 0.7071068f},
      {Ease::InOutSine, 0.1464466f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InBack, -0.0641365f, -0.0876975f},
      {Ease::OutBack, 0.8174097f, 1.0876975f},
      {Ease::InOutBack, -0.0996818f, 0.5f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // Both ends are compared exactly, not nearly: later tests expect a finished tween to stand on
    // its target to the last bit.
    EXPECT_EQ(Eased(c.ease, 0.f), 0.f);
    EXPECT_EQ(Eased(c.ease, 1.f), 1.f);
    EXPECT_NEAR(Eased(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(Eased(c.ease, 0.5f), c.half, 1e-5f);
    // Symmetric curves mirror about the middle.
    if (c.ease == Ease::InOutQuad || c.ease == Ease::InOutSine || c.ease == Ease::InOutCubic ||
        c.ease == Ease::InOutBack) {
      // In-out-quad, for instance, gives 0.125 at a quarter, so three quarters must give 0.875.
      EXPECT_NEAR(Eased(c.ease, 0.75f), 1.f - c.quarter, 1e-5f);
    }
  }
  // Tests that set no ease count on this: their halfway figures use out-quad's share of 0.75.
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Timing ------------------------------------------------------------------------------------------

struct TimingCase {
  const char* name;
  float frameTime;
  float duration;
  // Counts passes of the duration, and a yoyo's way back is a pass of its own: 10 yoyo loops of
  // 0.2 s last 2 s.
  int loops;
  LoopKind loopKind;
  float delay;
  // Counted from 1: the delay plus all loops, divided by the frame time and rounded up. 0.35 s in
  // frames of 0.02 s is 17.5, so frame 18; a 0.1 s delay before 0.2 s gives frame 15. A zero
  // duration still needs one frame.
  int completionFrame;
  // Where the local move from (0, 0, 0) to (0, -0.05, 0) ends: 1 at the end, 0 back at its start.
  float endsAtShare;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class TweenTiming : public ::testing::TestWithParam<TimingCase> {};

// The game's figures: a 0.1 s stack slide, a 0.35 s jump to the back, the 0.2 s bob with 10 yoyo
// loops (2 s, ending where it started), the 0.65 s hop into the tub.
INSTANTIATE_TEST_SUITE_P(
    GameFigures, TweenTiming,
    ::testing::Values(TimingCase{"slide_0_1", 0.02f, 0.1f, 1, LoopKind::Restart, 0.f, 5, 1.f},
                      TimingCase{"jump_0_35_ends_on_the_frame_past_it", 0.02f, 0.35f, 1, LoopKind::Restart,
                                 0.f, 18, 1.f},
                      TimingCase{"hop_0_65", 0.02f, 0.65f, 1, LoopKind::Restart, 0.f, 33, 1.f},
                      TimingCase{"bob_10_yoyo", 0.02f, 0.2f, 10, LoopKind::Yoyo, 0.f, 100, 0.f},
                      TimingCase{"odd_yoyo_ends_at_end", 0.02f, 0.2f, 3, LoopKind::Yoyo, 0.f, 30, 1.f},
                      TimingCase{"restart_3", 0.02f, 0.2f, 3, LoopKind::Restart, 0.f, 30, 1.f},
                      TimingCase{"delay_0_1", 0.02f, 0.2f, 1, LoopKind::Restart, 0.1f, 15, 1.f},
                      TimingCase{"frame_overshoots_end", 0.05f, 0.12f, 1, LoopKind::Restart, 0.f, 3, 1.f},
                      TimingCase{"one_frame_crosses_a_loop", 0.3f, 0.2f, 2, LoopKind::Yoyo, 0.f, 2, 0.f},
                      TimingCase{"zero_duration_next_phase", 0.02f, 0.f, 1, LoopKind::Restart, 0.f, 1, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TweenTiming, CompletesOnceAfterItsLastUpdateOnTheDueFrame) {
  const TimingCase& c = GetParam();
  // Uses its own world and not the fixture's, since the frame time differs from case to case.
  TestWorld tw(c.frameTime);
  Transform& t = tw->CreateObject("bob").GetTransform();
  const Vector3 end(0.f, -0.05f, 0.f);
  int completions = 0;
  int64_t completedOnFrame = -1;
  // A value neither end of the move can produce, so a completion that never ran can't pass the
  // comparison below.
  Vector3 valueAtCompletion(99.f);
  TweenHandle h = TweenLocalMove(t, end, c.duration).SetLoops(c.loops, c.loopKind).SetDelay(c.delay);
  // Records the position inside the callback to prove that the last value is written before the
  // completion runs.
  h.OnComplete([&] {
    ++completions;
    completedOnFrame = tw->GetClock().FrameCount();
    valueAtCompletion = t.LocalPosition();
  });

  // Stops one frame short of the due one. For the zero-duration case this runs no frames at all,
  // and the tween must still be active: it doesn't finish at creation.
  tw.RunFrames(c.completionFrame - 1);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completions, 0);
  tw.RunFrames(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOnFrame, c.completionFrame);
  // A share of 0 gives -0 on the y axis, which compares equal to 0, so the exact checks hold for
  // yoyos that end at their start.
  const Vector3 expected = end * c.endsAtShare;
  EXPECT_EQ(valueAtCompletion, expected) << Text(valueAtCompletion);
  // Runs on well past the end to catch a second completion or a late write.
  tw.RunFrames(20);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.LocalPosition(), expected);
  EXPECT_EQ(tw->Use<TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TweenTest, YoyoRunsForwardThenBackOverTheSameCurve) {
  Transform& body = NewTransform();
  TweenLocalMove(body, {0.f, -0.05f, 0.f}, 0.2f).SetLoops(10, LoopKind::Yoyo);
  tw.RunFrames(5);  // halfway out: out-quad gives 0.75 of the way
  EXPECT_TRUE(Near(body.LocalPosition(), {0.f, -0.0375f, 0.f}, 1e-6f));
  tw.RunFrames(5);
  EXPECT_TRUE(Near(body.LocalPosition(), {0.f, -0.05f, 0.f}, 1e-6f));
  // The way back retraces the curve, so its middle is again 0.75 of the way out. Easing the return
  // afresh from the far end would leave only 0.25, or -0.0125.
  tw.RunFrames(5);  // halfway back
  EXPECT_TRUE(Near(body.LocalPosition(), {0.f, -0.0375f, 0.f}, 1e-6f));
  tw.RunFrames(5);
  EXPECT_TRUE(Near(body.LocalPosition(), {0.f, 0.f, 0.f}, 1e-6f));
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheFirstStartValue) {
  Transform& t = NewTransform();
  TweenLocalMove(t, {10.f, 0.f, 0.f}, 0.2f).SetLoops(3, LoopKind::Restart).SetEase(Ease::Linear);
  // Frame 10 falls exactly on the end of the first loop and must show the end value, not the start
  // of the next loop.
  tw.RunFrames(10);
  EXPECT_TRUE(Near(t.LocalPosition(), {10.f, 0.f, 0.f}));
  // One frame into the second loop is a tenth of the way from 0, so 1. Had the loop taken its
  // start value anew, it would run from 10 to 10 and stand still.
  tw.RunFrames(1);
  EXPECT_TRUE(Near(t.LocalPosition(), {1.f, 0.f, 0.f}));
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilled) {
  Transform& t = NewTransform();
  bool completed = false;
  // A loop count of -1 repeats without end; such a tween stops only when it is killed or its
  // target goes.
  TweenHandle h = TweenLocalMove(t, {1.f, 0.f, 0.f}, 0.2f).SetLoops(-1, LoopKind::Yoyo).OnComplete([&] {
    completed = true;
  });
  tw.RunSeconds(10.1);  // 50.5 loops: halfway out on an odd loop
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(completed);
  // The tolerance is wider here because the elapsed time is summed over 505 frames and rounding
  // adds up.
  EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-3f);
  // Killing leaves the value where it was: it neither jumps to the end nor returns to the start.
  h.Kill();
  Vector3 stoppedAt = t.LocalPosition();
  tw.RunFrames(3);
  EXPECT_EQ(t.LocalPosition(), stoppedAt);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TimeScaleStretchesTweens) {
  // Each 0.02 s frame now counts as 0.01 s, so the 0.1 s tween needs ten frames and not five.
  tw->GetClock().SetTimeScale(0.5f);
  Transform& t = NewTransform();
  TweenHandle h = TweenLocalMove(t, {1.f, 0.f, 0.f}, 0.1f);
  tw.RunFrames(9);
  EXPECT_TRUE(h.IsActive());
  tw.RunFrames(1);
  EXPECT_FALSE(h.IsActive());
}

// Start values and easing -------------------------------------------------------------------------

struct EasedMoveCase {
  const char* name;
  // When true, SetEase is not called and the ease in the case is ignored; the default has to
  // produce the share.
  bool useDefault;
  Ease ease;
  float duration;
  int frames;
  // The part of the way covered after the given frames, already eased; it may exceed 1 for a curve
  // that overshoots.
  float share;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const EasedMoveCase& c, std::ostream* out) { *out << c.name; }

class TweenEasing : public ::testing::TestWithParam<EasedMoveCase> {};

INSTANTIATE_TEST_SUITE_P(
    Midpoints, TweenEasing,
    ::testing::Values(EasedMoveCase{"default_is_out_quad", true, Ease::Linear, 0.2f, 5, 0.75f},
                      EasedMoveCase{"out_quad", false, Ease::OutQuad, 0.4f, 10, 0.75f},
                      EasedMoveCase{"in_out_sine_middle", false, Ease::InOutSine, 0.4f, 10, 0.5f},
                      EasedMoveCase{"in_out_sine_quarter", false, Ease::InOutSine, 0.4f, 5, 0.1464466f},
                      EasedMoveCase{"linear", false, Ease::Linear, 0.2f, 5, 0.5f},
                      EasedMoveCase{"out_back_overshoots", false, Ease::OutBack, 0.2f, 5, 1.0876975f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TweenEasing, WorldMoveFollowsTheCurve) {
  const EasedMoveCase& c = GetParam();
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  // The parent is moved and turned so that a tween which mixed up world and local space would miss
  // the line.
  parent.GetTransform().SetLocalPosition({0.f, 0.f, 5.f});
  parent.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  Transform& t = tw->CreateObject("mover", &parent).GetTransform();
  t.SetPosition({2.f, 1.f, 0.f});
  TweenHandle h = TweenMove(t, {6.f, 1.f, 8.f}, c.duration);
  if (!c.useDefault) h.SetEase(c.ease);
  tw.RunFrames(c.frames);
  // With a share of 0.75 the mover stands at (2 + 3, 1, 0 + 6), which is (5, 1, 6).
  EXPECT_TRUE(Near(t.Position(), Vector3(2.f, 1.f, 0.f) + Vector3(4.f, 0.f, 8.f) * c.share, 1e-4f));
}

// World moves under one parent share what they know of it; a parent moved between two of them, by a
// tween of its own in the same phase, must move the later one's local answer with it.
TEST_F(TweenTest, WorldMovesFollowAParentThatMovesBetweenThemInOnePhase) {
  auto& first = tw->CreateObject("first parent");
  first.GetTransform().SetLocalPosition({1.f, 0.f, -2.f});
  first.GetTransform().SetLocalEulerAngles({0.f, 30.f, 0.f});
  // The uneven scale matters as well: the local answer must undo the parent's position, rotation
  // and scale to land on the world line.
  first.GetTransform().SetLocalScale({2.f, 1.f, 0.5f});
  auto& second = tw->CreateObject("second parent");
  second.GetTransform().SetLocalPosition({-3.f, 1.f, 0.f});
  second.GetTransform().SetLocalEulerAngles({0.f, -60.f, 10.f});
  Transform& early = NewTransform("early", &first);
  Transform& other = NewTransform("other", &second);
  Transform& late = NewTransform("late", &first);
  Transform& hopper = NewTransform("hopper", &first);
  early.SetPosition({0.f, 0.f, 0.f});
  other.SetPosition({0.f, 1.f, 0.f});
  late.SetPosition({0.f, 2.f, 0.f});
  hopper.SetPosition({0.f, 3.f, 0.f});
  // This mover has another parent and is updated before the rest, so what is remembered about one
  // parent must not be used for a child of the other.
  TweenMove(other, {4.f, 1.f, 0.f}, 0.2f).SetEase(Ease::Linear);
  // The loop below leaves this one out: its parent moves after it was placed in the same phase and
  // carries it off its line.
  TweenMove(early, {4.f, 0.f, 0.f}, 0.2f).SetEase(Ease::Linear);
  // Moves and turns the first parent after `early` is placed and before `late` and `hopper` are,
  // from the second frame on: the first is when the children take their start values.
  TweenLocalMove(first.GetTransform(), {1.f, 3.f, 5.f}, 0.2f).SetEase(Ease::Linear).SetDelay(tw.FrameTime());
  TweenLocalRotate(first.GetTransform(), {0.f, 120.f, 0.f}, 0.2f)
      .SetEase(Ease::Linear)
      .SetDelay(tw.FrameTime());
  TweenMove(late, {4.f, 2.f, 0.f}, 0.2f).SetEase(Ease::Linear);
  TweenJump(hopper, {4.f, 3.f, 0.f}, 1.f, 1, 0.2f).SetEase(Ease::Linear);
  // The parent's tweens start one frame late and end in frame 11, so the parent is still moving in
  // each frame checked here from the second on.
  for (int frame = 1; frame <= 10; ++frame) {
    tw.RunFrames(1);
    const float share = static_cast<float>(frame) / 10.f;
    ASSERT_TRUE(Near(other.Position(), {4.f * share, 1.f, 0.f})) << "frame " << frame;
    ASSERT_TRUE(Near(late.Position(), {4.f * share, 2.f, 0.f})) << "frame " << frame;
    // The arc is 4 * power * s * (1 - s) with a power of 1: nothing at both ends and 1 at the
    // middle, where the hopper stands at (2, 4, 0).
    const float hop = 4.f * share * (1.f - share);
    ASSERT_TRUE(Near(hopper.Position(), {4.f * share, 3.f + hop, 0.f})) << "frame " << frame;
  }
}

TEST_F(TweenTest, StartValueIsTakenAtTheFirstUpdateNotAtCreation) {
  Transform& t = NewTransform();
  TweenLocalMove(t, {10.f, 0.f, 0.f}, 0.2f);
  // Moved after the tween was made but before the next tween phase: the tween starts from here.
  t.SetLocalPosition({4.f, 0.f, 0.f});
  // Halfway, out-quad covers 0.75 of the 6 units from 4 to 10, giving 8.5. A start value taken at
  // creation would give 7.5.
  tw.RunFrames(5);
  EXPECT_TRUE(Near(t.LocalPosition(), {8.5f, 0.f, 0.f}));
}

TEST_F(TweenTest, JumpStartedBeforeAReparentLeavesFromWhereTheItemStood) {
  // Picking up a finished animal: the jump into the slot is started, then the animal is re-parented
  // to the slot keeping its world position; it must not first leap to the slot's space.
  auto& slot = tw->CreateObject("slot");
  slot.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  auto& animal = tw->CreateObject("animal");
  animal.GetTransform().SetLocalPosition({5.f, 0.f, 0.f});
  TweenLocalJump(animal.GetTransform(), {0.f, 0.f, 0.f}, 0.5f, 1, 0.2f);
  // Keeping the world position turns the local one into (5, -1, 0), and that is what the jump must
  // read as its start at the first update.
  animal.SetParent(&slot, true);
  tw.RunFrames(1);
  // The first frame covers 0.19 of the way, about 0.95 along x, plus a small hop. Starting from
  // the local (5, 0, 0) of before the re-parenting would put the animal 0.81 higher and beyond the
  // limit.
  EXPECT_LT(glm::length(animal.GetTransform().Position() - Vector3(5.f, 0.f, 0.f)), 1.5f);
  tw.RunFrames(9);
  EXPECT_EQ(animal.GetTransform().LocalPosition(), Vector3(0.f));
  EXPECT_TRUE(Near(animal.GetTransform().Position(), {0.f, 1.f, 0.f}));
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
  Transform& t = NewTransform();
  TweenLocalMove(t, {10.f, 0.f, 0.f}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
  tw.RunFrames(2);
  EXPECT_EQ(t.LocalPosition(), Vector3(0.f));
  // Changed in the middle of the delay: the tween has to respect this value and not the one from
  // its creation.
  t.SetLocalPosition({2.f, 0.f, 0.f});
  // These three frames complete the 0.1 s delay. The value must stay at 2, since the delay uses up
  // all of the time so far.
  tw.RunFrames(3);
  EXPECT_EQ(t.LocalPosition(), Vector3(2.f, 0.f, 0.f));
  // Half of the way from 2 to 10 is 6; a start value of 0 would give 5.
  tw.RunFrames(5);
  EXPECT_TRUE(Near(t.LocalPosition(), {6.f, 0.f, 0.f}));
}

TEST_F(TweenTest, NewerTweenOnTheSameValueWritesLast) {
  Transform& t = NewTransform();
  Transform& other = NewTransform("other");
  // Free the first slot so the newer tween lands in a slot before the older one's.
  TweenHandle early = TweenLocalMove(other, {1.f, 0.f, 0.f}, 1.f);
  // Holds the second slot, so that killing `early` leaves a gap in front of the older scale tween.
  TweenLocalMove(other, {1.f, 0.f, 0.f}, 1.f);
  // Lasts 20 frames, long enough to be still writing when the newer tween makes its last write in
  // frame 6.
  TweenHandle older = TweenScale(t, 2.f, 0.4f);
  tw.RunFrames(1);
  early.Kill();
  TweenScale(t, 0.5f, 0.1f).SetEase(Ease::Linear);
  tw.RunFrames(5);
  // The older tween still runs, but the newer one wrote after it.
  EXPECT_TRUE(older.IsActive());
  // Both tweens write in this frame. Updating in slot order instead of starting order would leave
  // the older tween's value here.
  EXPECT_EQ(t.LocalScale(), Vector3(0.5f));
}

// Jumps -------------------------------------------------------------------------------------------

struct JumpCase {
  const char* name;
  // Chooses the space of the start, the end and the hop: the world's, or the parent's when false.
  bool world;
  Vector3 from;
  Vector3 end;
  float power;
  // The number of hops along the one line from start to end; they share the duration, so three
  // hops in 0.6 s take 0.2 s each.
  int jumps;
  float duration;
  Ease ease;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

class TweenJumps : public ::testing::TestWithParam<JumpCase> {};

INSTANTIATE_TEST_SUITE_P(
    GameFigures, TweenJumps,
    ::testing::Values(
        JumpCase{"onto_the_back", false, {1.f, 0.5f, 2.f}, {0.f, 0.f, 0.f}, 1.5f, 1, 0.35f, Ease::OutQuad},
        JumpCase{"onto_the_back_from_a_machine",
                 false,
                 {-2.f, 0.f, 1.f},
                 {0.f, 0.f, 0.f},
                 0.5f,
                 1,
                 0.2f,
                 Ease::OutQuad},
        JumpCase{"onto_the_table", false, {3.f, 0.8f, 3.f}, {3.f, 1.1f, 4.f}, 0.25f, 1, 0.15f, Ease::OutQuad},
        JumpCase{"into_the_tub", false, {0.f, 1.f, 0.f}, {2.f, 0.6f, 0.f}, 0.25f, 1, 0.65f, Ease::InOutSine},
        JumpCase{"into_the_trash", true, {0.f, 2.f, 0.f}, {4.f, 0.f, -3.f}, 0.5f, 1, 0.25f, Ease::OutQuad},
        JumpCase{
            "package_to_the_pile", true, {1.f, 0.f, 1.f}, {-1.f, 0.5f, 2.f}, 0.4f, 1, 0.4f, Ease::OutQuad},
        JumpCase{"three_hops", true, {0.f, 0.f, 0.f}, {6.f, 0.f, 0.f}, 0.5f, 3, 0.6f, Ease::Linear}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TweenJumps, HopsByThePowerOverTheEasedLineAndLandsExactly) {
  const JumpCase& c = GetParam();
  TestWorld tw;
  // A parent that is moved and turned, so world and local jumps differ.
  auto& parent = tw->CreateObject("parent");
  parent.GetTransform().SetLocalPosition({10.f, 0.f, -4.f});
  parent.GetTransform().SetLocalEulerAngles({0.f, 45.f, 0.f});
  Transform& t = tw->CreateObject("jumper", &parent).GetTransform();
  // Reads in the same space in which the jump was asked for, so the checks below serve both kinds.
  auto read = [&] { return c.world ? t.Position() : t.LocalPosition(); };
  if (c.world) {
    t.SetPosition(c.from);
  } else {
    t.SetLocalPosition(c.from);
  }
  TweenHandle h = c.world ? TweenJump(t, c.end, c.power, c.jumps, c.duration)
                          : TweenLocalJump(t, c.end, c.power, c.jumps, c.duration);
  h.SetEase(c.ease);
  bool landed = false;
  h.OnComplete([&] { landed = true; });

  // Rounds up to the frame that reaches the end: 0.35 / 0.02 is 17.5, so 18. The small amount
  // taken off keeps a division that should be whole, such as 0.6 / 0.02, from being rounded up to
  // an extra frame.
  const int frames = static_cast<int>(std::ceil(c.duration / tw.FrameTime() - 1e-3f));
  std::vector<float> heights;
  for (int frame = 1; frame <= frames; ++frame) {
    tw.RunFrames(1);
    // The last frame can pass the end, as 0.36 s does for 0.35 s, and the curve must then be read
    // at 1.
    float progress = std::min(frame * tw.FrameTime() / c.duration, 1.f);
    Vector3 line = Interpolate(c.from, c.end, Eased(c.ease, progress));
    Vector3 p = read();
    // Height is left out here because the hop is added on the y axis; along x and z the jumper
    // must keep to the eased line.
    ASSERT_TRUE(Near({p.x, 0.f, p.z}, {line.x, 0.f, line.z}, 1e-4f)) << "frame " << frame;
    // Taking away the line's own height leaves the hop alone, even when start and end differ in
    // height.
    heights.push_back(p.y - line.y);
  }
  EXPECT_TRUE(landed);
  if (c.world) {
    // Read back through the parent, so only near.
    EXPECT_TRUE(Near(read(), c.end, 1e-5f));
  } else {
    EXPECT_EQ(read(), c.end) << Text(read());
  }

  // One rise and fall per jump, peaking near the power: frames sample the arc, so the highest frame
  // may fall a little short of it, never above.
  int peaks = 0;
  for (size_t i = 1; i + 1 < heights.size(); ++i) {
    // Strictly higher than the sample before but only as high as the one after: two equal samples
    // at the top of an arc count as one peak, not two or none.
    if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
  }
  EXPECT_EQ(peaks, c.jumps);
  float highest = *std::max_element(heights.begin(), heights.end());
  EXPECT_LE(highest, c.power + 1e-4f);
  const float framesPerHop = c.duration / c.jumps / tw.FrameTime();
  // The arc falls 4 * d * d of the power at a distance d from its middle, and this allows d to be
  // one whole frame. Three hops in 0.6 s have 10 frames each, so the highest sample must reach
  // 0.96 of the power, or 0.48.
  EXPECT_GE(highest, c.power * (1.f - 4.f / (framesPerHop * framesPerHop)) - 1e-4f);
  // The jumper must not dip below the line at any frame, between hops and at the landing included.
  for (float h : heights) EXPECT_GE(h, -1e-4f);
}

TEST_F(TweenTest, LocalJumpOfTheBackPickUpPeaksWithinAHundredthOfItsPower) {
  Transform& t = NewTransform();
  t.SetLocalPosition({0.f, 0.f, 3.f});
  // Start and end are both at height 0, so the local y is the hop alone. The general bound above
  // would accept about 0.02 less than the power here; this test asks for half of that.
  TweenLocalJump(t, {0.f, 0.f, 0.f}, 1.5f, 1, 0.35f);
  float highest = 0.f;
  for (int i = 0; i < 18; ++i) {
    tw.RunFrames(1);
    highest = std::max(highest, t.LocalPosition().y);
  }
  EXPECT_NEAR(highest, 1.5f, 0.01f);
  EXPECT_EQ(t.LocalPosition(), Vector3(0.f));
}

// Punch -------------------------------------------------------------------------------------------

struct PunchCase {
  const char* name;
  Vector3 startScale;
  // The offset from the start scale at a full swing, not a scale to arrive at; its axes may differ
  // in size and sign.
  Vector3 punch;
  float duration;
  int vibrato;
  // How far the swing may go past the start scale to the other side, as a share of the punch: 0
  // keeps it on one side, 1 allows a full swing back.
  float elasticity;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const PunchCase& c, std::ostream* out) { *out << c.name; }

class TweenPunch : public ::testing::TestWithParam<PunchCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenPunch,
    ::testing::Values(PunchCase{"decoration_pop", {1.f, 1.f, 1.f}, {0.51f, 0.51f, 0.51f}, 0.1f, 10, 1.f},
                      PunchCase{
                          "on_the_table_scale", {1.3f, 1.3f, 1.3f}, {0.51f, 0.51f, 0.51f}, 0.1f, 10, 1.f},
                      PunchCase{"slow_no_elasticity", {1.f, 2.f, 1.f}, {0.2f, 0.4f, 0.f}, 1.f, 5, 0.f},
                      PunchCase{"half_elastic", {1.f, 1.f, 1.f}, {-0.3f, 0.3f, 0.3f}, 0.6f, 4, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TweenPunch, SwingsAroundTheStartScaleAndReturnsToItExactly) {
  const PunchCase& c = GetParam();
  TestWorld tw;
  Transform& t = tw->CreateObject("body").GetTransform();
  TweenHandle h = TweenPunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity);
  // Set after the start: the punch swings around the scale the body has at the first update.
  t.SetLocalScale(c.startScale);
  const int frames = static_cast<int>(std::ceil(c.duration / tw.FrameTime() - 1e-3f));
  float largest = 0.f;
  float lowest = 0.f;
  const float punchLength = glm::length(c.punch);
  // Leaves out the last frame, which ends the tween and is checked by itself below.
  for (int i = 0; i < frames - 1; ++i) {
    tw.RunFrames(1);
    Vector3 offset = t.LocalScale() - c.startScale;
    // Always along the punch: a share of it, never off its line.
    float share = glm::dot(offset, c.punch) / (punchLength * punchLength);
    // The share is the offset projected onto the punch. For a punch of (0.2, 0.4, 0), an offset of
    // (0.1, 0.2, 0) gives 0.1 / 0.2 = 0.5, and scaling the punch by it must give the offset back.
    ASSERT_TRUE(Near(offset, c.punch * share, 1e-5f));
    EXPECT_LE(share, 1.f + 1e-5f);
    EXPECT_GE(share, -c.elasticity - 1e-5f);
    largest = std::max(largest, std::fabs(share));
    lowest = std::min(lowest, share);
  }
  // The limits above would also accept a tween that never writes, so at least one frame has to
  // show a clear swing.
  EXPECT_GT(largest, 0.2f) << "the punch never showed";
  if (c.elasticity == 0.f) {
    EXPECT_GE(lowest, 0.f);
  }
  if (c.elasticity > 0.f) {
    // An elastic punch must really cross to the other side in some sampled frame, not just be
    // allowed to.
    EXPECT_LT(lowest, 0.f);
  }
  tw.RunFrames(1);
  EXPECT_FALSE(h.IsActive());
  // An exact match, so that repeated punches can't make the body's scale drift.
  EXPECT_EQ(t.LocalScale(), c.startScale) << Text(t.LocalScale());
}

// Rotations ---------------------------------------------------------------------------------------

struct RotateCase {
  const char* name;
  bool world;
  Vector3 parentDegrees;
  Vector3 fromDegrees;
  Vector3 toDegrees;
  Ease ease;
  // At the middle frame (5 of 10); also the side every frame must stay on.
  Vector3 midDegrees;
  // The size of the short turn in degrees, used as an upper limit in each frame. 0 turns the limit
  // off for a curve that overshoots.
  float totalTurn;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const RotateCase& c, std::ostream* out) { *out << c.name; }

class TweenRotation : public ::testing::TestWithParam<RotateCase> {};

// The middles show which way was taken: from 10 to -90 the short turn is 100 degrees through -40,
// and 270 from 0 is a turn of -90 through 315. Out-back is at 1.0876975 of 90 degrees halfway, so
// 97.8928.
INSTANTIATE_TEST_SUITE_P(
    ShortestWay, TweenRotation,
    ::testing::Values(
        RotateCase{"through_zero", false, {0, 0, 0}, {0, 350, 0}, {0, 10, 0}, Ease::Linear, {0, 0, 0}, 20.f},
        RotateCase{"minus_ninety_from_ten",
                   false,
                   {0, 0, 0},
                   {0, 10, 0},
                   {0, -90, 0},
                   Ease::Linear,
                   {0, -40, 0},
                   100.f},
        RotateCase{"two_seventy_is_minus_ninety",
                   false,
                   {0, 0, 0},
                   {0, 0, 0},
                   {0, 270, 0},
                   Ease::Linear,
                   {0, 315, 0},
                   90.f},
        RotateCase{
            "pitch_through_zero", false, {0, 0, 0}, {-10, 0, 0}, {10, 0, 0}, Ease::Linear, {0, 0, 0}, 20.f},
        RotateCase{"player_faces_the_desk_world",
                   true,
                   {0, 120, 0},
                   {0, 30, 0},
                   {0, 180, 0},
                   Ease::Linear,
                   {0, 105, 0},
                   150.f},
        RotateCase{"out_back_overshoots",
                   false,
                   {0, 0, 0},
                   {0, 0, 0},
                   {0, 90, 0},
                   Ease::OutBack,
                   {0, 97.8928f, 0},
                   0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TweenRotation, TurnsTheShortWayAndEndsOnTheTarget) {
  const RotateCase& c = GetParam();
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  // For world cases the turned parent makes world and local rotation differ, so using the wrong
  // one shows.
  parent.GetTransform().SetLocalEulerAngles(c.parentDegrees);
  Transform& t = tw->CreateObject("turner", &parent).GetTransform();
  auto read = [&] { return c.world ? t.Rotation() : t.LocalRotation(); };
  if (c.world) {
    t.SetRotation(RotationFromEuler(c.fromDegrees));
  } else {
    t.SetLocalRotation(RotationFromEuler(c.fromDegrees));
  }
  // Read back from the transform and not built from the case, so the turn is measured from the
  // rotation the tween really starts with.
  const Quaternion from = read();
  TweenHandle h = c.world ? TweenRotate(t, c.toDegrees, 0.2f) : TweenLocalRotate(t, c.toDegrees, 0.2f);
  h.SetEase(c.ease);
  float lastTurn = 0.f;
  for (int frame = 1; frame <= 10; ++frame) {
    tw.RunFrames(1);
    float turned = AngleBetween(from, read());
    if (c.totalTurn > 0.f) {
      // The long way round would pass more than the whole short turn away from the start.
      EXPECT_LE(turned, c.totalTurn + 0.05f) << "frame " << frame;
      if (c.ease == Ease::Linear) {
        // With an even speed each frame must be further from the start than the last; a tween that
        // stalls or turns back fails here.
        EXPECT_GT(turned, lastTurn) << "frame " << frame;
      }
    }
    lastTurn = turned;
    if (frame == 5) {
      EXPECT_TRUE(SameRotation(read(), RotationFromEuler(c.midDegrees)));
    }
  }
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(SameRotation(read(), RotationFromEuler(c.toDegrees), 1e-3f));
}

// Value tweens ------------------------------------------------------------------------------------

TEST_F(TweenTest, ValueTweenReadsAtItsFirstUpdateAndWritesEachFrame) {
  auto& slider = tw->CreateObject("slider");
  float value = 0.f;
  int writes = 0;
  TweenHandle h = TweenValue(
      slider, [&] { return value; },
      [&](float v) {
        value = v;
        ++writes;
      },
      1.f, 2.f);
  h.SetEase(Ease::Linear);
  // Changed after the tween was made, so the run goes from 0.5 to 1 and its middle is 0.75. A
  // value read at creation would give 0.5.
  value = 0.5f;
  tw.RunFrames(50);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
  // Reading the start value and writing the first step happen in the same frame, so no frame
  // passes without a write.
  EXPECT_EQ(writes, 50);
  tw.RunFrames(50);
  EXPECT_EQ(value, 1.f);
  EXPECT_FALSE(h.IsActive());
}

// Tweens move by the frame, not by the physics step: a frame of several steps, or of none, is one
// update by that frame's scaled time.
TEST(TweenUpdates, OnePerFrameWhateverTheNumberOfPhysicsSteps) {
  // The duration of 10 s keeps each tween far from its end, so the writes counted are ordinary
  // updates. Four frames of 0.1 s must give 0.04.
  for (float frameTime : {0.01f, 0.02f, 0.05f, 0.1f}) {
    SCOPED_TRACE(frameTime);
    TestWorld tw(frameTime);
    auto& owner = tw->CreateObject("owner");
    float value = 0.f;
    int writes = 0;
    TweenValue(
        owner, [&] { return value; },
        [&](float v) {
          value = v;
          ++writes;
        },
        1.f, 10.f)
        .SetEase(Ease::Linear);
    tw.RunFrames(4);
    EXPECT_EQ(writes, 4);
    EXPECT_NEAR(value, 4.f * frameTime / 10.f, 1e-6f);
  }
}

TEST_F(TweenTest, ValueTweenWithoutAnOwnerRunsToItsEnd) {
  float value = 3.f;
  // Given the world in place of an object, the tween has no target whose destruction could end it;
  // it runs until it completes or is killed.
  TweenHandle h = TweenValue(
      tw.World(), [&] { return value; }, [&](float v) { value = v; }, 0.f, 0.2f);
  tw.RunFrames(10);
  EXPECT_EQ(value, 0.f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ValueWriterMayKillItsOwnTweenAndStartAnotherInItsSlot) {
  // A slider fill cut short by a reset to 0, started from inside the fill's own writing.
  float value = 0.f;
  // Both handles exist before the writer is made because it captures them by reference. An empty
  // handle counts as inactive, which lets the first check of `reset` pass.
  TweenHandle fill;
  TweenHandle reset;
  const std::string label = "hold bar, long enough to live outside the call";
  fill = TweenValue(
             tw.World(), [&] { return value; },
             [&, label](float v) {
               value = v;
               // The linear fill writes 0.4 in frame 4 and 0.5 in frame 5, so the swap happens in
               // the fifth write. The second condition prevents a further reset while one is
               // running.
               if (v > 0.45f && !reset.IsActive()) {
                 // Killing first frees the slot, so the tween made next can take the place of the
                 // one whose writer is still being called.
                 fill.Kill();
                 reset = TweenValue(
                             tw.World(), [&] { return value; }, [&](float w) { value = w; }, 0.f, 0.1f)
                             .SetEase(Ease::Linear);
               }
               // The call's own captures must still be there after its tween was replaced.
               EXPECT_EQ(label, "hold bar, long enough to live outside the call");
             },
             1.f, 0.2f)
             .SetEase(Ease::Linear);
  tw.RunFrames(5);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_TRUE(reset.IsActive());
  // The reset has not written yet: made during this frame's updates, it begins in the next frame
  // and starts from 0.5.
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  tw.RunFrames(5);
  EXPECT_EQ(value, 0.f);
  EXPECT_FALSE(reset.IsActive());
}

// Ending early ------------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutTheirCompletions) {
  auto& animal = tw->CreateObject("animal");
  // A child of the animal, so destroying the animal has to end the child's tweens too.
  auto& body = tw->CreateObject("body", &animal);
  auto& bystander = tw->CreateObject("bystander");
  int completions = 0;
  auto count = [&] { ++completions; };
  float slider = 0.f;
  TweenHandle jump = TweenJump(animal.GetTransform(), {3.f, 0.f, 0.f}, 0.5f, 1, 0.2f).OnComplete(count);
  TweenHandle punch = TweenPunchScale(body.GetTransform(), Vector3(0.5f), 0.2f).OnComplete(count);
  // Still waiting when the animal is destroyed, and with its 1 s delay it would outlast this test.
  // The final count of 0 therefore shows that waiting tweens are ended as well.
  TweenHandle delayed = TweenScale(body.GetTransform(), 2.f, 0.1f).SetDelay(1.f).OnComplete(count);
  // A value tween touches no transform; only its owner, here the body, ties it to the destruction.
  TweenHandle fill = TweenValue(
                         body, [&] { return slider; }, [&](float v) { slider = v; }, 1.f, 0.2f)
                         .OnComplete(count);
  TweenHandle other = TweenLocalMove(bystander.GetTransform(), {1.f, 0.f, 0.f}, 0.2f).OnComplete(count);
  tw.RunFrames(3);
  tw->Destroy(animal);
  tw.RunFrames(20);
  EXPECT_EQ(completions, 1);  // the bystander's alone
  for (const TweenHandle* h : {&jump, &punch, &delayed, &fill, &other}) EXPECT_FALSE(h->IsActive());
  EXPECT_EQ(tw->Use<TweenSystem>().ActiveCount(), 0u);
  EXPECT_EQ(bystander.GetTransform().LocalPosition(), Vector3(1.f, 0.f, 0.f));
}

TEST_F(TweenTest, KillStopsWhereTheTweenStandsWithoutItsCompletion) {
  Transform& t = NewTransform();
  bool completed = false;
  TweenHandle h =
      TweenLocalMove(t, {10.f, 0.f, 0.f}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  tw.RunFrames(4);
  h.Kill();
  // A second kill on the same handle must do nothing.
  h.Kill();
  tw.RunFrames(10);
  // Four linear frames of 0.02 s are 0.4 of the duration, so the value stays at 4.
  EXPECT_TRUE(Near(t.LocalPosition(), {4.f, 0.f, 0.f}));
  EXPECT_FALSE(completed);
  // A dead handle's set-up is ignored.
  h.SetEase(Ease::InQuad).SetLoops(3).SetDelay(1.f).OnComplete([&] { completed = true; });
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, KillTweensOfATransformLeavesOthersRunning) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  bool completed = false;
  TweenLocalMove(a, {1.f, 0.f, 0.f}, 0.2f).OnComplete([&] { completed = true; });
  TweenLocalRotate(a, {0.f, 90.f, 0.f}, 0.2f);
  TweenPunchScale(a, Vector3(0.5f), 0.2f);
  TweenHandle kept = TweenLocalMove(b, {1.f, 0.f, 0.f}, 0.2f);
  tw.RunFrames(2);
  KillTweens(a);
  // The move, the rotation and the punch on `a` all go, whatever property they drive; just the
  // move on `b` is left.
  EXPECT_EQ(tw->Use<TweenSystem>().ActiveCount(), 1u);
  tw.RunFrames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(b.LocalPosition(), Vector3(1.f, 0.f, 0.f));
  EXPECT_FALSE(kept.IsActive());
}

// Completions that change the tweens ---------------------------------------------------------------

TEST_F(TweenTest, CompletionCanChainATweenThatStartsFromTheEndNextFrame) {
  // The washing machine: the hop into the tub completes and starts the run to the middle.
  Transform& animal = NewTransform();
  animal.SetPosition({0.f, 1.f, 0.f});
  const Vector3 tub(2.f, 0.5f, 0.f);
  const Vector3 middle(4.f, 0.5f, 0.f);
  bool pressFinished = false;
  // Declared outside the completion so that the test can follow the second tween, which doesn't
  // exist until the first one ends.
  TweenHandle run;
  TweenJump(animal, tub, 0.25f, 1, 0.65f).SetEase(Ease::InOutSine).OnComplete([&] {
    run = TweenMove(animal, middle, 1.15f).SetEase(Ease::InOutSine).OnComplete([&] { pressFinished = true; });
  });
  tw.RunFrames(33);
  ASSERT_TRUE(run.IsActive());
  // The run is already active but has written nothing, so the animal stands exactly on the tub at
  // the end of frame 33.
  EXPECT_EQ(animal.Position(), tub);
  // The run began in the next frame's tween phase, from the tub.
  tw.RunFrames(1);
  EXPECT_TRUE(Near(animal.Position(), Interpolate(tub, middle, Eased(Ease::InOutSine, 0.02f / 1.15f))));
  // 57 frames of the run make 1.14 s, just short of 1.15 s; the 58th frame finishes it.
  tw.RunFrames(56);
  EXPECT_FALSE(pressFinished);
  tw.RunFrames(1);
  EXPECT_TRUE(pressFinished);
  EXPECT_EQ(animal.Position(), middle);
}

TEST_F(TweenTest, CompletionThatKillsALaterTweenStopsItBeforeItsUpdate) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  TweenHandle later;
  // Captures `later` by reference while it is still empty; by the time the completion runs, the
  // next line has filled it in.
  TweenLocalMove(a, {1.f, 0.f, 0.f}, 0.1f).OnComplete([&] { later.Kill(); });
  // Made second and so updated second: in frame 5 the completion of the first tween comes before
  // this one's turn. A fifth update would leave the value at 1.
  later = TweenLocalMove(b, {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
  tw.RunFrames(5);
  EXPECT_FALSE(later.IsActive());
  // Four updates of 0.02 s: the fifth never ran.
  EXPECT_TRUE(Near(b.LocalPosition(), {0.8f, 0.f, 0.f}));
}

TEST_F(TweenTest, TweenStartedInAFreedSlotIsNotReachedByTheOldHandle) {
  Transform& t = NewTransform();
  TweenHandle first;
  TweenHandle second;
  int secondCompletions = 0;
  first = TweenLocalMove(t, {1.f, 0.f, 0.f}, 0.1f).OnComplete([&] {
    // Runs with its own tween already over, so this one may take its slot.
    EXPECT_FALSE(first.IsActive());
    second = TweenLocalMove(t, {1.f, 5.f, 0.f}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
      ++secondCompletions;
    });
    // Both calls use the handle of the finished tween. If it still reached the slot, the first
    // would kill the new tween and the second would make it endless, so the single completion
    // checked below would never come.
    first.Kill();
    first.SetLoops(-1);
  });
  tw.RunFrames(5);
  ASSERT_TRUE(second.IsActive());
  // The second tween has not moved anything yet; this is the exact end of the first.
  EXPECT_EQ(t.LocalPosition(), Vector3(1.f, 0.f, 0.f));
  tw.RunFrames(5);
  EXPECT_EQ(secondCompletions, 1);
  EXPECT_EQ(t.LocalPosition(), Vector3(1.f, 5.f, 0.f));
}

TEST_F(TweenTest, CompletionThatDestroysItsOwnObjectAndThrowsIsLogged) {
  // The trash can: the thrown item's jump completes, and its completion destroys the item.
  auto& item = tw->CreateObject("item");
  Transform& next = NewTransform("next");
  TweenJump(item.GetTransform(), {1.f, 0.f, 0.f}, 0.5f, 1, 0.1f).OnComplete([&] {
    // The item's own tween is the one completing, so the tween system must get through the rest of
    // the frame without the object and with an exception coming out of the callback.
    tw->Destroy(item);
    throw std::runtime_error("listener failed");
  });
  // Due in the same frame as the jump and updated after it, so it finishes only if the exception
  // doesn't cut the frame's updates short.
  TweenHandle after = TweenLocalMove(next, {1.f, 0.f, 0.f}, 0.1f);
  // Taken while the item still exists. Afterwards it can be compared with null without touching
  // the destroyed object.
  auto itemHandle = item.GetHandle();
  tw.RunFrames(5);
  EXPECT_TRUE(tw.Log().Contains("listener failed"));
  EXPECT_FALSE(after.IsActive());
  EXPECT_EQ(next.LocalPosition(), Vector3(1.f, 0.f, 0.f));
  EXPECT_TRUE(itemHandle == nullptr);
}

TEST_F(TweenTest, ValueWriterThatThrowsEndsOnlyItsOwnTween) {
  float good = 0.f;
  // Throws at its first write, so the tween that comes after it has its whole run ahead of it.
  TweenHandle bad = TweenValue(
      tw.World(), [] { return 0.f; }, [](float) { throw std::runtime_error("no bar"); }, 1.f, 0.2f);
  TweenHandle fine = TweenValue(
      tw.World(), [&] { return good; }, [&](float v) { good = v; }, 1.f, 0.2f);
  tw.RunFrames(10);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(tw.Log().Contains("no bar"));
  // The second tween must get its update in the very frame the first one throws, and in each later
  // one, to be at 1 after ten frames.
  EXPECT_EQ(good, 1.f);
  EXPECT_FALSE(fine.IsActive());
}

TEST_F(TweenTest, ASteadyStreamOfSlidesReusesSlotsAndEndsOnTheNewest) {
  Transform& t = NewTransform();
  // A new 0.1 s slide every frame, as the stack re-slides its items: at most 5 run at once.
  for (int frame = 0; frame < 200; ++frame) {
    // Several slides write the same position in one frame, and the one started last must win.
    // Their start values differ, as each is read when the slide first updates.
    TweenLocalMove(t, {static_cast<float>(frame), 0.f, 0.f}, 0.1f);
    tw.RunFrames(1);
    EXPECT_LE(Tweens().ActiveCount(), 5u);
  }
  // The last slide has had one of its five frames, so these are enough to finish it and empty the
  // system.
  tw.RunFrames(5);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  // The target of the newest slide, frame 199, reached exactly although older slides overlapped
  // it.
  EXPECT_EQ(t.LocalPosition(), Vector3(199.f, 0.f, 0.f));
}

}  // namespace
}  // namespace engine
