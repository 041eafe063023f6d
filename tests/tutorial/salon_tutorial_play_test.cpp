// A new player led through the salon's whole tutorial from a fresh store, steered with the on-screen
// stick wherever the guide line leads.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/virtual_camera.h"
#include "salon/level/ui_manager.h"
#include "tests/support/player_steering.h"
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

  // Checks that the step is current and its line shown, walks round what stands in the way to where
  // the line leads, and stays there until the step is done.
  void FollowTheLine(const std::string& step, std::initializer_list<Vector3> around = {},
                     double seconds = 20.0) {
    ASSERT_EQ(CurrentStep(), step);
    ASSERT_TRUE(Tutorial().tutorialLineRenderer->ActiveSelf()) << step;
    const int id = Tutorial().currentStep;
    for (const Vector3& point : around) ASSERT_TRUE(steering->WalkTo({point})) << step << " on the way";
    const Vector3 leadsTo = LinePositions::instance->pos1->Position();
    ASSERT_TRUE(steering->WalkTo({leadsTo})) << step;
    ASSERT_TRUE(world.RunUntil([&] { return Tutorial().currentStep != id; }, seconds)) << step;
    EXPECT_EQ(world.Prefs().ReadInt("TutorialStep"), id + 1) << step;
  }

  salon_test::TestWorld world;
  std::optional<salon_test::PlayerSteering> steering;
};

TEST_F(SalonTutorialPlay, ANewPlayerIsLedFromTheStartGiftToTheFirstSaleAndItsMoney) {
  Start();
  // The gift is laid a second after the start.
  world.RunSeconds(1.5);
  FollowTheLine("TutorialStartGift");
  EXPECT_GT(UIManager::instance->Score(), 50);
  FollowTheLine("TutorialOpenSalon");
  EXPECT_TRUE(world.Prefs().Has("HairCut1"));
  // Customers come once the salon is open; the first animal waits on the floor.
  FollowTheLine("TutorialPickUpAnimal", {}, 60.0);

  FollowTheLine("TutorialHaircutDrop");
  FollowTheLine("TutorialHaircutWork");
  FollowTheLine("TutorialHaircutTake");
  FollowTheLine("TutorialWashingDrop", {{-7.3f, 0.f, 1.0f}});
  FollowTheLine("TutorialWashingTake", {{-7.3f, 0.f, 4.6f}, {-1.3f, 0.f, 4.6f}}, 40.0);
  FollowTheLine("TutorialDryingDrop", {{-7.3f, 0.f, 5.8f}});
  FollowTheLine("TutorialDryingWork");
  FollowTheLine("TutorialDryingTake");
  FollowTheLine("TutorialCleanDesk", {{-1.3f, 0.f, 11.4f}, {-8.6f, 0.f, 11.4f}});
  FollowTheLine("TutorialCashier", {}, 30.0);
  const int beforeTheSale = UIManager::instance->Score();
  FollowTheLine("TutorialCollectMoney");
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
  ASSERT_TRUE(steering->WalkTo({{1.5f, 0.f, -8.f}, carPickUp}));
  world.RunFrames(5);
  EXPECT_FALSE(world.Prefs().Has("HintCarPets")) << "fired during the tutorial";

  world.Prefs().WriteString("TutorialIsCompleted", "True");
  Start();
  ASSERT_EQ(world->FindFirst<salon_test::TutorialSteps>(), nullptr);
  engine::SceneObject& words = *world->FindObject("HintCarPets")->FindChild("FloorWords");
  ASSERT_TRUE(words.ActiveSelf());
  // The second hint waits for the first.
  ASSERT_TRUE(steering->WalkTo({{8.5f, 0.f, 4.f}, carCleanDesk}));
  world.RunFrames(5);
  EXPECT_FALSE(world.Prefs().Has("HintCarPetsBack"));

  ASSERT_TRUE(steering->WalkTo({{8.5f, 0.f, -4.8f}, {1.5f, 0.f, -8.f}, carPickUp}));
  world.RunFrames(5);
  EXPECT_TRUE(world.Prefs().Has("HintCarPets"));
  EXPECT_FALSE(words.ActiveSelf());
  // The shot of where car pets go next.
  EXPECT_EQ(world->FindObject("HintCarPets")->FindChild("Shot")->Find<engine::VirtualCamera>()->Priority(),
            15);

  ASSERT_TRUE(steering->WalkTo({{1.5f, 0.f, -8.f}, {8.5f, 0.f, -4.8f}, {8.5f, 0.f, 4.f}, carCleanDesk}));
  world.RunFrames(5);
  EXPECT_TRUE(world.Prefs().Has("HintCarPetsBack"));

  // At the next start the words of both are gone before anyone walks in.
  Start();
  world.RunFrames(1);
  EXPECT_FALSE(world->FindObject("HintCarPets")->FindChild("FloorWords")->ActiveSelf());
  EXPECT_FALSE(world->FindObject("HintCarPetsBack")->FindChild("FloorWords")->ActiveSelf());
}

}  // namespace
