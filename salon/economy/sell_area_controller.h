#pragma once
// The cashier at the end of an area: while the player stands in it, every 500 ms the newest animal
// on the clean desk goes back to the customer at the front of the clean line, who pays money piles
// by the animal's grooming and walks out with it. The first sale ever also shows the cashier's
// camera shot and opens the next buy pad.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/virtual_camera.h"
#include "engine/schedule/task.h"
#include "game_assets/void_event.h"

class CleanLineController;
class MoneyManager;

class SellAreaController : public engine::Component {
 public:
  static constexpr const char* kCashierOpenKey = "CashierOpen";
  static constexpr const char* kIncomeUpgradeKey = "incomeUpgrade";
  static constexpr int kSaleMilliseconds = 500;
  static constexpr int kNothingToSellMilliseconds = 200;
  static constexpr float kHandBackJumpPower = 1.f;
  static constexpr float kHandBackSeconds = 0.25f;
  static constexpr float kLeaveSeconds = 5.f;

  engine::Handle<CleanLineController> _cleanLineController;
  bool _isInTrigger = false;
  engine::Handle<MoneyManager> _moneyManager;
  engine::Handle<engine::Transform> exitPosition;
  EventScripts::GameAssets::GameEvents::VoidEvent* cashierFinished = nullptr;
  // The buy pad the first sale opens.
  engine::Handle<engine::SceneObject> nextObjectToBuy;
  engine::Handle<engine::VirtualCamera> cashierCam;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void WhenEnabled() override;
  void WhenDisabled() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  // Piles paid for an animal of grooming progression `index`, before the income upgrade.
  [[nodiscard]] static int MoneyCreateAmount(int index);
  void OpenCashierBuy();

 private:
  static engine::Task SellTheItemSendTheCustomer(engine::Handle<SellAreaController> cashier);
  // One sale; false when there was nothing to sell.
  bool SellOne();
  void CustomerLeaves(engine::SceneObject& customer);

  // A selling routine is alive; a new entry during its wait leaves the pace to it.
  bool selling_ = false;
};
