/*
 * Sells the two upgrades of one desk and keeps their levels in the preferences, under fixed key
 * names followed by machine_upgrade_name. The player entering the zone wires the two purchase
 * buttons, refreshes the panel and shows it; leaving unwires and hides it. Each purchase reads the
 * stored level, pays, writes the next level, then reads it back to update the labels and the desk.
 * The preferences hold the truth: no level is cached in a member, so CheckStart can rebuild the
 * display and the desk's settings whenever it is called.
 */
#include "salon/economy/machine_upgrade_ui_opener.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "salon/level/ui_manager.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/machine_controller.h"
#include "salon/tag_manager.h"

namespace {

constexpr const char* kSpeedLevelKey = "upgSpeed";
constexpr const char* kSpeedValueKey = "speedUpgrade";
constexpr const char* kCapacityLevelKey = "maxCollectedLevel";
constexpr const char* kCapacityPlacesKey = "maxCollected";
constexpr std::array<int, 6> kPrices{30, 50, 100, 200, 500, 600};
// Long enough for every other component's enable and start to have run first.
constexpr float kRefreshDelay = 0.01f;

}  // namespace

// Seeds level 0 only where a key is absent, so levels bought in an earlier game survive. The speed
// level is a whole number kept as a float, so it has to be read and written with the float calls
// throughout.
void MachineUpgradeUIOpener::AtCreation() {
  machineController = engine::HandleTo(Object().FindInAncestors<MachineController>());
  if (!HasOwnKeys()) return;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(kCapacityLevelKey + machine_upgrade_name)) prefs.WriteInt(kCapacityLevelKey + machine_upgrade_name, 0);
  if (!prefs.Has(kSpeedLevelKey + machine_upgrade_name)) prefs.WriteFloat(kSpeedLevelKey + machine_upgrade_name, 0.f);
}

void MachineUpgradeUIOpener::WhenEnabled() { StartRoutine(RaceConditionHandler()); }

void MachineUpgradeUIOpener::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  // The listeners hold a handle and test it at each click, because the buttons belong to other
  // objects and may still be clicked once this component is gone.
  const engine::Handle<MachineUpgradeUIOpener> self = engine::HandleTo(this);
  // Cleared first, so that an entry reported twice without an exit still buys once per click.
  if (engine::Button* speed = ButtonAbove(Level_TxtSpeed)) {
    speed->RemoveRunTimeListeners();
    speed->AddListener([self] {
      if (self) self->BuyUpgradeSpeed();
    });
  }
  if (engine::Button* capacity = ButtonAbove(Level_TxtCapasity)) {
    capacity->RemoveRunTimeListeners();
    capacity->AddListener([self] {
      if (self) self->MaxFollowerCapasityUpgrade();
    });
  }
  // Refreshed before the section is shown, so the panel opens with the stored levels and prices.
  CheckStart();
  if (uiSection) uiSection->SetActiveSelf(true);
}

void MachineUpgradeUIOpener::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  if (engine::Button* speed = ButtonAbove(Level_TxtSpeed)) speed->RemoveRunTimeListeners();
  if (engine::Button* capacity = ButtonAbove(Level_TxtCapasity)) capacity->RemoveRunTimeListeners();
  if (uiSection) uiSection->SetActiveSelf(false);
}

// Can be repeated without harm: it applies absolute values worked out from the stored levels and
// adds nothing to what is already set. It runs shortly after each enable and again at each entry
// of the player.
void MachineUpgradeUIOpener::CheckStart() {
  const int speed = SpeedLevel();
  ShowSpeed(speed);
  if (machineController) machineController->MachineUpgradeUpdate(speed);
  const int capacity = CapacityLevel();
  ShowCapacity(capacity);
  SetInputCapacity(capacity);
}

// The order of the tests matters: Pay comes last because it takes the money as soon as it
// succeeds, so a missing suffix or a finished upgrade must stop the purchase first. From level 2
// it charges 100 and stores level 3.
void MachineUpgradeUIOpener::BuyUpgradeSpeed() {
  const int level = SpeedLevel();
  ShowSpeed(level);
  if (!HasOwnKeys() || level >= kLastLevel || !Pay(level)) return;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  prefs.WriteFloat(kSpeedLevelKey + machine_upgrade_name, static_cast<float>(level + 1));
  // Uses the level before the purchase: the first one stores 0.5 and the fifth 4.5. This is a
  // separate value from the level, which alone drives this panel and the animator.
  prefs.WriteFloat(kSpeedValueKey + machine_upgrade_name, static_cast<float>(level) + 0.5f);
  const int bought = SpeedLevel();
  // The same value the refresh gives the level, so the desk looks the same after a restart.
  if (machineController) machineController->MachineUpgradeUpdate(bought);
  ShowSpeed(bought);
}

void MachineUpgradeUIOpener::MaxFollowerCapasityUpgrade() {
  const int level = CapacityLevel();
  ShowCapacity(level);
  if (!HasOwnKeys() || level >= kLastLevel || !Pay(level)) return;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  prefs.WriteInt(kCapacityLevelKey + machine_upgrade_name, level + 1);
  // Adds to the stored count of places, while SetInputCapacity works from the level. Five
  // purchases add 10 here, and the desk's own limit rises by the same 10.
  prefs.WriteInt(kCapacityPlacesKey + machine_upgrade_name,
                 prefs.ReadInt(kCapacityPlacesKey + machine_upgrade_name) + kPlacesPerLevel);
  const int bought = CapacityLevel();
  ShowCapacity(bought);
  SetInputCapacity(bought);
}

// The index is the level being left, so the five purchases cost 30, 50, 100, 200 and 500, 880 in
// all. The range test keeps any other argument from reading outside the array.
int MachineUpgradeUIOpener::MoneyToBuy(int currentLevel) {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(kPrices.size())) return 0;
  return kPrices[static_cast<size_t>(currentLevel)];
}

engine::Routine MachineUpgradeUIOpener::RaceConditionHandler() {
  co_await engine::WaitSeconds{kRefreshDelay};
  CheckStart();
}

int MachineUpgradeUIOpener::SpeedLevel() const {
  if (!HasOwnKeys()) return 0;
  // Clamped before truncating: a damaged save far out of range would not fit an int.
  const float stored = GetWorld().GetPreferences().ReadFloat(kSpeedLevelKey + machine_upgrade_name);
  // A stored 3.0 gives 3 and 9.0 gives 5. The result stays within 0 to kLastLevel, which the price
  // lookup and the last-level tests rely on.
  return static_cast<int>(std::clamp(stored, 0.f, static_cast<float>(kLastLevel)));
}

int MachineUpgradeUIOpener::CapacityLevel() const {
  if (!HasOwnKeys()) return 0;
  return std::clamp(GetWorld().GetPreferences().ReadInt(kCapacityLevelKey + machine_upgrade_name), 0, kLastLevel);
}

// Level and price sit on separate labels, either of which may be unset. The button is only ever
// switched off here, which is enough because purchases only raise the level.
void MachineUpgradeUIOpener::ShowSpeed(int level) {
  if (Level_TxtSpeed) Level_TxtSpeed->SetText(std::to_string(level));
  if (level >= kLastLevel) {
    if (engine::Button* button = ButtonAbove(moneyTxtSpeed)) button->interactable = false;
  }
  ShowPrice(moneyTxtSpeed.Raw(), level);
}

void MachineUpgradeUIOpener::ShowCapacity(int level) {
  if (Level_TxtCapasity) Level_TxtCapasity->SetText(std::to_string(level));
  if (level >= kLastLevel) {
    if (engine::Button* button = ButtonAbove(moneyTxtCapasity)) button->interactable = false;
  }
  ShowPrice(moneyTxtCapasity.Raw(), level);
}

void MachineUpgradeUIOpener::SetInputCapacity(int level) {
  if (addMaterialToMachine) {
    // Starts from the desk's base value each time, so repeated refreshes do not pile up: with the
    // default 12, level 3 gives 12 + 2 * 3 = 18.
    addMaterialToMachine->maxConvertedMaterial = machineMaxStackCountStartValue + kPlacesPerLevel * level;
  }
}

void MachineUpgradeUIOpener::ShowPrice(engine::TextLabel* price, int level) {
  if (!price) return;
  price->SetText(level >= kLastLevel ? std::string("MAX") : std::to_string(MoneyToBuy(level)));
}

engine::Button* MachineUpgradeUIOpener::ButtonAbove(const engine::Handle<engine::TextLabel>& label) {
  if (!label) return nullptr;
  // Only the direct parent is searched, so a label moved deeper under its button would no longer
  // find it, and the callers would skip that button without any sign.
  engine::SceneObject* parent = label->Object().Parent();
  return parent ? parent->Find<engine::Button>() : nullptr;
}

// The balance is checked before anything is taken, and a balance equal to the price is enough.
// Without a UIManager there is no balance to charge, so the purchase is refused.
bool MachineUpgradeUIOpener::Pay(int level) {
  UIManager* ui = UIManager::instance.Raw();
  const int price = MoneyToBuy(level);
  if (!ui || ui->Score() < price) return false;
  ui->ScoreAdd(-price);
  return true;
}
