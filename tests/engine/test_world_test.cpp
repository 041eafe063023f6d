// The test world itself: every engine and gameplay test leans on its clock, its run helpers, its seed
// and its stand-ins for the platform, so they are held to what they promise here.
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/platform/sqlite_preferences.h"
#include "tests/support/temporary_preferences_file.h"

namespace {

using salon_test::TemporaryPreferencesFile;
using salon_test::TestWorld;

struct RunCase {
  const char* name;
  float frameTime;
  float timeScale;
  // Drives the world and passes on the result of RunUntil; the cases for helpers without a result
  // just give true.
  std::function<bool(TestWorld&)> run;
  int64_t frames;
  bool result;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

// RunSeconds goes on to the next whole frame: 0.1 s in frames of 0.03 s takes 4 of them (0.12 s).
// It counts unscaled time, so half the time scale still takes 5 frames, not 10. RunUntil looks at
// its condition before the first frame, hence 0 frames when it is already true.
const RunCase kRunCases[] = {
    {"FramesAtTheirFixedLength", 0.02f, 1.f, [](TestWorld& tw) { tw.RunFrames(7); return true; }, 7,
     true},
    {"SecondsInWholeFrames", 0.02f, 1.f, [](TestWorld& tw) { tw.RunSeconds(0.1); return true; }, 5,
     true},
    {"SecondsOvershootToTheNextWholeFrame", 0.03f, 1.f,
     [](TestWorld& tw) { tw.RunSeconds(0.1); return true; }, 4, true},
    {"SecondsAreUnscaled", 0.02f, 0.5f, [](TestWorld& tw) { tw.RunSeconds(0.1); return true; }, 5,
     true},
    {"UntilAlreadyTrueRunsNothing", 0.02f, 1.f,
     [](TestWorld& tw) { return tw.RunUntil([] { return true; }); }, 0, true},
    {"UntilStopsAtTheFrameThatMadeItTrue", 0.02f, 1.f,
     [](TestWorld& tw) { return tw.RunUntil([&] { return tw->GetClock().FrameCount() == 3; }); },
     3, true},
    {"UntilGivesUpAfterItsSeconds", 0.02f, 1.f,
     [](TestWorld& tw) { return tw.RunUntil([] { return false; }, 0.1); }, 5, false},
};

class TestWorldRuns : public testing::TestWithParam<RunCase> {};

TEST_P(TestWorldRuns, MoveTimeOnlyByWholeFramesOfTheFixedLength) {
  const RunCase& c = GetParam();
  TestWorld tw(c.frameTime);
  tw->GetClock().SetTimeScale(c.timeScale);
  EXPECT_EQ(c.run(tw), c.result);
  EXPECT_EQ(tw->GetClock().FrameCount(), c.frames);
  // At half the time scale, 5 frames of 0.02 s must show 0.1 s unscaled and 0.05 s scaled.
  EXPECT_NEAR(tw->GetClock().UnscaledTime(), c.frameTime * static_cast<double>(c.frames), 1e-6);
  EXPECT_NEAR(tw.Time(), c.frameTime * c.timeScale * static_cast<double>(c.frames), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Support, TestWorldRuns, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.name);
                         });

std::vector<int> Draws(TestWorld& tw) {
  std::vector<int> out;
  for (int i = 0; i < 20; ++i) out.push_back(tw->GetRandom().Range(0, 1000));
  return out;
}

TEST(TestWorldSeed, TheSameSeedGivesTheSameDrawsAndAnotherSeedOthers) {
  TestWorld first;
  TestWorld second;
  // The frame time is passed only to reach the seed behind it.
  TestWorld other(TestWorld::kFrameTime, 8);
  // Drawing moves the generator on, so the first world's numbers are kept and compared twice; a
  // second call on it would give the numbers after those.
  const std::vector<int> draws = Draws(first);
  EXPECT_EQ(Draws(second), draws);
  EXPECT_NE(Draws(other), draws);
}

engine::Task FailLater() {
  // The wait moves the failure into a later frame, so the error comes from resuming the task and
  // not from starting it.
  co_await engine::WaitFrames{1};
  throw std::runtime_error("lost the receipt");
}

TEST(TestWorldRecorders, AreTheServicesTheGameReaches) {
  TestWorld tw;
  // Everything is requested through the world and read back through the accessors of the test
  // world, which proves that both lead to the same services.
  engine::World& world = tw.World();
  world.GetVibration().Vibrate(40);
  world.GetVibration().Vibrate(250);
  world.GetAnalytics().SendProgression(engine::ProgressionStatus::Start, "Level 2");
  world.GetLog().Write("the salon opens");
  world.RunTask(FailLater());
  tw.RunFrames(2);

  EXPECT_EQ(tw.Vibrations().Requests(), (std::vector<int>{40, 250}));
  ASSERT_EQ(tw.Analytics().Records().size(), 1u);
  EXPECT_EQ(tw.Analytics().Records()[0],
            (engine::ProgressionRecord{engine::ProgressionStatus::Start, "Level 2", "", "", 0}));
  EXPECT_TRUE(tw.Log().Contains("the salon opens"));
  EXPECT_EQ(tw.Errors().Count(), 1);
  EXPECT_TRUE(tw.Log().Contains("lost the receipt"));
}

TEST(TestWorldPreferences, AreInMemoryAndOwnedByEachWorld) {
  TestWorld first;
  first.Prefs().WriteInt("score", 12);
  // Created after the write while the first world is still alive, so a store shared between worlds
  // would show the score here.
  TestWorld second;
  EXPECT_FALSE(second.Prefs().Has("score"));
  EXPECT_EQ(first.PreferencesPath(), "");
}

TEST(TestWorldPreferences, OnATemporaryFileAreTheSqliteStoreAndOutliveAWorld) {
  namespace fs = std::filesystem;
  auto file = std::make_shared<TemporaryPreferencesFile>();
  // Copied out now because the file pointer is reset before the folder is looked for the last
  // time.
  const fs::path folder = fs::path(file->Path()).parent_path();
  {
    TestWorld first(file);
    EXPECT_NE(dynamic_cast<engine::SqlitePreferences*>(&first.Prefs()), nullptr);
    EXPECT_EQ(first.PreferencesPath(), file->Path());
    first.Prefs().WriteInt("Level", 3);
    first.Prefs().WriteString("TutorialStep", "cashier");
    EXPECT_TRUE(fs::is_regular_file(file->Path()));
  }
  // The program starting again on what the first run saved.
  {
    // The first world has been destroyed by now, so the values have to come from the file.
    TestWorld again(file);
    EXPECT_EQ(again.Prefs().ReadInt("Level"), 3);
    EXPECT_EQ(again.Prefs().ReadString("TutorialStep"), "cashier");
    // Leaves the world as the only holder. The file must stay usable until that world ends at the
    // closing brace, and then its folder disappears.
    file.reset();
    again.Prefs().WriteInt("Level", 4);
    EXPECT_TRUE(fs::exists(folder)) << "the world still holds the file";
  }
  EXPECT_FALSE(fs::exists(folder)) << "the file's folder goes with its last holder";
}

}  // namespace
