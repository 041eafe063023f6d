#include "salon/level/level_manager.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/world.h"

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kLoopCountKey = "LoopCount";
constexpr int kFirstLevel = 2;
constexpr float kScreenHideDelay = 1.f;

// A count read from the store may already stand at the largest int: counting on stays there.
int CountedOn(int value) { return value == INT_MAX ? value : value + 1; }
}  // namespace

void LevelManager::AtCreation() {
  if (!instance) instance = engine::HandleTo(this);
  engine::Preferences& prefs = GetWorld().GetPreferences();
  // The scene this manager is created in; a saved level never sends the game back to it.
  bootScene_ = GetWorld().ActiveSceneIndex();
  if (!prefs.Has(kLevelKey)) prefs.WriteInt(kLevelKey, kFirstLevel);
  // A stored value no int read accepts reads as the first start's level.
  currentLevel = prefs.ReadInt(kLevelKey, kFirstLevel);
  if (!prefs.Has(kLoopCountKey)) prefs.WriteInt(kLoopCountKey, 0);
  loopCount = prefs.ReadInt(kLoopCountKey, 0);
  ShowLevelNumber();
  GetWorld().SurviveSceneLoads(Object());
}

void LevelManager::AtStart() { StartRoutine(LoadSavedLevel()); }

engine::Routine LevelManager::LoadSavedLevel() {
  engine::World& world = GetWorld();
  const int sceneCount = world.SceneCount();
  if (sceneCount > 0) {
    // The remainder is taken upward for a negative stored level, which would otherwise name no scene
    // and leave the loading screen up for good.
    int index = currentLevel % sceneCount;
    if (index < 0) index += sceneCount;
    // Loading the boot scene would start this manager's loading again, with one manager more each
    // time: such a level plays the scene after it.
    if (index == bootScene_) index = (index + 1) % sceneCount;
    if (index != bootScene_) world.LoadSceneInBackground(index);
  }
  if (loadingBar) loadingBar->SetMax(waitBeforeLoading);
  float timer = 0.f;
  // The bar measures time, not the load: the salon may take over while it is still filling.
  while (timer <= waitBeforeLoading) {
    if (loadingBar) loadingBar->SetValue(timer);
    timer += world.GetClock().DeltaTime();
    co_await engine::WaitFrame{};
  }
  co_await engine::WaitSeconds{kScreenHideDelay};
  if (loadingScreen) loadingScreen->SetActiveSelf(false);
}

void LevelManager::NextLevel() {
  engine::World& world = GetWorld();
  const int sceneCount = world.SceneCount();
  const int active = world.ActiveSceneIndex();
  int target = active + 1;
  if (active + 1 >= sceneCount) {
    loopCount = CountedOn(loopCount);
    world.GetPreferences().WriteInt(kLoopCountKey, loopCount);
    target = loopStartIndex;
  } else if (isRandom && loopCount >= 1) {
    target = world.GetRandom().Range(loopStartIndex, sceneCount);
    if (target == active) target = active + 1;
  }
  world.LoadScene(target);
  ShowLevelNumber();
}

void LevelManager::LevelCompleted() {
  currentLevel = CountedOn(currentLevel);
  GetWorld().GetPreferences().WriteInt(kLevelKey, currentLevel);
}

void LevelManager::RestartLevel() { GetWorld().LoadScene(GetWorld().ActiveSceneIndex()); }

void LevelManager::ShowLevelNumber() {
  // Shown one above the stored level, which may be the largest int.
  if (levelText) levelText->SetText("Level " + std::to_string(int64_t{currentLevel} + 1));
}
