#pragma once
// The character's upgrade zone: a ring on the floor fills while the player stands in it and then
// opens the panel of the three purchases (walking speed, carrying slots, money piles per sale), each
// a level in the preferences store with a bonus that the mover, the carried stack and the cashier read.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

class PlayerMovement;
class PlayerStackController;

class UpgradeCharacterSystem : public engine::Component {
 public:
  static constexpr float kFillSeconds = 0.6f;
  static constexpr float kDrainSeconds = 0.2f;

  engine::Handle<PlayerMovement> _playerMovement;
  engine::Handle<PlayerStackController> _playerStackController;
  // Price labels; each label's button is the one on the label's parent's parent.
  engine::Handle<engine::TextLabel> moneyTxtSpeed;
  engine::Handle<engine::TextLabel> moneyTxtCapasity;
  engine::Handle<engine::TextLabel> moneyIncome;
  engine::Handle<engine::SceneObject> uiOpen;
  // The ring: its fill shows how far the panel is from opening.
  engine::Handle<engine::Image> greenFill;
  engine::RoutineHandle _enteredArea;
  // Prices by level; a list's length is its number of levels.
  std::vector<int> moneyForCapasity;
  std::vector<int> moneyForBuySpeed;
  std::vector<int> moneyForIncome;

 protected:
  void WhenEnabled() override;
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  void SpeedUpgrade();
  void MaxFollowerCapasityUpgrade();
  void IncomeUpgrade();

  // The button a price label belongs to: the one on the label's parent's parent, or null.
  [[nodiscard]] static engine::Button* ButtonOf(const engine::TextLabel* label);

 private:
  // What one purchase reads and writes; the three share every other step.
  struct Purchase {
    engine::TextLabel* label;
    const std::vector<int>& prices;
    std::string_view analyticsName;
  };

  engine::Routine EnteredArea();
  engine::Routine ResetSlider();

  [[nodiscard]] int SpeedLevel() const;
  [[nodiscard]] int IntLevel(std::string_view key) const;
  // Step 2 to 4 of every purchase: false, with the label and button as they should be, when the
  // level is past the list or the balance does not cover the price; else the price is paid.
  bool Pay(const Purchase& purchase, int level);
  // The capacity and income bonuses count their purchases, beside the level.
  void RaiseCountedLevel(std::string_view levelKey, std::string_view bonusKey, int levelBefore);
  void AfterPurchase(const Purchase& purchase, int newLevel);
  static void ShowLevel(engine::TextLabel* label, const std::vector<int>& prices, int level);
  void SetFill(float amount);
};
