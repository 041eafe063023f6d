// The frame clock as components read it: one sample per frame, scaled by the time scale, with the
// fixed step inside physics steps.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/test_world.h"

namespace {

using salon_test::TestWorld;

// Writes down what the clock says in each frame and each physics step.
class ClockReader : public engine::Component {
 public:
  struct Reading {
    int64_t frame;
    float deltaTime;
    float unscaledDeltaTime;
    double time;
    double unscaledTime;
  };
  std::vector<Reading> frames;
  std::vector<float> physicsDeltas;
  std::vector<float> afterFrameDeltas;
  // Changed inside the frame's each-frame hook, from the frame of that number.
  int64_t changeScaleAtFrame = -1;
  float changedScale = 1.f;

 protected:
  void EachFrame() override {
    const engine::Clock& c = GetWorld().GetClock();
    frames.push_back({c.FrameCount(), c.DeltaTime(), c.UnscaledDeltaTime(), c.Time(), c.UnscaledTime()});
    if (c.FrameCount() == changeScaleAtFrame) GetWorld().GetClock().SetTimeScale(changedScale);
  }
  void EachPhysicsStep() override { physicsDeltas.push_back(GetWorld().GetClock().DeltaTime()); }
  void AfterEachFrame() override { afterFrameDeltas.push_back(GetWorld().GetClock().DeltaTime()); }
};

struct ClockCase {
  const char* name;
  float frameTime;
  float timeScale;
  float deltaTime;  // what each frame reads
  int frames;
  double time;  // scaled, after those frames
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.name;
}

const ClockCase kClockCases[] = {
    {"Steady", 0.02f, 1.f, 0.02f, 10, 0.2},
    {"HalfSpeed", 0.02f, 0.5f, 0.01f, 10, 0.1},
    {"DoubleSpeed", 1.f / 60.f, 2.f, 1.f / 30.f, 6, 0.2},
    {"Paused", 0.02f, 0.f, 0.f, 10, 0.0},
    {"ANegativeScaleIsAPause", 0.02f, -1.f, 0.f, 10, 0.0},
    {"ANegativeFrameTimeIsAnEmptyFrame", -0.02f, 1.f, 0.f, 10, 0.0},
};

class FrameClock : public testing::TestWithParam<ClockCase> {};

TEST_P(FrameClock, EveryFrameReadsItsScaledLengthAndTheClockAddsThemUp) {
  const ClockCase& c = GetParam();
  TestWorld tw(c.frameTime);
  tw->GetClock().SetTimeScale(c.timeScale);
  // Started before the first frame, so it reads every frame from number 1.
  auto& reader = tw->CreateObject("reader").AddComponent<ClockReader>();
  tw.RunFrames(c.frames);

  ASSERT_EQ(reader.frames.size(), static_cast<size_t>(c.frames));
  const float unscaled = c.frameTime < 0.f ? 0.f : c.frameTime;
  for (int i = 0; i < c.frames; ++i) {
    SCOPED_TRACE(i);
    const ClockReader::Reading& r = reader.frames[i];
    EXPECT_EQ(r.frame, i + 1);
    EXPECT_FLOAT_EQ(r.deltaTime, c.deltaTime);
    EXPECT_FLOAT_EQ(r.unscaledDeltaTime, unscaled);
    // The clock has already moved by the frame being run.
    EXPECT_NEAR(r.time, c.deltaTime * (i + 1.0), 1e-6);
    EXPECT_NEAR(r.unscaledTime, unscaled * (i + 1.0), 1e-6);
  }
  EXPECT_NEAR(tw->GetClock().Time(), c.time, 1e-6);
  EXPECT_EQ(tw->GetClock().FrameCount(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Core, FrameClock, testing::ValuesIn(kClockCases),
                         [](const testing::TestParamInfo<ClockCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FrameClockPhysics, APhysicsStepReadsTheFixedStepAndTheRestOfTheFrameItsOwnLength) {
  TestWorld tw(0.05f);
  auto& reader = tw->CreateObject("reader").AddComponent<ClockReader>();
  tw.RunFrames(1);  // starts the reader
  reader.physicsDeltas.clear();
  reader.frames.clear();
  tw.RunFrames(2);
  // The first frame's 0.05 s left 0.01 s owed: the next two frames take 3 steps, then 2.
  EXPECT_EQ(reader.physicsDeltas, std::vector<float>(5, engine::Clock::kFixedStep));
  ASSERT_EQ(reader.frames.size(), 2u);
  EXPECT_FLOAT_EQ(reader.frames[0].deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(reader.frames[1].deltaTime, 0.05f);
}

TEST(FrameClockScale, AChangeDuringAFrameTakesEffectFromTheNextFrame) {
  TestWorld tw;
  auto& reader = tw->CreateObject("reader").AddComponent<ClockReader>();
  reader.changeScaleAtFrame = 2;
  reader.changedScale = 0.5f;
  tw.RunFrames(4);
  ASSERT_EQ(reader.frames.size(), 4u);
  EXPECT_FLOAT_EQ(reader.frames[1].deltaTime, 0.02f);
  EXPECT_EQ(reader.afterFrameDeltas[1], reader.frames[1].deltaTime) << "the whole frame reads one length";
  EXPECT_FLOAT_EQ(reader.frames[2].deltaTime, 0.01f);
  EXPECT_FLOAT_EQ(reader.frames[3].deltaTime, 0.01f);
  EXPECT_NEAR(tw->GetClock().Time(), 0.06, 1e-6);
  EXPECT_NEAR(tw->GetClock().UnscaledTime(), 0.08, 1e-6);
}

}  // namespace
