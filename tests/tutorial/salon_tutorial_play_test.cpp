// A new player led through the salon's tutorial, steered with the on-screen stick from a fresh store.
#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "salon/level/ui_manager.h"
#include "tests/support/test_world.h"
#include "tests/support/tutorial_fixtures.h"

namespace {

using engine::Vector3;

class SalonTutorialPlay : public ::testing::Test {
 protected:
  SalonTutorialPlay() {
    content::InstallGame(world.World());
    world->LoadScene(content::kBootScene);
  }

  salon_test::TutorialSteps& Tutorial() { return *world->FindFirst<salon_test::TutorialSteps>(); }
  engine::SceneObject& GuideLine() { return *Tutorial().tutorialLineRenderer; }
  std::string CurrentStep() {
    return Tutorial().Object().Child(0).Child(static_cast<size_t>(Tutorial().currentStep)).Name();
  }
  // Where the guide line leads: the current step's place.
  Vector3 LineLeadsTo() { return LinePositions::instance->pos1->Position(); }

  // Follows the line to the step's place, stands there until the step is done, and checks that the
  // next one has begun.
  void FollowTheLine(const std::string& step, double seconds = 30.0) {
    ASSERT_EQ(CurrentStep(), step);
    ASSERT_TRUE(GuideLine().ActiveSelf()) << step;
    const int id = Tutorial().currentStep;
    ASSERT_TRUE(salon_test::WalkTo(world, LineLeadsTo())) << step;
    ASSERT_TRUE(world.RunUntil([&] { return Tutorial().currentStep != id; }, seconds)) << step;
  }

  salon_test::TestWorld world;
};

TEST_F(SalonTutorialPlay, ANewPlayerIsLedFromTheStartGiftOnward) {
  ASSERT_TRUE(world.RunUntil([&] { return world->FindFirst<salon_test::TutorialSteps>() != nullptr; }, 5.0));
  world.RunSeconds(1.5);
  EXPECT_EQ(world.Prefs().ReadInt("TutorialStep", -1), -1);

  FollowTheLine("TutorialStartGift");
  EXPECT_GT(UIManager::instance->Score(), 50);
  EXPECT_EQ(world.Prefs().ReadInt("TutorialStep"), 1);

  FollowTheLine("TutorialOpenSalon");
  EXPECT_TRUE(world.Prefs().Has("HairCut1"));

  // Customers come once the salon is open; the first animal waits on the floor.
  FollowTheLine("TutorialPickUpAnimal", 60.0);
  EXPECT_EQ(CurrentStep(), "TutorialCleanDesk");
}

}  // namespace
