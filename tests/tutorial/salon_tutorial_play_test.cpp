// A new player led through the salon's whole tutorial from a fresh store, steered with the on-screen
// stick wherever the guide line leads, and serving on between the purchases it waits for.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/salon_economy.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/virtual_camera.h"
#include "salon/level/ui_manager.h"
#include "tests/support/bought_salon.h"
#include "tests/support/salon_watch.h"
#include "tests/support/scripted_player.h"
#include "tests/support/test_world.h"
#include "tests/support/tutorial_fixtures.h"

namespace {

using engine::Vector3;

class SalonTutorialPlay : public ::testing::Test {
 protected:
  SalonTutorialPlay() { content::InstallGame(world.World()); }

  // Starts the game as the program does, on whatever the store holds, until the player stands in
  // the salon.
  void Start() {
    world->LoadScene(content::kBootScene);
    ASSERT_TRUE(world.RunUntil([&] { return world->FindObject("Player") != nullptr; }, 5.0));
    world.RunFrames(1);
    watch.Watch(world);
    if (player) {
      player->Play(world);
    } else {
      player.emplace(world, watch);
    }
  }

  salon_test::TutorialSteps& Tutorial() { return *world->FindFirst<salon_test::TutorialSteps>(); }
  std::string CurrentStep() {
    return Tutorial().Object().Child(0).Child(static_cast<size_t>(Tutorial().currentStep)).Name();
  }

  // Checks that the step is current and its line shown, walks to where the line leads, and stays
  // there until the step is done.
  ::testing::AssertionResult FollowTheLine(const std::string& step, double seconds = 20.0) {
    if (CurrentStep() != step)
      return ::testing::AssertionFailure() << "the current step is " << CurrentStep();
    if (!Tutorial().tutorialLineRenderer->ActiveSelf())
      return ::testing::AssertionFailure() << "no line shown";
    const int id = Tutorial().currentStep;
    if (!WalkTo(LinePositions::instance->pos1->Position()))
      return ::testing::AssertionFailure() << "could not walk where the line leads";
    if (!world.RunUntil([&] { return Tutorial().currentStep != id; }, seconds))
      return ::testing::AssertionFailure() << "the step did not end";
    if (world.Prefs().ReadInt("TutorialStep") != id + 1) return ::testing::AssertionFailure() << "not saved";
    return ::testing::AssertionSuccess();
  }

  bool WalkTo(const Vector3& to) { return player->WalkTo(to); }

  salon_test::TestWorld world;
  // The player's rules are the play-through's to check; here the player only walks and serves.
  salon_test::SalonWatch watch{content::kPileValue};
  std::optional<salon_test::ScriptedPlayer> player;
};

TEST_F(SalonTutorialPlay, ANewPlayerIsLedFromTheStartGiftToTheFirstSaleAndOnToTheDesksBought) {
  Start();
  // The gift is laid a second after the start.
  world.RunSeconds(1.5);
  ASSERT_TRUE(FollowTheLine("TutorialStartGift"));
  EXPECT_GT(UIManager::instance->Score(), 50);
  ASSERT_TRUE(FollowTheLine("TutorialOpenSalon"));
  EXPECT_TRUE(world.Prefs().Has("HairCut1"));
  // Customers come once the salon is open; the first animal waits on the floor.
  ASSERT_TRUE(FollowTheLine("TutorialPickUpAnimal", 60.0));

  ASSERT_TRUE(FollowTheLine("TutorialHaircutDrop"));
  ASSERT_TRUE(FollowTheLine("TutorialHaircutWork"));
  ASSERT_TRUE(FollowTheLine("TutorialHaircutTake"));
  // A cut animal is already handed back and paid for.
  ASSERT_TRUE(FollowTheLine("TutorialCleanDesk"));
  ASSERT_TRUE(FollowTheLine("TutorialCashier", 30.0));
  const int beforeTheSale = UIManager::instance->Score();
  ASSERT_TRUE(FollowTheLine("TutorialCollectMoney"));
  EXPECT_GT(UIManager::instance->Score(), beforeTheSale);

  // The washing desk costs more than one sale brings: the player serves on, as they have learnt,
  // while the step waits for the purchase; then the steps of the desks bought follow in turn.
  ASSERT_EQ(CurrentStep(), "TutorialBuyWashing");
  std::vector<std::string> passed;
  player->everyFrame = [&] {
    const auto* tutorial = world->FindFirst<salon_test::TutorialSteps>();
    if (!tutorial || static_cast<size_t>(tutorial->currentStep) >= tutorial->Object().Child(0).ChildCount()) return;
    if (passed.empty() || passed.back() != CurrentStep()) passed.push_back(CurrentStep());
  };
  ASSERT_TRUE(player->PlayUntil([&] { return world.Prefs().Has("TutorialIsCompleted"); }, 20.0 * 60.0));
  EXPECT_EQ(passed, (std::vector<std::string>{"TutorialBuyWashing", "TutorialWashingDrop", "TutorialWashingTake",
                                              "TutorialBuyDrying", "TutorialDryingDrop", "TutorialDryingWork",
                                              "TutorialDryingTake"}));

  EXPECT_EQ(world.Prefs().ReadString("TutorialIsCompleted"), "True");
  EXPECT_EQ(world.Errors().Count(), 0);
}

// The car area's hints wait for the end of the tutorial, then each fires once, the second only
// after the first.
TEST_F(SalonTutorialPlay, TheCarAreaHintsFollowTheFinishedTutorialOneAfterTheOther) {
  const Vector3 carPickUp{8.6f, 0.f, -11.6f};
  const Vector3 carCleanDesk{10.f, 0.f, 5.f};
  // They stand in the car area, which comes with its pad.
  salon_test::WriteBoughtSalon(world.Prefs());
  Start();
  ASSERT_TRUE(WalkTo(carPickUp));
  world.RunFrames(5);
  EXPECT_FALSE(world.Prefs().Has("HintCarPets")) << "fired during the tutorial";

  world.Prefs().WriteString("TutorialIsCompleted", "True");
  Start();
  ASSERT_EQ(world->FindFirst<salon_test::TutorialSteps>(), nullptr);
  engine::SceneObject& words = *world->FindObject("HintCarPets")->FindChild("FloorWords");
  ASSERT_TRUE(words.ActiveSelf());
  // The second hint waits for the first.
  ASSERT_TRUE(WalkTo(carCleanDesk));
  world.RunFrames(5);
  EXPECT_FALSE(world.Prefs().Has("HintCarPetsBack"));

  ASSERT_TRUE(WalkTo(carPickUp));
  world.RunFrames(5);
  EXPECT_TRUE(world.Prefs().Has("HintCarPets"));
  EXPECT_FALSE(words.ActiveSelf());
  // The shot of where car pets go next.
  EXPECT_EQ(world->FindObject("HintCarPets")->FindChild("Shot")->Find<engine::VirtualCamera>()->Priority(),
            15);

  ASSERT_TRUE(WalkTo(carCleanDesk));
  world.RunFrames(5);
  EXPECT_TRUE(world.Prefs().Has("HintCarPetsBack"));

  // At the next start the words of both are gone before anyone walks in.
  Start();
  world.RunFrames(1);
  EXPECT_FALSE(world->FindObject("HintCarPets")->FindChild("FloorWords")->ActiveSelf());
  EXPECT_FALSE(world->FindObject("HintCarPetsBack")->FindChild("FloorWords")->ActiveSelf());
}

}  // namespace
