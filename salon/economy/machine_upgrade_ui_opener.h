#pragma once
// A desk's upgrade panel: shown while the player stands in its zone beside the desk, it sells five
// speed levels (the desk animator's "anim_speed") and five capacity levels (two more input places
// each), and shows both levels and their prices.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

class AddMaterialToMachine;
class MachineController;

class MachineUpgradeUIOpener : public engine::Component {
 public:
  static constexpr int kLastLevel = 5;
  static constexpr int kPlacesPerLevel = 2;

  engine::Handle<engine::SceneObject> uiSection;
  // The suffix of the panel's keys: different on every desk, and never empty.
  std::string machine_upgrade_name;
  // Price labels; the button on each one's parent is switched off at "MAX".
  engine::Handle<engine::TextLabel> moneyTxtSpeed;
  engine::Handle<engine::TextLabel> moneyTxtCapasity;
  // Level labels; the button on each one's parent takes the purchase.
  engine::Handle<engine::TextLabel> Level_TxtSpeed;
  engine::Handle<engine::TextLabel> Level_TxtCapasity;
  engine::Handle<MachineController> machineController;
  int machineMaxStackCountStartValue = 12;
  engine::Handle<AddMaterialToMachine> addMaterialToMachine;

 protected:
  void AtCreation() override;
  void WhenEnabled() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  void CheckStart();
  void BuyUpgradeSpeed();
  void MaxFollowerCapasityUpgrade();
  // 30, 50, 100, 200, 500 and 600 for levels 0 to 5; 0 for any other level.
  [[nodiscard]] static int MoneyToBuy(int currentLevel);

 private:
  engine::Routine RaceConditionHandler();

  // Without its own suffix the panel's keys would be the character upgrades' ("speedUpgrade",
  // "maxCollectedLevel", "maxCollected"): such a panel keeps no levels and sells nothing.
  [[nodiscard]] bool HasOwnKeys() const { return !machine_upgrade_name.empty(); }
  [[nodiscard]] int SpeedLevel() const;
  [[nodiscard]] int CapacityLevel() const;
  void ShowSpeed(int level);
  void ShowCapacity(int level);
  void SetInputCapacity(int level);
  static void ShowPrice(engine::TextLabel* price, int level);
  [[nodiscard]] static engine::Button* ButtonAbove(const engine::Handle<engine::TextLabel>& label);
  // Pays the price of a level below the last; false, with nothing changed, when the balance is short.
  static bool Pay(int level);
};
