#pragma once
// A buy pad: the player stands on it with money, and after a one-second hold the price is paid from
// the balance one step a frame; once paid, the pad's IBuyTrigger reveals what it sells and the pad's
// save name marks the purchase. The price still to pay is kept across restarts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "salon/economy/i_buy_trigger.h"

class BuyPlace : public engine::Component {
 public:
  static constexpr const char* kPriceLeftSuffix = "mfb";
  static constexpr const char* kBoughtEvent = "Item Bought ";
  static constexpr float kHoldSeconds = 1.f;
  static constexpr float kDrainSeconds = 0.2f;
  static constexpr float kHoldBarFull = 100.f;
  static constexpr int kLargeStep = 30;
  static constexpr int kSmallStep = 1;
  // From this price left on, the pad takes one unit a frame.
  static constexpr int kSmallStepsFrom = 50;
  static constexpr int kStepVibrationMilliseconds = 10;

  // The price still to pay.
  int MoneyForBuy = 25;
  engine::Handle<engine::TextLabel> moneyTxt;
  // Price progress: the maximum is the full price, the value the part already paid.
  engine::Handle<engine::Slider> slider;
  // The hold bar, 0 to 100.
  engine::Handle<engine::Slider> waitBeforeBuySlider;
  engine::RoutineHandle StartBuy;
  int _moneyDecreaseAmount = kLargeStep;
  int _value = 0;
  std::string saveName;
  engine::Handle<IBuyTrigger> afterBought;
  int _origMfb = 0;
  engine::CancellationSource _cts;

 protected:
  void AtCreation() override;
  void WhenEnabled() override;
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  [[nodiscard]] int _MoneyForBuy() const { return MoneyForBuy; }
  [[nodiscard]] const std::string& SaveName() const { return saveName; }
  void CheckIfAlreadyBuy();

 private:
  engine::Routine ResetSlider();
  engine::Routine CheckIfUserStillOn();
  static engine::Task BuySeat(engine::Handle<BuyPlace> pad, engine::CancellationToken cancelled);
  [[nodiscard]] std::string PriceLeftKey() const { return saveName + kPriceLeftSuffix; }
  void ShowPriceLeft();
  void PlayMoneyVfx(bool play) const;

  bool holdEverStarted_ = false;
};
