// Saved data that must neither crash nor trap the game: a store it cannot write to, and stored
// values it could never have written. Each starts the real boot scene and salon.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "content/game_content.h"
#include "engine/input/joystick.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sqlite_preferences.h"
#include "engine/ui/text_label.h"
#include "salon/level/level_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "tests/support/database_write_lock.h"
#include "tests/support/temporary_preferences_file.h"
#include "tests/support/test_world.h"

namespace {

using StoredValue = std::variant<int, float, std::string>;

std::unique_ptr<engine::Preferences> StoreHolding(const std::string& key, const StoredValue& value) {
  auto store = std::make_unique<engine::MemoryPreferences>();
  if (const int* i = std::get_if<int>(&value)) store->WriteInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) store->WriteFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) store->WriteString(key, *s);
  return store;
}

void StartGame(salon_test::TestWorld& tw) {
  content::InstallGame(tw.World());
  tw->LoadScene(content::kBootScene);
}

engine::SceneObject* WaitForPlayer(salon_test::TestWorld& tw) {
  tw.RunUntil([&] { return tw->FindObject("Player") != nullptr; }, 1.0);
  engine::SceneObject* player = tw->FindObject("Player");
  // Its start hooks (the capacity, the camera) run in the next frame.
  if (player) tw.RunFrames(2);
  return player;
}

// How far the player walks in `seconds` under a full sideways stick.
float SidewaysWalk(salon_test::TestWorld& tw, engine::SceneObject& player, double seconds) {
  const engine::Vector3 start = player.GetTransform().Position();
  tw->FindFirst<engine::Joystick>()->SetInput({1.f, 0.f});
  tw.RunSeconds(seconds);
  tw->FindFirst<engine::Joystick>()->SetInput({0.f, 0.f});
  return player.GetTransform().Position().x - start.x;
}

TEST(SavedDataFailure, AStoreLockedByAnotherProgramLetsThePlayerPlayAndSavesOnceFree) {
  auto file = std::make_shared<salon_test::TemporaryPreferencesFile>();
  file->Open().reset();
  salon_test::DatabaseWriteLock other(file->Path());
  ASSERT_TRUE(other.Locked());

  salon_test::TestWorld tw(file);
  StartGame(tw);
  engine::SceneObject* player = WaitForPlayer(tw);
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(SidewaysWalk(tw, *player, 0.5), 2.5f, 0.2f) << "the player walks at the base speed";
  // The values the start wrote are read back from memory.
  EXPECT_TRUE(tw.Prefs().Has("speedUpgrade"));
  EXPECT_EQ(tw.Prefs().ReadInt("Level", -1), 2);

  // The saving thread finds the database locked; the game tells of it at its next frame.
  EXPECT_FALSE(static_cast<engine::SqlitePreferences&>(tw.Prefs()).SyncNow());
  tw.RunFrames(1);
  ASSERT_EQ(tw.Errors().Count(), 1) << "one clear message, not one per write";
  EXPECT_NE(tw.Errors().Messages()[0].find("could not save to " + file->Path()), std::string::npos)
      << tw.Errors().Messages()[0];
  tw.RunSeconds(1.0);
  EXPECT_EQ(tw.Errors().Count(), 1);

  other.Release();
  ASSERT_TRUE(static_cast<engine::SqlitePreferences&>(tw.Prefs()).SyncNow());
  auto reopened = file->Open();
  EXPECT_EQ(reopened->ReadInt("Level", -1), 2);
  EXPECT_TRUE(reopened->Has("speedUpgrade"));
  EXPECT_TRUE(reopened->Has("score"));
}

struct StoredLevel {
  const char* name;
  StoredValue level;
  int expectedIndex;
  const char* expectedLabel;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const StoredLevel& c, std::ostream* out) { *out << c.name; }

class SavedLevel : public testing::TestWithParam<StoredLevel> {};

// The boot scene is build index 0 of three: a level that named it would load the boot scene again
// and again, each time with one more manager.
TEST_P(SavedLevel, NeverLoadsTheBootSceneAndLeavesItForTheSalon) {
  const StoredLevel& c = GetParam();
  salon_test::TestWorld tw(salon_test::TestWorld::kFrameTime, 7, StoreHolding("Level", c.level));
  StartGame(tw);
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(LevelManager::instance->levelText->Text(), c.expectedLabel);
  ASSERT_NE(WaitForPlayer(tw), nullptr);
  EXPECT_EQ(tw->ActiveSceneIndex(), c.expectedIndex);
  tw.RunSeconds(4.0);
  EXPECT_EQ(tw->ActiveSceneName(), "Salon");
  EXPECT_EQ(tw->FindEvery<LevelManager>(true).size(), 1u);
  EXPECT_FALSE(LevelManager::instance->loadingScreen->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SavedLevel,
    testing::Values(StoredLevel{"Three", 3, 1, "Level 4"}, StoredLevel{"Zero", 0, 1, "Level 1"},
                    StoredLevel{"MinusThree", -3, 1, "Level -2"},
                    StoredLevel{"Largest", INT_MAX, 1, "Level 2147483648"},
                    StoredLevel{"Smallest", INT_MIN, 1, "Level -2147483647"},
                    // Values no int read accepts read as the default level, 2.
                    StoredLevel{"Text", std::string("seven"), 2, "Level 3"},
                    StoredLevel{"Float", 4.f, 2, "Level 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedLevelCount, CountingPastTheLargestLevelOrLoopStaysThere) {
  auto store = StoreHolding("Level", INT_MAX);
  store->WriteInt("LoopCount", INT_MAX);
  salon_test::TestWorld tw(salon_test::TestWorld::kFrameTime, 7, std::move(store));
  StartGame(tw);
  ASSERT_NE(WaitForPlayer(tw), nullptr);
  LevelManager::instance->LevelCompleted();
  EXPECT_EQ(tw.Prefs().ReadInt("Level"), INT_MAX);
  // From the last scene of the build, the next level wraps and counts a loop.
  LevelManager::instance->NextLevel();
  tw.RunFrames(1);
  EXPECT_EQ(tw.Prefs().ReadInt("LoopCount"), INT_MAX);
  EXPECT_EQ(LevelManager::instance->levelText->Text(), "Level 2147483648");
}

struct StoredSpeed {
  const char* name;
  float speedUpgrade;
  // The walking speed that results: the base speed of 5 plus the bonus brought into its range.
  float expectedSpeed;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const StoredSpeed& c, std::ostream* out) { *out << c.name; }

class SavedSpeed : public testing::TestWithParam<StoredSpeed> {};

TEST_P(SavedSpeed, AValueTheGameCouldNeverHaveWrittenIsBroughtIntoRange) {
  const StoredSpeed& c = GetParam();
  salon_test::TestWorld tw(salon_test::TestWorld::kFrameTime, 7, StoreHolding("speedUpgrade", c.speedUpgrade));
  StartGame(tw);
  engine::SceneObject* player = WaitForPlayer(tw);
  ASSERT_NE(player, nullptr);
  const float walked = SidewaysWalk(tw, *player, 0.2);
  EXPECT_TRUE(std::isfinite(walked));
  EXPECT_NEAR(walked, 0.2f * c.expectedSpeed, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SavedSpeed,
    testing::Values(StoredSpeed{"Bought", 0.3f, 5.3f},
                    StoredSpeed{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 5.f},
                    StoredSpeed{"Infinite", std::numeric_limits<float>::infinity(), 5.f},
                    StoredSpeed{"MinusInfinite", -std::numeric_limits<float>::infinity(), 5.f},
                    StoredSpeed{"Negative", -4.f, 5.f},
                    StoredSpeed{"Million", 1e6f, 15.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct StoredCapacity {
  const char* name;
  int maxCollected;
  int expectedCapacity;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const StoredCapacity& c, std::ostream* out) { *out << c.name; }

class SavedCapacity : public testing::TestWithParam<StoredCapacity> {};

// The player has 30 back slots and a base capacity of 20.
TEST_P(SavedCapacity, NeverExceedsTheBackSlotsNorFallsBelowTheBase) {
  const StoredCapacity& c = GetParam();
  salon_test::TestWorld tw(salon_test::TestWorld::kFrameTime, 7, StoreHolding("maxCollected", c.maxCollected));
  StartGame(tw);
  engine::SceneObject* player = WaitForPlayer(tw);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Find<PlayerStackController>()->maxStackCount, c.expectedCapacity);
}

INSTANTIATE_TEST_SUITE_P(Capacities, SavedCapacity,
                         testing::Values(StoredCapacity{"Bought", 3, 23}, StoredCapacity{"AllSlots", 10, 30},
                                         StoredCapacity{"NearLargest", INT_MAX - 5, 30},
                                         StoredCapacity{"Negative", -7, 20}, StoredCapacity{"Smallest", INT_MIN, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
