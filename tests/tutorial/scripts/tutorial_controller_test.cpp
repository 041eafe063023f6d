/*
 * Drives a controller through small tutorial scenes whose steps wait for milestones, and reads the
 * progress back from the preferences, the guide line and the milestones' listeners. A typical test
 * installs a scene, runs one frame so that the first step starts, raises a milestone and runs
 * another frame so that the controller moves on. Preferences and milestones outlast a restart of
 * the scene, which is what lets the tests resume or finish a tutorial across launches. Stored
 * values are written before the scene is installed, as an earlier session would have left them.
 */
#include "tutorial/scripts/tutorial_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_world.h"
#include "tests/support/tutorial_fixtures.h"

namespace {

using EventScripts::GameAssets::GameEvents::VoidEvent;
using salon_test::StepSetup;
using salon_test::TutorialScene;

// The keys are spelled out here, so renaming one in the controller, which would lose players'
// stored progress, fails these tests.
constexpr std::string_view kStepKey = "TutorialStep";
constexpr std::string_view kCompleteKey = "TutorialIsCompleted";

// A tutorial of steps that each wait for their own milestone.
class StepTutorial : public ::testing::Test {
 protected:
  // Creates milestones on demand up to the one asked for: Milestone(3) on an empty list makes
  // Milestone0 to Milestone3. The returned reference is to the asset, not to the vector's slot, so
  // it stays valid when the vector grows.
  VoidEvent& Milestone(int id) {
    while (static_cast<int>(milestones.size()) <= id)
      milestones.push_back(
          &salon_test::CreateMilestone(world.World(), "Milestone" + std::to_string(milestones.size())));
    return *milestones[static_cast<size_t>(id)];
  }

  // The order of the ids is the order in which the steps are placed, and each step follows the
  // milestone numbered like its Id. No frame runs here, so no step has started when this returns.
  TutorialScene Install(const std::vector<int>& ids) {
    std::vector<StepSetup> steps;
    for (int id : ids) steps.push_back({id, &Milestone(id)});
    return salon_test::InstallTutorialScene(world.World(), steps);
  }

  // Whether the step with this Id has started: it listens to its milestone only from then on.
  bool Started(int id) { return !Milestone(id).gameEvent.Empty(); }

  // The fallback of -1 keeps a key that was never written apart from a stored step 0.
  int StoredStep() { return world.Prefs().ReadInt(kStepKey, -1); }

  salon_test::TestWorld world;
  std::vector<VoidEvent*> milestones;
};

TEST_F(StepTutorial, FirstLaunchStartsStepZeroAndMovesOnWhenItIsDone) {
  TutorialScene scene = Install({0, 1, 2});
  world.RunFrames(1);
  EXPECT_TRUE(Started(0));
  EXPECT_FALSE(Started(1));
  EXPECT_EQ(scene.guide.positions->pos1.Raw(), &scene.Destination(0));
  // Starting step 0 stores nothing; the key first appears with the value 1, when step 0 has ended.
  EXPECT_FALSE(world.Prefs().Has(kStepKey));

  Milestone(0).Raise();
  // Raising only marks the step as done. The controller notices at its check in the next frame, so
  // the stored index is read after that frame.
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(scene.controller->currentStep, 1);
  EXPECT_TRUE(Started(1));
  EXPECT_EQ(scene.guide.positions->pos1.Raw(), &scene.Destination(1));
  EXPECT_FALSE(world.Prefs().Has(kCompleteKey));
}

TEST_F(StepTutorial, StepsPlacedOutOfOrderRunInIdOrder) {
  // Step 2 is placed first, yet step 0 must start, so placement must not decide the order.
  TutorialScene scene = Install({2, 0, 1});
  world.RunFrames(1);
  EXPECT_TRUE(Started(0));
  EXPECT_FALSE(Started(1));
  EXPECT_FALSE(Started(2));
  for (int id : {0, 1, 2}) {
    ASSERT_EQ(scene.controller->currentStep, id);
    Milestone(id).Raise();
    world.RunFrames(1);
  }
  EXPECT_TRUE(scene.controller->isComplated);
  // The stored index ends one past the last Id: 3 after the steps 0, 1 and 2.
  EXPECT_EQ(StoredStep(), 3);
}

TEST_F(StepTutorial, AMilestoneOfALaterStepRaisedEarlyIsNotSeen) {
  TutorialScene scene = Install({0, 1});
  world.RunFrames(1);
  // Step 1 is not listening yet, so this raise is lost and not remembered. Even three frames later
  // the tutorial still stands at step 1, until the milestone is raised a second time.
  Milestone(1).Raise();
  Milestone(0).Raise();
  world.RunFrames(3);
  EXPECT_EQ(scene.controller->currentStep, 1);
  Milestone(1).Raise();
  world.RunFrames(1);
  EXPECT_TRUE(scene.controller->isComplated);
}

TEST_F(StepTutorial, AStoredStepResumesThere) {
  world.Prefs().WriteInt(kStepKey, 3);
  TutorialScene scene = Install({0, 1, 2, 3, 4});
  world.RunFrames(1);
  // The steps before the stored one are passed over without ever starting, so their milestones
  // gain no listener.
  for (int id : {0, 1, 2, 4}) EXPECT_FALSE(Started(id)) << "step " << id;
  EXPECT_TRUE(Started(3));
  EXPECT_EQ(scene.guide.positions->pos1.Raw(), &scene.Destination(3));
  Milestone(3).Raise();
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 4);
}

TEST_F(StepTutorial, ARestartResumesTheStepReachedAndStartsItAfresh) {
  Install({0, 1, 2});
  world.RunFrames(1);
  Milestone(0).Raise();
  world.RunFrames(2);
  // Only the scene is built anew; the stored index 1 and the milestone assets carry over. The flag
  // of step 1 must come back as false, or the step would end without its milestone.
  TutorialScene again = salon_test::RestartTutorialScene(world.World());
  world.RunFrames(1);
  EXPECT_EQ(again.controller->currentStep, 1);
  EXPECT_FALSE(again.Step(1).condition);
  // Only the new scene's step listens: the old one let go of the asset with its scene.
  EXPECT_EQ(Milestone(1).gameEvent.Count(), 1u);
  EXPECT_TRUE(Milestone(0).gameEvent.Empty());
}

TEST_F(StepTutorial, AChildWithoutAStepIsIgnoredAndNotCounted) {
  std::vector<StepSetup> steps{{0, &Milestone(0)}, {1, &Milestone(1)}};
  TutorialScene scene = salon_test::InstallTutorialScene(
      world.World(), steps, [](engine::World& w) { w.CreateObject("Decoration", w.FindObject("Steps")); });
  // The extra object sits among the steps under the same parent. Counting it would give 3 places
  // and shift the end of the tutorial.
  EXPECT_EQ(scene.controller->steps.size(), 2u);
  world.RunFrames(1);
  Milestone(0).Raise();
  world.RunFrames(1);
  Milestone(1).Raise();
  world.RunFrames(1);
  EXPECT_TRUE(scene.controller->isComplated);
  EXPECT_EQ(StoredStep(), 2);
}

TEST_F(StepTutorial, AfterTheLastStepBothKeysAreWrittenAndTheGuideLineHides) {
  TutorialScene scene = Install({0});
  world.RunFrames(1);
  ASSERT_TRUE(scene.guide.object->ActiveSelf());
  Milestone(0).Raise();
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(world.Prefs().ReadString(kCompleteKey), "True");
  // In the session that finishes the tutorial the guide line is only deactivated; both objects are
  // removed at the next launch.
  EXPECT_FALSE(scene.guide.object->ActiveSelf());
  // Finished is final: later raises change nothing.
  Milestone(0).Raise();
  world.RunFrames(2);
  EXPECT_EQ(StoredStep(), 1);
}

TEST_F(StepTutorial, AFinishedTutorialRemovesItselfAndTheGuideLineAtTheNextLaunch) {
  Install({0, 1});
  world.RunFrames(1);
  Milestone(0).Raise();
  world.RunFrames(1);
  Milestone(1).Raise();
  world.RunFrames(1);
  ASSERT_EQ(world.Prefs().ReadString(kCompleteKey), "True");

  TutorialScene again = salon_test::RestartTutorialScene(world.World());
  ASSERT_NE(again.controller, nullptr);
  // The flag is already set before a frame has run, while the controller still exists. The removal
  // is visible after the first frame.
  EXPECT_TRUE(again.controller->isComplated);
  world.RunFrames(1);
  EXPECT_EQ(world->FindObject("Tutorial"), nullptr);
  EXPECT_EQ(world->FindObject("GuideLine"), nullptr);
  // Empty listener lists show that no step started on the way to the removal.
  EXPECT_TRUE(Milestone(0).gameEvent.Empty());
  EXPECT_TRUE(Milestone(1).gameEvent.Empty());
  EXPECT_EQ(StoredStep(), 2);
  EXPECT_EQ(world.Prefs().ReadString(kCompleteKey), "True");
}

// The removal asks for the exact mark; the flag reads "True" or "False" in any letter case, and a
// damaged mark reads as not finished.
struct MarkCase {
  const char* name;
  const char* stored;
  // Whether the tutorial and the guide line are gone after the first frame.
  bool removed;
  // The flag as read straight after the scene is installed, before any frame.
  bool finished;
};
// Found by googletest through the type's namespace, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.name;
}

class FinishedMark : public StepTutorial, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FinishedMark, DecidesRemovalAndTheFlag) {
  const MarkCase& c = GetParam();
  // The mark must be stored before the scene is installed, because the flag is checked without
  // running a frame.
  world.Prefs().WriteString(kCompleteKey, c.stored);
  TutorialScene scene = Install({0});
  EXPECT_EQ(scene.controller->isComplated, c.finished);
  world.RunFrames(1);
  EXPECT_EQ(world->FindObject("Tutorial") == nullptr, c.removed);
  EXPECT_EQ(world->FindObject("GuideLine") == nullptr, c.removed);
  // A damaged or empty mark is taken silently: it must not produce a log line.
  EXPECT_TRUE(world.Log().Lines().empty());
}

// "true" is the case that separates the two readings: the flag accepts it as finished, but the
// exact comparison for the removal does not, so both objects stay. The case names become part of
// the test names and so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(StepTutorial, FinishedMark,
                         ::testing::Values(MarkCase{"ExactMark", "True", true, true},
                                           MarkCase{"LowerCase", "true", false, true},
                                           MarkCase{"OtherWord", "False", false, false},
                                           MarkCase{"Damaged", "Tru", false, false},
                                           MarkCase{"Empty", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepTutorial, AStepFollowedByAnAutoPassStepEndsOneFrameApart) {
  std::vector<StepSetup> steps{
      {0, &Milestone(0)},
      {1, &Milestone(1), [](engine::World&, salon_test::EventStep& s) { s.isAutoPass = true; }}};
  TutorialScene scene = salon_test::InstallTutorialScene(world.World(), steps);
  world.RunFrames(1);
  Milestone(0).Raise();
  // This frame ends step 0 and makes step 1 current. Although step 1 passes by itself, its end is
  // seen only at the following check, so the index goes 1, then 2, and never skips a value.
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_FALSE(scene.controller->isComplated);
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 2);
  EXPECT_TRUE(scene.controller->isComplated);
}

TEST_F(StepTutorial, AnAutoPassLastStepEndsTheTutorialInTheFirstFrame) {
  std::vector<StepSetup> steps{
      {0, &Milestone(0), [](engine::World&, salon_test::EventStep& s) { s.isAutoPass = true; }}};
  TutorialScene scene = salon_test::InstallTutorialScene(world.World(), steps);
  // The step starts and is found done within the same frame, so one frame is enough to store index
  // 1 and the finished mark.
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(world.Prefs().ReadString(kCompleteKey), "True");
  EXPECT_FALSE(scene.guide.object->ActiveSelf());
}

// Stopped between saving the index past the last step and writing the finished mark, the game
// finds every step done: the tutorial finishes at its first check instead of asking a step that
// does not exist.
TEST_F(StepTutorial, AStoredStepPastTheEndFinishesTheTutorial) {
  // With two steps, 0 and 1, the index 2 points just past the end while the finished mark is still
  // absent.
  world.Prefs().WriteInt(kStepKey, 2);
  TutorialScene scene = Install({0, 1});
  world.RunFrames(1);
  EXPECT_TRUE(scene.controller->isComplated);
  EXPECT_EQ(world.Prefs().ReadString(kCompleteKey), "True");
  EXPECT_FALSE(scene.guide.object->ActiveSelf());
  EXPECT_FALSE(Started(0));
  EXPECT_FALSE(Started(1));
}

// Ids that leave a gap: the missing place is passed over and the tutorial still runs to its end.
TEST_F(StepTutorial, AGapInTheIdsIsPassedOver) {
  TutorialScene scene = Install({0, 2});
  // The list is sized by the highest Id, not by the number of steps: Ids 0 and 2 give three
  // places, and place 1 stays empty.
  ASSERT_EQ(scene.controller->steps.size(), 3u);
  world.RunFrames(1);
  Milestone(0).Raise();
  // Two frames leave time to end step 0 and to get past the empty place 1.
  world.RunFrames(2);
  EXPECT_EQ(scene.controller->currentStep, 2);
  EXPECT_TRUE(Started(2));
  Milestone(2).Raise();
  world.RunFrames(1);
  EXPECT_TRUE(scene.controller->isComplated);
  EXPECT_TRUE(world.Log().Lines().empty());
}

TEST_F(StepTutorial, ATutorialWithoutStepsFinishesAtOnce) {
  // With no step at all the first check already counts as past the end, and nothing is logged.
  TutorialScene scene = Install({});
  world.RunFrames(1);
  EXPECT_TRUE(scene.controller->isComplated);
  EXPECT_TRUE(world.Log().Lines().empty());
}

}  // namespace
