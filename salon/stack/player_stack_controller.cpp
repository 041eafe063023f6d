#include "salon/stack/player_stack_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "salon/events.h"
#include "salon/i_animal.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"

namespace {
constexpr const char* kMaxCollectedKey = "maxCollected";
constexpr int kStackedVibrationMilliseconds = 10;
constexpr float kReseatSeconds = 0.1f;
constexpr int kEffectProgression = 2;
}  // namespace

void PlayerStackController::AtCreation() { anim = engine::HandleTo(Object().FindInDescendants<engine::Animator>()); }

void PlayerStackController::WhenEnabled() {
  Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, &PlayerStackController::CheckMax));
  Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, &PlayerStackController::AnimationController));
}

void PlayerStackController::AtStart() { MaxStackCountUpdated(); }

void PlayerStackController::WhenDisabled() {
  Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, &PlayerStackController::CheckMax));
  Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, &PlayerStackController::AnimationController));
}

void PlayerStackController::StackPositionHandler() {
  // An item without a slot (more items than slots) stays where it is rather than reading past the list.
  for (size_t i = 0; i < stackedMaterials.size() && i < stackTransform.size(); ++i) {
    engine::SceneObject* item = stackedMaterials[i].Raw();
    engine::Transform* slot = stackTransform[i].Raw();
    if (!item || !slot) continue;
    item->SetParent(&slot->Object(), true);
    engine::TweenLocalMove(item->GetTransform(), engine::Vector3(0.f), kReseatSeconds);
  }
}

bool PlayerStackController::CheckMaxCarryCount() const {
  return static_cast<int>(stackedMaterials.size()) >= maxStackCount;
}

void PlayerStackController::MaxStackCountUpdated() {
  // The upgrades never sell more slots than the back has, nor fewer than none: a stored count
  // outside that range is one the game never wrote.
  const int extraSlots = std::max(static_cast<int>(stackTransform.size()) - maxStackCountBase, 0);
  maxStackCount = maxStackCountBase + std::clamp(GetWorld().GetPreferences().ReadInt(kMaxCollectedKey), 0, extraSlots);
}

void PlayerStackController::CheckMax() {
  GetWorld().GetVibration().Vibrate(kStackedVibrationMilliseconds);
  if (UIManager::instance && UIManager::instance->maxUI) UIManager::instance->maxUI->SetActiveSelf(CheckMaxCarryCount());
}

void PlayerStackController::AnimationController() {
  if (anim) anim->SetBool(TagManager::CARRYING_BOOL_ANIM, !stackedMaterials.empty());
  if (vfxAnim) vfxAnim->SetActiveSelf(false);
  for (const engine::Handle<engine::SceneObject>& item : stackedMaterials) {
    // The truck's packages travel on this stack too and are not animals.
    IAnimal* animal = item ? item->Find<IAnimal>() : nullptr;
    if (!animal) continue;
    engine::SceneObject* body = animal->AnimalParentObject().Raw();
    if (body && body->ChildCount() > 0) body->Child(0).SetActiveSelf(true);
    if (animal->GetAnimalProgression() == kEffectProgression && vfxAnim) vfxAnim->SetActiveSelf(true);
  }
}
