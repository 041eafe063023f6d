/*
 * Runs LevelManager in a small boot world whose numbered scenes record how often they were built
 * and leave one object to find them by. A test makes a BootFixture, writes any saved keys, and
 * only then calls CreateManager, because the manager reads the keys while it is being created.
 * From there tests either run frames, to follow the timed first load, or call the manager directly
 * and check the active scene, the saved keys and the label.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "salon/level/level_manager.h"
#include "tests/support/test_world.h"

namespace {

// A boot world: a build list of scenes that each leave one object named after their index, and the
// level manager with its loading screen, bar and label under it, as the boot scene lays them out.
class BootFixture {
 public:
  explicit BootFixture(int sceneCount, float frameTime = salon_test::TestWorld::kFrameTime) : world(frameTime) {
    engine::SceneList scenes;
    for (int i = 0; i < sceneCount; ++i) {
      // The builder captures the fixture's address, so a BootFixture must stay where it was
      // constructed. builds is sized only after this loop, which is early enough because builders
      // run when a scene loads.
      scenes.push_back({"Scene" + std::to_string(i), [i, this](engine::World& w) {
                          ++builds[i];
                          w.CreateObject("Content" + std::to_string(i));
                        }});
    }
    builds.assign(sceneCount, 0);
    world->SetSceneList(std::move(scenes));
  }

  LevelManager& CreateManager(float waitBeforeLoading = 2.f) {
    // The references are filled in inside the callback because the manager already needs them
    // during creation: the label text is checked right after CreateManager returns, with no frame
    // run.
    engine::SceneObject& root = world->CreateCopy([&](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& manager = w.CreateObject("LevelManager");
      engine::SceneObject& screen = w.CreateObject("LoadingScreen", &manager);
      auto& bar = w.CreateObject("LoadingBar", &screen).AddComponent<engine::Slider>();
      auto& label = w.CreateObject("LevelText", &screen).AddComponent<engine::TextLabel>();
      auto& level = manager.AddComponent<LevelManager>();
      level.waitBeforeLoading = waitBeforeLoading;
      level.loadingScreen = screen.GetHandle();
      level.loadingBar = engine::HandleTo(&bar);
      level.levelText = engine::HandleTo(&label);
      return manager;
    });
    return *root.Find<LevelManager>();
  }

  // The build index whose content is in the world, or -1.
  [[nodiscard]] int LoadedContent() {
    // If several scenes' objects were present the lowest index would win, so an expected index
    // also shows that no lower scene was left behind.
    for (int i = 0; i < static_cast<int>(builds.size()); ++i) {
      if (world.World().FindObject("Content" + std::to_string(i))) return i;
    }
    return -1;
  }

  salon_test::TestWorld world;
  std::vector<int> builds;
};

struct StartCase {
  const char* name;
  // Empty means the key is never written, which is how a first start looks.
  std::optional<int> storedLevel;
  int sceneCount;
  int expectedIndex;
  const char* expectedLabel;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class LevelStartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(LevelStartUp, LoadsTheSavedLevelModuloTheSceneCount) {
  const StartCase& c = GetParam();
  BootFixture boot(c.sceneCount);
  if (c.storedLevel) boot.world.Prefs().WriteInt("Level", *c.storedLevel);
  LevelManager& manager = boot.CreateManager();
  EXPECT_EQ(manager.levelText->Text(), c.expectedLabel);
  // The fallback of -100 tells a missing key from a stored one: a first start must have written 2,
  // and any other start must keep its value, even -1.
  EXPECT_EQ(boot.world.Prefs().ReadInt("Level", -100), c.storedLevel.value_or(2));
  EXPECT_EQ(boot.world.Prefs().ReadInt("LoopCount", -100), 0);
  ASSERT_TRUE(boot.world.RunUntil([&] { return boot.world->ActiveSceneIndex() >= 0; }, 1.0));
  EXPECT_EQ(boot.world->ActiveSceneIndex(), c.expectedIndex);
  EXPECT_EQ(boot.LoadedContent(), c.expectedIndex);
}

// The index is the level modulo the scene count and the label is the level plus one: 7 of 4 gives
// scene 3 and "Level 8", and 2 of 2 gives scene 0. In C++ -1 % 4 is -1, so the negative case
// passes only if the remainder is brought back into range, to 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStartUp,
    ::testing::Values(StartCase{"FirstStartThreeScenes", std::nullopt, 3, 2, "Level 3"},
                      StartCase{"FirstStartTwoScenes", std::nullopt, 2, 0, "Level 3"},
                      StartCase{"SevenOfFour", 7, 4, 3, "Level 8"},
                      StartCase{"ZeroOfFour", 0, 4, 0, "Level 1"},
                      // A damaged negative level still names a scene instead of none.
                      StartCase{"NegativeOfFour", -1, 4, 3, "Level 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManager, BarFillsOverTheWaitAndTheScreenHidesASecondLater) {
  // Half-second frames add up exactly in floating point, so the bar's values can be compared with
  // plain equality.
  BootFixture boot(3, 0.5f);
  LevelManager& manager = boot.CreateManager(2.f);
  std::vector<float> shown;
  for (int frame = 0; frame < 5; ++frame) {
    boot.world.RunFrames(1);
    shown.push_back(manager.loadingBar->Value());
  }
  EXPECT_EQ(shown, (std::vector<float>{0.f, 0.5f, 1.f, 1.5f, 2.f}));
  EXPECT_FLOAT_EQ(manager.loadingBar->maxValue, 2.f);
  // The salon has replaced the boot scene meanwhile; the manager and its screen stayed over it.
  EXPECT_EQ(boot.world->ActiveSceneIndex(), 2);
  // A live handle here means the screen survived the scene change.
  ASSERT_TRUE(manager.loadingScreen);
  // The bar stops at t = 3 s (the frame after it showed 2); the screen hides 1 s after that.
  boot.world.RunFrames(2);
  EXPECT_DOUBLE_EQ(boot.world.Time(), 3.5);
  EXPECT_TRUE(manager.loadingScreen->ActiveSelf());
  // This eighth frame ends at 4.0 s, exactly one second after the bar stopped.
  boot.world.RunFrames(1);
  EXPECT_FALSE(manager.loadingScreen->ActiveSelf());
  EXPECT_FLOAT_EQ(manager.loadingBar->Value(), 2.f);
  EXPECT_EQ(manager.levelText->Text(), "Level 3");
}

TEST(LevelManager, NextLevelStepsThroughTheScenesAndWrapsToTheLoopStart) {
  BootFixture boot(4);
  LevelManager& manager = boot.CreateManager();
  manager.loopStartIndex = 1;
  // Loads take effect at once, so no frames are run between the steps. From scene 2 the next is 3;
  // then 3 + 1 equals the scene count of 4, so the manager goes to loopStartIndex and counts one
  // loop.
  boot.world->LoadScene(2);
  manager.NextLevel();
  EXPECT_EQ(boot.world->ActiveSceneIndex(), 3);
  EXPECT_EQ(boot.LoadedContent(), 3);
  EXPECT_EQ(boot.world.Prefs().ReadInt("LoopCount"), 0);
  manager.NextLevel();
  EXPECT_EQ(boot.world->ActiveSceneIndex(), 1);
  EXPECT_EQ(manager.loopCount, 1);
  EXPECT_EQ(boot.world.Prefs().ReadInt("LoopCount"), 1);
  // NextLevel leaves the level alone; the label shows it again.
  EXPECT_EQ(boot.world.Prefs().ReadInt("Level"), 2);
  EXPECT_EQ(manager.levelText->Text(), "Level 3");
}

TEST(LevelManager, RandomNextLevelAfterALoopNeverRepeatsTheActiveScene) {
  BootFixture boot(5);
  // Stored before the manager exists, so it starts with one loop done and isRandom applies from
  // the first call.
  boot.world.Prefs().WriteInt("LoopCount", 1);
  LevelManager& manager = boot.CreateManager();
  manager.isRandom = true;
  manager.loopStartIndex = 1;
  boot.world->LoadScene(1);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 200; ++i) {
    const int before = boot.world->ActiveSceneIndex();
    manager.NextLevel();
    const int after = boot.world->ActiveSceneIndex();
    // Leaving the last scene is not random: from 4 the step wraps to loopStartIndex, 1. From any
    // other scene the pick must lie in 1 to 4 and differ from the current one.
    if (before + 1 >= 5) {
      ASSERT_EQ(after, 1);
    } else {
      ASSERT_NE(after, before);
      ASSERT_GE(after, 1);
    }
    ++seen[after];
  }
  EXPECT_EQ(seen[0], 0);
  for (int i = 1; i < 5; ++i) EXPECT_GT(seen[i], 0) << "scene " << i;
  EXPECT_EQ(boot.world.Prefs().ReadInt("LoopCount"), manager.loopCount);
}

TEST(LevelManager, RandomIsIgnoredBeforeTheFirstLoop) {
  BootFixture boot(5);
  LevelManager& manager = boot.CreateManager();
  manager.isRandom = true;
  boot.world->LoadScene(1);
  // Three steps stop at scene 4, just short of the wrap that would count the first loop.
  for (int expected : {2, 3, 4}) {
    manager.NextLevel();
    EXPECT_EQ(boot.world->ActiveSceneIndex(), expected);
  }
}

TEST(LevelManager, LevelCompletedCountsUpWithoutLoading) {
  BootFixture boot(4);
  LevelManager& manager = boot.CreateManager();
  boot.world->LoadScene(1);
  // The level starts at 2, so two completions make it 4, while the label keeps "Level 3" until the
  // next load.
  manager.LevelCompleted();
  manager.LevelCompleted();
  EXPECT_EQ(manager.currentLevel, 4);
  EXPECT_EQ(boot.world.Prefs().ReadInt("Level"), 4);
  EXPECT_EQ(boot.world->ActiveSceneIndex(), 1);
  EXPECT_EQ(boot.builds[1], 1);
  EXPECT_EQ(manager.levelText->Text(), "Level 3");
  // A later NextLevel shows the new number.
  manager.NextLevel();
  EXPECT_EQ(manager.levelText->Text(), "Level 5");
}

TEST(LevelManager, RestartLevelBuildsTheActiveSceneAgain) {
  BootFixture boot(3);
  LevelManager& manager = boot.CreateManager();
  boot.world->LoadScene(1);
  manager.RestartLevel();
  EXPECT_EQ(boot.world->ActiveSceneIndex(), 1);
  // One build from LoadScene and one from RestartLevel.
  EXPECT_EQ(boot.builds[1], 2);
  EXPECT_EQ(boot.LoadedContent(), 1);
  EXPECT_TRUE(manager.Object().GetHandle());
}

TEST(LevelManager, ASecondManagerLeavesTheFirstAsInstanceButStillReadsTheKeys) {
  BootFixture boot(3);
  LevelManager& first = boot.CreateManager();
  EXPECT_EQ(&*LevelManager::instance, &first);
  // Written after the first manager was created, so only the second one reads 5.
  boot.world.Prefs().WriteInt("Level", 5);
  LevelManager& second = boot.CreateManager();
  EXPECT_EQ(&*LevelManager::instance, &first);
  EXPECT_EQ(second.currentLevel, 5);
  EXPECT_EQ(second.levelText->Text(), "Level 6");
  boot.world->LoadScene(0);
  EXPECT_TRUE(first.Object().GetHandle());
  // The second manager also survives the scene change, although it never became the instance.
  EXPECT_TRUE(second.Object().GetHandle());
}

TEST(LevelManager, InstanceIsEmptyInAFreshWorld) {
  {
    BootFixture boot(3);
    boot.CreateManager();
  }
  // instance is static, so it has to empty itself when its manager is destroyed with the world, or
  // the next test would start with a stale one.
  EXPECT_FALSE(LevelManager::instance);
}

}  // namespace
