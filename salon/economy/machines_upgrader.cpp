/*
 * Sells a desk's speed levels one tap at a time and keeps two preferences per desk: the bonus
 * under the machine object's name, and the level under that name plus a suffix. Enabling works out
 * the name, seeds both values on first use and shows the price; a tap then checks level and
 * balance, pays, and stores both values together. The level picks the price from moneyForBuy, so
 * the length of that list sets the highest level.
 */
#include "salon/economy/machines_upgrader.h"

#include <algorithm>

#include "engine/core/world.h"
#include "salon/level/ui_manager.h"
#include "salon/stations/machine_controller.h"

namespace {
constexpr const char* kLevelSuffix = "level";
}  // namespace

void MachinesUpgrader::AtCreation() {
  machineController = engine::HandleTo(Object().FindInAncestors<MachineController>());
  upgradeMoneyTxt = engine::HandleTo(Object().FindInDescendants<engine::TextLabel>(true));
}

void MachinesUpgrader::WhenEnabled() {
  const engine::SceneObject* parent = Object().Parent();
  const engine::SceneObject* machineObject = parent ? parent->Parent() : nullptr;
  // The object's name is the save key: renaming a desk loses its level, and two desks of the same
  // name share one.
  _nameOfUpgradePref = machineObject ? machineObject->Name() : std::string();
  // Without its machine object there is no key to keep: an empty one would be shared by every
  // misplaced upgrader.
  if (_nameOfUpgradePref.empty()) return;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(_nameOfUpgradePref + kLevelSuffix)) {
    // Level 1 already carries one bonus step, so at level n the stored bonus is about n * 0.1.
    prefs.WriteFloat(_nameOfUpgradePref, kBonusPerLevel);
    prefs.WriteInt(_nameOfUpgradePref + kLevelSuffix, 1);
  }
  ShowPrice(StoredLevel());
}

void MachinesUpgrader::OnTapped() { UpgradeMachine(); }

void MachinesUpgrader::UpgradeMachine() {
  if (_nameOfUpgradePref.empty()) return;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  const float bonus = prefs.ReadFloat(_nameOfUpgradePref);
  const int level = StoredLevel();
  // With five prices, levels 1 to 4 can be left and level 5 is the last. An empty list counts as
  // finished from the start, so the index below stays within the list.
  if (level >= static_cast<int>(moneyForBuy.size())) {
    if (upgradeMoneyTxt) upgradeMoneyTxt->SetText("Max");
    return;
  }
  const int price = moneyForBuy[static_cast<size_t>(level - 1)];
  UIManager* ui = UIManager::instance.Raw();
  if (!ui || ui->Score() < price) return;
  if (deskUpgradeVfx) deskUpgradeVfx->Play();
  if (machineController) machineController->MachineUpgradeAnim();
  ui->ScoreAdd(-price);
  // Level and bonus are written in the same call, after payment, so a refused purchase leaves both
  // as they were.
  prefs.WriteInt(_nameOfUpgradePref + kLevelSuffix, level + 1);
  prefs.WriteFloat(_nameOfUpgradePref, bonus + kBonusPerLevel);
  ShowPrice(level + 1);
}

int MachinesUpgrader::StoredLevel() const {
  // Levels start at 1; a damaged save below that would price from before the list's start.
  return std::max(1, GetWorld().GetPreferences().ReadInt(_nameOfUpgradePref + kLevelSuffix, 1));
}

void MachinesUpgrader::ShowPrice(int level) {
  if (!upgradeMoneyTxt) return;
  if (level < static_cast<int>(moneyForBuy.size())) {
    upgradeMoneyTxt->SetText(std::to_string(moneyForBuy[static_cast<size_t>(level - 1)]) + "$");
  } else {
    upgradeMoneyTxt->SetText("MAX");
  }
}
