/*
 * Exercises what a single step does between its start and its end: listening for its milestone,
 * waiting for a balance and an object, steering the guide line and showing a camera shot. The
 * fixture puts the step under test at index 0 and a plain step behind it, so a stored index of 1
 * means that the first one ended. A step sets its flag and the controller acts on it at a check,
 * which is why many tests count frames exactly. Balance changes go through the heads-up display's
 * manager, which has to exist in the scene.
 */
#include "tutorial/scripts/tutorial_void_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/virtual_camera.h"
#include "salon/economy/buy_place.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"
#include "tests/support/tutorial_fixtures.h"

namespace {

using EventScripts::GameAssets::GameEvents::VoidEvent;
using salon_test::EventStep;
using salon_test::TutorialScene;

class EventStepTest : public ::testing::Test {
 protected:
  EventStepTest()
      : first(salon_test::CreateMilestone(world.World(), "First")),
        second(salon_test::CreateMilestone(world.World(), "Second")) {}

  // Step 0 authored by `setUp`, then a plain step 1, beside the heads-up display with `balance`.
  TutorialScene Install(const std::function<void(engine::World&, EventStep&)>& setUp, int balance = 0) {
    // The balance is stored first, so that the display created with the scene opens with it.
    world.Prefs().WriteInt("score", balance);
    // The second step gives the controller somewhere to go, so the end of step 0 shows as index 1
    // without finishing the tutorial and hiding the guide line.
    return salon_test::InstallTutorialScene(world.World(), {{0, &first, setUp}, {1, &second}},
                                            [](engine::World& w) { salon_test::CreateUIManager(w); });
  }

  // Step 0 at a pad that still costs 30, with a balance of 30; a step that also waits ends when the
  // place the pad reveals turns up, whatever the balance, as the salon's buy-pad steps do.
  TutorialScene InstallBuyPadStep(bool alsoWaits) {
    return Install(
        [alsoWaits](engine::World& w, EventStep& s) {
          // The pad is added to the step's own destination object, so the price is read from the
          // place the guide line leads to.
          auto& pad = s.destinationObj->Object().AddComponent<BuyPlace>();
          pad.MoneyForBuy = 30;
          pad.saveName = "TestPad";
          s.isBuyPlace = true;
          if (alsoWaits) {
            s.isWait = true;
            // The balance must exceed this threshold, so after the whole 30 is spent the remaining
            // 0 still passes. With a threshold of 0 the step would stay stuck.
            s.moneyNeedForContinou = -1;
            engine::SceneObject& bought = w.CreateObject("BoughtPlace");
            // The balance passes the threshold from the start, so an active object here would end
            // the step at once.
            bought.SetActiveSelf(false);
            s.WaitSituationObject = bought.GetHandle();
          }
        },
        30);
  }

  // A missing key reads as 0, so 0 means that no step has ended yet.
  int StoredStep() { return world.Prefs().ReadInt("TutorialStep", 0); }

  // Has to stay above the two references: members are initialized in declaration order, and both
  // milestones are created in this world.
  salon_test::TestWorld world;
  VoidEvent& first;
  VoidEvent& second;
};

TEST_F(EventStepTest, AnAutoPassStepRunsItsStartActionsAndEndsAtTheFirstCheckAfterIt) {
  TutorialScene scene = Install([](engine::World&, EventStep& s) { s.isAutoPass = true; });
  // Hidden by hand, so that finding the line active later proves that the step's start actions ran
  // even though it passes by itself.
  scene.guide.object->SetActiveSelf(false);
  world.RunFrames(1);
  EXPECT_TRUE(scene.Step(0).condition);
  EXPECT_TRUE(scene.guide.object->ActiveSelf());
  // The step subscribed to its milestone although it never needed it.
  EXPECT_EQ(first.gameEvent.Count(), 1u);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(scene.guide.positions->pos1.Raw(), &scene.Destination(1));
}

TEST_F(EventStepTest, TheListenerStaysUntilTheStepIsDisabled) {
  TutorialScene scene = Install({});
  world.RunFrames(1);
  first.Raise();
  world.RunFrames(1);
  ASSERT_EQ(StoredStep(), 1);
  // A later raise sets the flag again and changes nothing.
  EXPECT_EQ(first.gameEvent.Count(), 1u);
  first.Raise();
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 1);
  // Disabling the step is what releases the listener; ending it does not.
  scene.Step(0).SetEnabled(false);
  EXPECT_TRUE(first.gameEvent.Empty());
}

// Whatever else a step waits for or shows, its milestone ends it; a camera step without its camera
// still runs.
struct KindCase {
  const char* name;
  // May be empty, as in the plain case, which leaves the step as the fixture made it.
  std::function<void(engine::World&, EventStep&)> setUp;
};
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class EveryKindOfStep : public EventStepTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKindOfStep, EndsOnItsMilestone) {
  Install(GetParam().setUp);
  // Three frames without a raise show that none of these kinds ends by itself, so the later change
  // must come from the milestone.
  world.RunFrames(3);
  ASSERT_EQ(StoredStep(), 0);
  first.Raise();
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_TRUE(world.Log().Lines().empty());
}

// Each case sets one flag but leaves out what it refers to: the waiting step has no object, the
// camera step no camera and the buy step no pad. All must run without a log line and still end on
// the milestone.
INSTANTIATE_TEST_SUITE_P(
    EventStepTest, EveryKindOfStep,
    ::testing::Values(
        KindCase{"Plain", {}}, KindCase{"Waiting", [](engine::World&, EventStep& s) { s.isWait = true; }},
        KindCase{"CameraWithoutItsCamera", [](engine::World&, EventStep& s) { s.isCameraPlace = true; }},
        KindCase{"BuyPadWithoutItsPad", [](engine::World&, EventStep& s) { s.isBuyPlace = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A waiting step: threshold 50 on the balance, with the object it waits for under a parent.
struct WaitCase {
  const char* name;
  int balance;
  bool objectActive;
  bool parentActive;
  // The object is created either way; when this is false the step just never receives its handle.
  bool objectAssigned;
  bool ends;
};
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}

class WaitingStep : public EventStepTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingStep, EndsOnlyAboveTheThresholdWithItsObjectActive) {
  const WaitCase& c = GetParam();
  TutorialScene scene = Install(
      [&c](engine::World& w, EventStep& s) {
        s.isWait = true;
        s.moneyNeedForContinou = 50;
        engine::SceneObject& parent = w.CreateObject("WaitParent");
        parent.SetActiveSelf(c.parentActive);
        engine::SceneObject& object = w.CreateObject("WaitedFor", &parent);
        // Being active itself is not enough. Under an inactive parent the object does not count as
        // active, so a balance of 51 does not end the step.
        object.SetActiveSelf(c.objectActive);
        if (c.objectAssigned) s.WaitSituationObject = object.GetHandle();
      },
      c.balance);
  // The check that sees the condition sets the flag; the controller moves on at its next check.
  world.RunFrames(1);
  EXPECT_EQ(scene.Step(0).condition, c.ends);
  EXPECT_EQ(StoredStep(), 0);
  world.RunFrames(1);
  EXPECT_EQ(StoredStep(), c.ends ? 1 : 0);
  // Ten more frames show that a step that should stay does stay, and that one that ended moves no
  // further than step 1.
  world.RunFrames(10);
  EXPECT_EQ(StoredStep(), c.ends ? 1 : 0);
}

// The comparison is strict: a balance of 50 against a threshold of 50 keeps waiting, while 51 ends
// the step. Without an assigned object not even 500 is enough.
INSTANTIATE_TEST_SUITE_P(EventStepTest, WaitingStep,
                         ::testing::Values(WaitCase{"AtTheThreshold", 50, true, true, true, false},
                                           WaitCase{"AboveTheThreshold", 51, true, true, true, true},
                                           WaitCase{"ObjectInactive", 51, false, true, true, false},
                                           WaitCase{"ParentInactive", 51, true, false, true, false},
                                           WaitCase{"NoObjectAssigned", 500, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventStepTest, AWaitingStepEndsWhenTheBalanceRisesAndHidesTheGuideLineMeanwhile) {
  TutorialScene scene = Install(
      [](engine::World& w, EventStep& s) {
        s.isWait = true;
        s.moneyNeedForContinou = 50;
        s.WaitSituationObject = w.CreateObject("WaitedFor").GetHandle();
      },
      10);
  world.RunFrames(5);
  EXPECT_FALSE(scene.guide.object->ActiveSelf());
  EXPECT_EQ(StoredStep(), 0);
  // 10 + 41 = 51, just above the threshold of 50.
  UIManager::instance->ScoreAdd(41);
  // One frame for the step to set its flag and one for the controller to move on.
  world.RunFrames(2);
  EXPECT_EQ(StoredStep(), 1);
  // The next, ordinary step shows the line again.
  EXPECT_TRUE(scene.guide.object->ActiveSelf());
}

TEST_F(EventStepTest, ABuyPadStepShowsTheGuideLineOnlyWhileThePadIsAffordable) {
  TutorialScene scene = InstallBuyPadStep(false);
  engine::SceneObject& line = *scene.guide.object;
  world.RunFrames(1);
  EXPECT_FALSE(line.ActiveSelf()) << "balance 30, price 30";
  // The line needs more than the price, not just the price: 30 against 30 keeps it hidden, 31
  // shows it. It is judged again every frame, so it also disappears when the balance falls to 26.
  UIManager::instance->ScoreAdd(1);
  world.RunFrames(1);
  EXPECT_TRUE(line.ActiveSelf()) << "balance 31, price 30";
  UIManager::instance->ScoreAdd(-5);
  world.RunFrames(1);
  EXPECT_FALSE(line.ActiveSelf()) << "balance 26, price 30";
  // Paying some of the price brings the line back.
  scene.Destination(0).Object().Find<BuyPlace>()->MoneyForBuy = 20;
  world.RunFrames(1);
  EXPECT_TRUE(line.ActiveSelf()) << "balance 26, price 20";
  // Showing or hiding the line never ends the step.
  EXPECT_EQ(StoredStep(), 0);
}

TEST_F(EventStepTest, ABuyPadStepThatWaitsEndsWhenThePadsPlaceIsRevealed) {
  TutorialScene scene = InstallBuyPadStep(true);
  world.RunFrames(3);
  // Still waiting after three frames: the balance passes the threshold of -1, but the place is
  // inactive. The line is hidden because 30 does not exceed the price of 30.
  EXPECT_FALSE(scene.guide.object->ActiveSelf());
  UIManager::instance->ScoreAdd(-30);
  // The place is activated directly, standing in for the pad's own reveal, after the price has
  // been taken from the balance.
  world->FindObject("BoughtPlace")->SetActiveSelf(true);
  world.RunFrames(2);
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_TRUE(scene.guide.object->ActiveSelf());
}

// The rig, the follow camera and the shot's camera resting below it.
struct ShotCameras {
  engine::VirtualCamera* follow = nullptr;
  engine::VirtualCamera* shot = nullptr;
};

class CameraStep : public EventStepTest {
 protected:
  TutorialScene InstallShot() {
    return Install([](engine::World& w, EventStep& s) {
      w.CreateObject("CameraRig").AddComponent<CameraController>();
      // The follow camera's 10 is the mark to compare with: the shot's 15 lies above it during the
      // shot, and its later 1 lies below.
      w.CreateObject("FollowCamera").AddComponent<engine::VirtualCamera>().SetPriority(10);
      auto& shot = w.CreateObject("ShotCamera").AddComponent<engine::VirtualCamera>();
      shot.SetPriority(0);
      s.isCameraPlace = true;
      s.camToShow = engine::HandleTo(&shot);
    });
  }
  // Looks the camera up on each call, because a restart replaces the scene's objects and a kept
  // reference would dangle.
  engine::VirtualCamera& Shot() { return *world->FindObject("ShotCamera")->Find<engine::VirtualCamera>(); }
};

TEST_F(CameraStep, TheShotStartsWithTheStepAndEndsThreeSecondsLater) {
  InstallShot();
  world.RunFrames(1);
  EXPECT_EQ(Shot().Priority(), 15);
  // The checks at about 2.9 and 3.1 seconds bracket the three-second end without depending on the
  // exact frame.
  world.RunSeconds(2.9);
  EXPECT_EQ(Shot().Priority(), 15);
  world.RunSeconds(0.2);
  // After the shot the priority is 1, not the 0 it was authored with.
  EXPECT_EQ(Shot().Priority(), 1);
  // The step itself is still current: the shot does not end it.
  EXPECT_EQ(StoredStep(), 0);
}

TEST_F(CameraStep, ARestartAtTheStepShowsTheShotAgain) {
  InstallShot();
  world.RunSeconds(4.0);
  ASSERT_EQ(Shot().Priority(), 1);
  // Step 0 never ended, so nothing was stored and the new scene begins at it again, shot included.
  salon_test::RestartTutorialScene(world.World());
  world.RunFrames(1);
  EXPECT_EQ(Shot().Priority(), 15);
}

}  // namespace
