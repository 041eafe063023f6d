// A new player led through the salon's whole tutorial from a fresh store, steered with the on-screen
// stick wherever the guide line leads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/game_content.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/virtual_camera.h"
#include "salon/level/ui_manager.h"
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
    steering.emplace(world, *world->FindObject("Player"));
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

  bool WalkTo(const Vector3& to) { return salon_test::WalkByTheShortestWay(world, *steering, to); }

  salon_test::TestWorld world;
  std::optional<salon_test::PlayerSteering> steering;
};

TEST_F(SalonTutorialPlay, ANewPlayerIsLedFromTheStartGiftToTheFirstSaleAndItsMoney) {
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
  ASSERT_TRUE(FollowTheLine("TutorialWashingDrop"));
  ASSERT_TRUE(FollowTheLine("TutorialWashingTake", 40.0));
  ASSERT_TRUE(FollowTheLine("TutorialDryingDrop"));
  ASSERT_TRUE(FollowTheLine("TutorialDryingWork"));
  ASSERT_TRUE(FollowTheLine("TutorialDryingTake"));
  ASSERT_TRUE(FollowTheLine("TutorialCleanDesk"));
  ASSERT_TRUE(FollowTheLine("TutorialCashier", 30.0));
  const int beforeTheSale = UIManager::instance->Score();
  ASSERT_TRUE(FollowTheLine("TutorialCollectMoney"));
  EXPECT_GT(UIManager::instance->Score(), beforeTheSale);

  EXPECT_EQ(world.Prefs().ReadString("TutorialIsCompleted"), "True");
  EXPECT_FALSE(Tutorial().tutorialLineRenderer->ActiveSelf());
  EXPECT_EQ(world.Errors().Count(), 0);
}

// The car area's hints wait for the end of the tutorial, then each fires once, the second only
// after the first.
TEST_F(SalonTutorialPlay, TheCarAreaHintsFollowTheFinishedTutorialOneAfterTheOther) {
  const Vector3 carPickUp{8.6f, 0.f, -11.6f};
  const Vector3 carCleanDesk{10.f, 0.f, 5.f};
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
