#include "salon/level/ui_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace {
constexpr const char* kScoreKey = "score";
constexpr int kNeedToWashMilliseconds = 2000;
}  // namespace

void UIManager::AtCreation() {
  if (!instance) instance = engine::HandleTo(this);
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(kScoreKey)) prefs.WriteInt(kScoreKey, 0);
  _score = prefs.ReadInt(kScoreKey);
  ShowScore();
  GetWorld().Use<engine::TweenSystem>();
}

void UIManager::ScoreAdd(int a) {
  // Summed wide and capped, so a huge multiplied amount cannot wrap the balance negative.
  const int64_t change = a >= 1 ? int64_t{a} * scoreMultiplier : int64_t{a};
  _score = static_cast<int>(std::clamp<int64_t>(int64_t{_score} + change, 0, INT_MAX));
  GetWorld().GetPreferences().WriteInt(kScoreKey, _score);
  ShowScore();
}

void UIManager::ShowNeedToWash() { RunTask(NeedToWashBanner(needToWashUI)); }

// Static, holding only a handle: a task belongs to no object and may outlive this manager.
engine::Task UIManager::NeedToWashBanner(engine::Handle<engine::SceneObject> banner) {
  banner->SetActiveSelf(true);
  co_await engine::WaitMilliseconds{kNeedToWashMilliseconds};
  if (banner) banner->SetActiveSelf(false);
}

void UIManager::ShowScore() {
  if (scoreTxt) scoreTxt->SetText(std::to_string(_score));
}
