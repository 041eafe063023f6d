#include "salon/level/level_manager.h"

#include <string>

#include "engine/core/world.h"

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kLoopCountKey = "LoopCount";
constexpr int kFirstLevel = 2;
constexpr float kScreenHideDelay = 1.f;
}  // namespace

void LevelManager::AtCreation() {
  if (!instance) instance = engine::HandleTo(this);
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(kLevelKey)) prefs.WriteInt(kLevelKey, kFirstLevel);
  currentLevel = prefs.ReadInt(kLevelKey);
  if (!prefs.Has(kLoopCountKey)) prefs.WriteInt(kLoopCountKey, 0);
  loopCount = prefs.ReadInt(kLoopCountKey);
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
    world.LoadSceneInBackground(index);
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
    ++loopCount;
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
  ++currentLevel;
  GetWorld().GetPreferences().WriteInt(kLevelKey, currentLevel);
}

void LevelManager::RestartLevel() { GetWorld().LoadScene(GetWorld().ActiveSceneIndex()); }

void LevelManager::ShowLevelNumber() {
  if (levelText) levelText->SetText("Level " + std::to_string(currentLevel + 1));
}
