#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using salon_test::TestWorld;

// Registers its timer methods at construction, as the game's components do, and notes the frame of
// every call.
class Ticker : public engine::Component {
 public:
  explicit Ticker(std::vector<int64_t>& ticks, std::vector<int64_t>* others = nullptr)
      : ticks_(ticks), others_(others) {
    RegisterTimerMethod("Tick", [this] { ticks_.push_back(Frame()); });
    RegisterTimerMethod("Other", [this] {
      if (others_) others_->push_back(Frame());
    });
    RegisterTimerMethod("Throw", [this] {
      ticks_.push_back(Frame());
      throw std::runtime_error("broken tick");
    });
    RegisterTimerMethod("StopMyself", [this] {
      ticks_.push_back(Frame());
      if (ticks_.size() == 2) StopRepeating("StopMyself");
    });
    RegisterTimerMethod("StartOther", [this] {
      ticks_.push_back(Frame());
      StartRepeating("Other", 0.f, 0.02f);
    });
  }

 private:
  int64_t Frame() const { return GetWorld().GetClock().FrameCount(); }
  std::vector<int64_t>& ticks_;
  std::vector<int64_t>* others_;
};

struct Timers : ::testing::Test {
  std::vector<int64_t> ticks;
  std::vector<int64_t> others;
  TestWorld tw;
  Ticker& MakeTicker() { return tw->CreateObject("ticker").AddComponent<Ticker>(ticks, &others); }
};

// Timing

struct ScheduleCase {
  const char* label;
  float frameTime;
  float timeScale;
  float firstDelay;
  float interval;
  int frames;
  std::vector<int64_t> tickFrames;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
  *os << c.label;
}

class TimerSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(TimerSchedule, TicksAfterTheFirstDelayThenEveryIntervalOnTheFirstFrameThatReachedIt) {
  const ScheduleCase& c = GetParam();
  std::vector<int64_t> ticks;
  TestWorld tw(c.frameTime);
  tw->GetClock().SetTimeScale(c.timeScale);
  auto& ticker = tw->CreateObject("o").AddComponent<Ticker>(ticks);
  ticker.StartRepeating("Tick", c.firstDelay, c.interval);
  tw.RunFrames(c.frames);
  EXPECT_EQ(ticks, c.tickFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerSchedule,
    ::testing::Values(
        // due at 0.1, 0.15, 0.2, 0.25: the grid of the interval, whatever frame each lands in
        ScheduleCase{"DelayThenInterval", 0.02f, 1.f, 0.1f, 0.05f, 13, {5, 8, 10, 13}},
        ScheduleCase{"NoDelay", 0.02f, 1.f, 0.f, 0.04f, 5, {1, 2, 4}},
        ScheduleCase{"OvershootingFrames", 0.03f, 1.f, 0.1f, 0.1f, 10, {4, 7, 10}},
        // a long frame owes several ticks and pays them all
        ScheduleCase{"SeveralTicksInOneFrame", 0.2f, 1.f, 0.f, 0.05f, 2, {1, 1, 1, 1, 1, 2, 2, 2, 2}},
        ScheduleCase{"HalfTimeScale", 0.02f, 0.5f, 0.1f, 0.1f, 20, {10, 20}},
        ScheduleCase{"OnceWhenTheIntervalIsZero", 0.02f, 1.f, 0.06f, 0.f, 20, {3}},
        ScheduleCase{"NegativeDelayIsNoDelay", 0.02f, 1.f, -1.f, 1.f, 5, {1}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.label); });

TEST_F(Timers, TheFirstDelayCountsInScaledTimeFromTheStart) {
  auto& t = MakeTicker();
  tw->GetClock().SetTimeScale(0.5f);
  tw.RunFrames(10);  // scaled clock at 0.1, unscaled at 0.2
  t.StartRepeating("Tick", 0.1f, 0.1f);
  tw.RunFrames(30);
  EXPECT_EQ(ticks, (std::vector<int64_t>{20, 30, 40}));
}

TEST(TimerLeftover, AQuarterSecondTimerAtThirtyMillisecondFramesTicksFourTimesASecond) {
  std::vector<int64_t> ticks;
  TestWorld tw(0.03f);
  auto& ticker = tw->CreateObject("o").AddComponent<Ticker>(ticks);
  ticker.StartRepeating("Tick", 0.25f, 0.25f);
  // Checked between the frames at which ticks fall due, away from the float noise of the boundaries.
  for (int frames : {10, 50, 101, 333, 999}) {
    while (tw->GetClock().FrameCount() < frames) tw.RunFrames(1);
    const double elapsed = frames * 0.03;
    EXPECT_EQ(static_cast<int>(ticks.size()), static_cast<int>(std::floor(elapsed / 0.25 + 1e-9)))
        << "after " << frames << " frames";
  }
  // A timer that restarted its interval from each late tick would have lost a whole tick per
  // second or so by now.
  EXPECT_EQ(ticks.size(), 119u);
}

// Control

TEST_F(Timers, StopByNameStopsOnlyThatTimer) {
  auto& t = MakeTicker();
  t.StartRepeating("Tick", 0.f, 0.02f);
  t.StartRepeating("Other", 0.f, 0.02f);
  tw.RunFrames(2);
  EXPECT_TRUE(t.IsRepeating("Tick"));
  t.StopRepeating("Tick");
  EXPECT_FALSE(t.IsRepeating("Tick"));
  EXPECT_TRUE(t.IsRepeating("Other"));
  const size_t ticksBefore = ticks.size();
  tw.RunFrames(3);
  EXPECT_EQ(ticks.size(), ticksBefore);
  EXPECT_EQ(others.size(), ticksBefore + 3);
  t.StopRepeating("Nothing");  // stopping what is not running is harmless

  t.StartRepeating("Tick", 0.f, 1.f);  // and a stopped timer can start again
  tw.RunFrames(1);
  EXPECT_EQ(ticks.size(), ticksBefore + 1);
  t.StopAllRepeating();
  EXPECT_FALSE(t.IsRepeating("Tick"));
  EXPECT_FALSE(t.IsRepeating("Other"));
  tw.RunFrames(2);
  EXPECT_EQ(ticks.size(), ticksBefore + 1);
}

TEST_F(Timers, StoppingOneComponentsTimerLeavesTheSameNameOnAnother) {
  auto& first = MakeTicker();
  std::vector<int64_t> secondTicks;
  auto& second = tw->CreateObject("second").AddComponent<Ticker>(secondTicks);
  first.StartRepeating("Tick", 0.f, 0.02f);
  second.StartRepeating("Tick", 0.f, 0.02f);
  first.StopRepeating("Tick");
  tw.RunFrames(2);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(secondTicks.size(), 3u);  // due at 0, 0.02 and 0.04
}

TEST_F(Timers, IsRepeatingUntilAOnceTimerHasFired) {
  auto& t = MakeTicker();
  EXPECT_FALSE(t.IsRepeating("Tick"));
  t.StartOnce("Tick", 0.04f);
  EXPECT_TRUE(t.IsRepeating("Tick"));
  tw.RunFrames(1);
  EXPECT_TRUE(t.IsRepeating("Tick"));
  tw.RunFrames(1);
  EXPECT_EQ(ticks, (std::vector<int64_t>{2}));
  EXPECT_FALSE(t.IsRepeating("Tick"));
}

TEST_F(Timers, AnUnknownNameThrows) {
  auto& t = MakeTicker();
  EXPECT_THROW(t.StartRepeating("tick", 0.f, 1.f), std::invalid_argument);  // names match exactly
  EXPECT_THROW(t.StartOnce("Missing", 1.f), std::invalid_argument);
  EXPECT_FALSE(t.IsRepeating("Missing"));
  EXPECT_EQ(tw->Timers().Count(), 0u);
}

TEST_F(Timers, AThrowingTickEndsOnlyThatCallAndTheTimerGoesOn) {
  auto& t = MakeTicker();
  t.StartRepeating("Throw", 0.f, 0.04f);
  t.StartRepeating("Other", 0.f, 0.04f);
  tw.RunFrames(8);
  EXPECT_EQ(ticks, (std::vector<int64_t>{1, 2, 4, 6, 8}));
  EXPECT_EQ(others, ticks);
  EXPECT_TRUE(t.IsRepeating("Throw"));
  EXPECT_TRUE(tw.Log().Contains("A timer call to 'Throw' failed: broken tick"));
}

TEST_F(Timers, ATickCanStopItsOwnTimerOrStartAnother) {
  auto& t = MakeTicker();
  t.StartRepeating("StopMyself", 0.f, 0.02f);
  t.StartOnce("StartOther", 0.04f);
  tw.RunFrames(5);
  EXPECT_EQ(ticks, (std::vector<int64_t>{1, 1, 2}));  // StopMyself twice, then StartOther
  EXPECT_FALSE(t.IsRepeating("StopMyself"));
  // Started during frame 2's timers with no delay, so due at 0.04 and 0.06: the next frame owes both.
  EXPECT_EQ(others, (std::vector<int64_t>{3, 3, 4, 5}));
}

// Life of the owner

TEST_F(Timers, ATimerWhoseComponentWasDestroyedStops) {
  auto& t = MakeTicker();
  t.StartRepeating("Tick", 0.f, 0.02f);
  tw.RunFrames(1);
  tw->Destroy(t);
  tw.RunFrames(1);  // still ticks in the frame of the destruction
  const size_t ticksAtDestruction = ticks.size();
  tw.RunFrames(5);
  EXPECT_EQ(ticks.size(), ticksAtDestruction);
  EXPECT_EQ(tw->Timers().Count(), 0u);
}

TEST_F(Timers, ATimerWhoseObjectWasDestroyedStops) {
  auto& t = MakeTicker();
  t.StartRepeating("Tick", 0.1f, 0.02f);
  tw->Destroy(t.Object());
  tw.RunFrames(10);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(tw->Timers().Count(), 0u);
}

// Timers belong to the component's life, not to its activity.
TEST_F(Timers, GoOnWhileTheComponentIsDisabledOrItsObjectInactive) {
  auto& t = MakeTicker();
  t.StartRepeating("Tick", 0.f, 0.02f);
  tw.RunFrames(1);
  t.SetEnabled(false);
  t.Object().SetActiveSelf(false);
  tw.RunFrames(3);
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_TRUE(t.IsRepeating("Tick"));
}

}  // namespace
