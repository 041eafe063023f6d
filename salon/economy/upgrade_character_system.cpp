/*
 * Sells three upgrades against the balance held by UIManager and keeps each one's level and bonus
 * in the preferences store. Entering the trigger starts the timed fill that ends by opening the
 * panel; leaving hides the panel and drains the ring. A button press reads the level, pays the
 * price at that index, stores the new level and bonus, and then refreshes the label. Levels are
 * read from the store each time, so no copy here can go stale.
 */
#include "salon/economy/upgrade_character_system.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_effect.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"

namespace {

// Levels pick the next price, bonuses are what gameplay reads. PlayerMoveController and
// SellAreaController spell "speedUpgrade" and "incomeUpgrade" in constants of their own, so a key
// renamed only here would cut its bonus off.
constexpr const char* kSpeedLevelKey = "upgradeSpeed";
constexpr const char* kSpeedBonusKey = "speedUpgrade";
constexpr const char* kCapacityLevelKey = "maxCollectedLevel";
constexpr const char* kCapacityBonusKey = "maxCollected";
constexpr const char* kIncomeLevelKey = "incomeUpgradeLevel";
constexpr const char* kIncomeBonusKey = "incomeUpgrade";
constexpr const char* kMaxText = "MAX";

// The first speed purchase adds 0.05, each later one 0.25.
float SpeedBonusAfter(int levelBefore) { return 0.25f * static_cast<float>(levelBefore) + 0.05f; }

}  // namespace

// An upgrade bought out in an earlier session turns to MAX here, with its button disabled, before
// anyone presses it.
void UpgradeCharacterSystem::WhenEnabled() {
  ShowLevel(moneyTxtSpeed.Raw(), moneyForBuySpeed, SpeedLevel());
  ShowLevel(moneyTxtCapasity.Raw(), moneyForCapasity, IntLevel(kCapacityLevelKey));
  ShowLevel(moneyIncome.Raw(), moneyForIncome, IntLevel(kIncomeLevelKey));
}

void UpgradeCharacterSystem::AtStart() {
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(kCapacityLevelKey)) prefs.WriteInt(kCapacityLevelKey, 0);
  // Through a handle: the buttons may outlive this zone.
  const engine::Handle<UpgradeCharacterSystem> self = engine::HandleTo(this);
  if (engine::Button* speed = ButtonOf(moneyTxtSpeed.Raw())) {
    speed->AddListener([self] {
      if (self) self->SpeedUpgrade();
    });
  }
  if (engine::Button* capacity = ButtonOf(moneyTxtCapasity.Raw())) {
    capacity->AddListener([self] {
      if (self) self->MaxFollowerCapasityUpgrade();
    });
  }
  if (engine::Button* income = ButtonOf(moneyIncome.Raw())) {
    income->AddListener([self] {
      if (self) self->IncomeUpgrade();
    });
  }
}

void UpgradeCharacterSystem::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  // The purchases notify the mover and the stack through these two handles. Either may be empty:
  // the purchase is still paid and stored, only the notice is skipped.
  _playerMovement = engine::HandleTo(other.Object().Find<PlayerMovement>());
  _playerStackController = engine::HandleTo(other.Object().Find<PlayerStackController>());
  // An entry reported again without an exit (the volume switched off and on) restarts the fill; the
  // earlier fill, which the exit would no longer stop, must not open the panel after the player left.
  StopRoutine(_enteredArea);
  _enteredArea = StartRoutine(EnteredArea());
}

void UpgradeCharacterSystem::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  if (uiOpen) uiOpen->SetActiveSelf(false);
  // Stopped before the drain starts, or both routines would write the ring's fill in the same
  // frames.
  StopRoutine(_enteredArea);
  StartRoutine(ResetSlider());
}

void UpgradeCharacterSystem::SpeedUpgrade() {
  const Purchase purchase{moneyTxtSpeed.Raw(), moneyForBuySpeed, "Speed upgrade"};
  const int level = SpeedLevel();
  if (!Pay(purchase, level)) return;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  prefs.WriteFloat(kSpeedLevelKey, static_cast<float>(level + 1));
  // Written as a total, not added to the old bonus: buying at level 2 stores 0.25 * 2 + 0.05 =
  // 0.55.
  prefs.WriteFloat(kSpeedBonusKey, SpeedBonusAfter(level));
  // The walking speed takes its bonus from the store, so this notice has to follow the writes.
  if (_playerMovement) _playerMovement->SpeedUpdated();
  AfterPurchase(purchase, SpeedLevel());
}

void UpgradeCharacterSystem::MaxFollowerCapasityUpgrade() {
  const Purchase purchase{moneyTxtCapasity.Raw(), moneyForCapasity, "Capasity upgrade"};
  const int level = IntLevel(kCapacityLevelKey);
  if (!Pay(purchase, level)) return;
  RaiseCountedLevel(kCapacityLevelKey, kCapacityBonusKey, level);
  if (_playerStackController) _playerStackController->MaxStackCountUpdated();
  AfterPurchase(purchase, IntLevel(kCapacityLevelKey));
}

void UpgradeCharacterSystem::IncomeUpgrade() {
  const Purchase purchase{moneyIncome.Raw(), moneyForIncome, "Income upgrade"};
  const int level = IntLevel(kIncomeLevelKey);
  if (!Pay(purchase, level)) return;
  // No component is notified: the raised bonus simply waits in the store under the cashier's key.
  RaiseCountedLevel(kIncomeLevelKey, kIncomeBonusKey, level);
  AfterPurchase(purchase, IntLevel(kIncomeLevelKey));
}

engine::Button* UpgradeCharacterSystem::ButtonOf(const engine::TextLabel* label) {
  if (!label) return nullptr;
  engine::SceneObject* parent = label->Object().Parent();
  engine::SceneObject* holder = parent ? parent->Parent() : nullptr;
  return holder ? holder->Find<engine::Button>() : nullptr;
}

engine::Routine UpgradeCharacterSystem::EnteredArea() {
  float elapsed = 0.f;
  while (elapsed < kFillSeconds) {
    elapsed += GetWorld().GetClock().DeltaTime();
    // At 0.15 s of the 0.6 the ring stands at 0.25. The last step may overshoot the time, and the
    // clamp holds it at 1.
    SetFill(std::clamp(elapsed / kFillSeconds, 0.f, 1.f));
    co_await engine::WaitFrame{};
  }
  // Reached only if the player stayed for the whole fill, since leaving stops this routine.
  if (uiOpen) uiOpen->SetActiveSelf(true);
}

engine::Routine UpgradeCharacterSystem::ResetSlider() {
  // The drain begins at the fill reached so far, so leaving early causes no jump.
  const float start = greenFill ? greenFill->FillAmount() : 0.f;
  float elapsed = 0.f;
  while (elapsed < kDrainSeconds) {
    elapsed += GetWorld().GetClock().DeltaTime();
    // A ring left at 0.5 reads 0.25 after 0.1 s of the 0.2; the min makes the last step land on 0.
    SetFill(start - start * std::min(elapsed / kDrainSeconds, 1.f));
    co_await engine::WaitFrame{};
  }
}

int UpgradeCharacterSystem::SpeedLevel() const {
  // Clamped before truncating: a stored value far out of range would not fit an int. A level never
  // goes below 0, whatever a damaged save holds.
  const float stored = GetWorld().GetPreferences().ReadFloat(kSpeedLevelKey);
  return static_cast<int>(std::clamp(stored, 0.f, 1.0e6f));
}

int UpgradeCharacterSystem::IntLevel(std::string_view key) const {
  // A negative stored level reads as 0, because the level is used as an index into the price list.
  return std::max(0, GetWorld().GetPreferences().ReadInt(key));
}

bool UpgradeCharacterSystem::Pay(const Purchase& purchase, int level) {
  // With three prices, levels 0 to 2 can be bought and level 3 is sold out; an empty list is sold
  // out from the start.
  if (level >= static_cast<int>(purchase.prices.size())) {
    ShowLevel(purchase.label, purchase.prices, level);
    return false;
  }
  UIManager* ui = UIManager::instance.Raw();
  const int price = purchase.prices[static_cast<size_t>(level)];
  // A balance equal to the price is enough. A refusal here changes nothing, so the button can be
  // pressed again later.
  if (!ui || ui->Score() < price) return false;
  // ScoreAdd multiplies only positive amounts, so the price is taken exactly, whatever
  // scoreMultiplier is.
  ui->ScoreAdd(-price);
  return true;
}

void UpgradeCharacterSystem::RaiseCountedLevel(std::string_view levelKey, std::string_view bonusKey, int levelBefore) {
  engine::Preferences& prefs = GetWorld().GetPreferences();
  prefs.WriteInt(levelKey, levelBefore + 1);
  // Raised from its own stored value, not derived from the level: level 1 with bonus 3 becomes
  // level 2 with bonus 4.
  prefs.WriteInt(bonusKey, prefs.ReadInt(bonusKey) + 1);
}

void UpgradeCharacterSystem::AfterPurchase(const Purchase& purchase, int newLevel) {
  // Each link from the rig to the effect is tested, so a missing one skips only the effect.
  if (CameraController* rig = CameraController::instance.Raw(); rig && rig->player) {
    if (auto* movement = rig->player->Object().Find<PlayerMovement>(); movement && movement->particleLevelUp) {
      movement->particleLevelUp->Play();
    }
  }
  GetWorld().GetAnalytics().SendProgression(engine::ProgressionStatus::Start, "Upgrade", purchase.analyticsName, "",
                                            0);
  ShowLevel(purchase.label, purchase.prices, newLevel);
}

void UpgradeCharacterSystem::ShowLevel(engine::TextLabel* label, const std::vector<int>& prices, int level) {
  if (!label) return;
  // For prices 100 and 250, level 1 shows 250 and level 2 falls through to MAX.
  if (level < static_cast<int>(prices.size())) {
    label->SetText(std::to_string(prices[static_cast<size_t>(level)]));
    return;
  }
  if (engine::Button* button = ButtonOf(label)) button->interactable = false;
  label->SetText(kMaxText);
}

void UpgradeCharacterSystem::SetFill(float amount) {
  if (greenFill) greenFill->SetFillAmount(amount);
}
