// The real boot scene and salon, started as the program starts them.
#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "engine/input/joystick.h"
#include "engine/ui/text_label.h"
#include "salon/level/level_manager.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "salon/stack/player_stack_controller.h"
#include "tests/support/test_world.h"

namespace {

class GameStart : public ::testing::Test {
 protected:
  GameStart() {
    content::InstallGame(tw.World());
    tw->LoadScene(content::kBootScene);
  }
  engine::SceneObject* Player() { return tw->FindObject("Player"); }
  salon_test::TestWorld tw;
};

TEST_F(GameStart, BootSceneLoadsTheSalonWithThePlayerInIt) {
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(LevelManager::instance->levelText->Text(), "Level 3");
  ASSERT_TRUE(tw.RunUntil([&] { return Player() != nullptr; }, 1.0));
  EXPECT_EQ(tw->ActiveSceneIndex(), 2);
  EXPECT_EQ(tw->ActiveSceneName(), "Salon");
  EXPECT_TRUE(Player()->Find<PlayerMovement>());
  EXPECT_EQ(Player()->Find<PlayerStackController>()->StackTransforms().size(), 30u);
  ASSERT_TRUE(UIManager::instance);
  EXPECT_EQ(UIManager::instance->scoreTxt->Text(), "0");
  EXPECT_EQ(UIManager::instance->dirtyAnimalList.size(), 6u);
  EXPECT_EQ(UIManager::instance->cleanAnimalList.size(), 6u);

  // The loading screen stays over the salon until a second after the bar is full.
  EXPECT_TRUE(LevelManager::instance->loadingScreen->ActiveSelf());
  tw.RunSeconds(3.1);
  EXPECT_FALSE(LevelManager::instance->loadingScreen->ActiveSelf());
}

TEST_F(GameStart, ThePlayerWalksUnderTheStick) {
  ASSERT_TRUE(tw.RunUntil([&] { return Player() != nullptr; }, 1.0));
  tw.RunFrames(2);
  const engine::Vector3 start = Player()->GetTransform().Position();
  tw->FindFirst<engine::Joystick>()->SetInput({1.f, 0.f});
  tw.RunSeconds(1.0);
  const engine::Vector3 moved = Player()->GetTransform().Position() - start;
  // Full sideways stick at the base speed of 5 with no bonus: about 5 units a second to the right.
  EXPECT_NEAR(moved.x, 5.f, 0.3f);
  EXPECT_NEAR(moved.z, 0.f, 0.1f);
}

TEST(GameRestart, SavedBalanceComesBack) {
  int saved = 0;
  {
    salon_test::TestWorld first;
    content::InstallGame(first.World());
    first->LoadScene(content::kBootScene);
    ASSERT_TRUE(first.RunUntil([&] { return UIManager::instance.Alive(); }, 1.0));
    UIManager::instance->ScoreAdd(42);
    saved = first.Prefs().ReadInt("score");
  }
  // The first world is gone with its heads-up display; the next start reads the save.
  auto prefs = std::make_unique<engine::MemoryPreferences>();
  prefs->WriteInt("score", saved);
  salon_test::TestWorld again(salon_test::TestWorld::kFrameTime, 7, std::move(prefs));
  content::InstallGame(again.World());
  again->LoadScene(content::kBootScene);
  ASSERT_TRUE(again.RunUntil([&] { return UIManager::instance.Alive(); }, 1.0));
  // Whatever the salon's multiplier made of the 42, the same balance comes back.
  EXPECT_GE(saved, 42);
  EXPECT_EQ(UIManager::instance->Score(), saved);
  EXPECT_EQ(UIManager::instance->scoreTxt->Text(), std::to_string(saved));
}

}  // namespace
