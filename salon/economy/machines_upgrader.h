#pragma once
// A desk's speed upgrade, bought by tapping it: each tap pays the next price and takes 0.1 s off the
// desk's work, under the desk speed key (the name of the desk's machine object, two levels above).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/text_label.h"

class MachineController;

class MachinesUpgrader : public engine::Component {
 public:
  static constexpr float kBonusPerLevel = 0.1f;

  std::string _nameOfUpgradePref;
  // Entry i is paid going from level i + 1 to level i + 2; the last entry is never charged.
  std::vector<int> moneyForBuy;
  engine::Handle<engine::TextLabel> upgradeMoneyTxt;
  engine::Handle<engine::ParticleEffect> deskUpgradeVfx;
  engine::Handle<MachineController> machineController;

 protected:
  void AtCreation() override;
  void WhenEnabled() override;
  void OnTapped() override;

 public:
  void UpgradeMachine();

 private:
  [[nodiscard]] int StoredLevel() const;
  void ShowPrice(int level);
};
