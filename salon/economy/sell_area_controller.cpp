/*
 * Sells groomed animals at the cashier for as long as the player stands in its zone. One task
 * loops over SellOne, which pairs the last clean animal with the first waiting customer, orders
 * the money piles and starts the animal's jump; the customer leaves when that jump lands. Each
 * sale also raises cashierFinished, which this class listens to itself in order to open the next
 * buy pad once. The line's lists belong to CleanLineController and are changed here directly, so
 * its stack and queue must be updated with them.
 */
#include "salon/economy/sell_area_controller.h"

#include <array>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/tween/tweens.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/place_after_bought.h"
#include "salon/i_animal.h"
#include "salon/level/camera_controller.h"
#include "salon/tag_manager.h"

namespace {
// Piles by grooming progression 0 to 7; any other progression pays 1.
constexpr std::array<int, 8> kPilesByProgression{2, 2, 4, 6, 8, 8, 10, 6};
constexpr int kPilesOtherwise = 1;

// Dead entries (an animal thrown away, a customer gone) are dropped rather than sold.
void DropDead(std::vector<engine::Handle<engine::SceneObject>>& list) {
  std::erase_if(list, [](const engine::Handle<engine::SceneObject>& h) { return !h; });
}
}  // namespace

void SellAreaController::AtCreation() {
  _cleanLineController = engine::HandleTo(Object().FindInAncestors<CleanLineController>());
  _moneyManager = engine::HandleTo(Object().FindInDescendants<MoneyManager>());
}

// At start rather than at creation: the next pad hides itself at its own creation, and a start hook
// runs after every creation of the scene, so the pad opened by an earlier game stays open whatever
// the order in which the scene was built.
void SellAreaController::AtStart() {
  if (GetWorld().GetPreferences().Has(kCashierOpenKey) && nextObjectToBuy) {
    PlaceAfterBought::ShowPad(*nextObjectToBuy, true);
  }
}

void SellAreaController::WhenEnabled() {
  // Added and removed with the same object and method, so that disabling takes off exactly what
  // enabling put on.
  if (cashierFinished) cashierFinished->AddListener(engine::Callback<>::Of(this, &SellAreaController::OpenCashierBuy));
}

void SellAreaController::WhenDisabled() {
  if (cashierFinished) {
    cashierFinished->RemoveListener(engine::Callback<>::Of(this, &SellAreaController::OpenCashierBuy));
  }
}

void SellAreaController::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isInTrigger = true;
  // A player who steps out and back in during a wait finds selling_ still set; the running loop
  // then simply goes on, and sales do not double in speed.
  if (!selling_) RunTask(SellTheItemSendTheCustomer(engine::HandleTo(this)));
}

void SellAreaController::OnTriggerLeave(engine::Collider& other) {
  if (other.Object().HasTag(TagManager::PLAYER_TAG)) _isInTrigger = false;
}

// Progression 3 pays 6 piles, while -1 or 8 pays 1.
int SellAreaController::MoneyCreateAmount(int index) {
  if (index < 0 || index >= static_cast<int>(kPilesByProgression.size())) return kPilesOtherwise;
  return kPilesByProgression[static_cast<size_t>(index)];
}

// Static, holding a handle: a task belongs to no object and may outlive the cashier.
engine::Task SellAreaController::SellTheItemSendTheCustomer(engine::Handle<SellAreaController> cashier) {
  cashier->selling_ = true;
  // The handle is tested after every wait, before any member is read, because the cashier may be
  // destroyed in the meantime.
  while (cashier && cashier->_isInTrigger) {
    const bool sold = cashier->SellOne();
    co_await engine::WaitMilliseconds{sold ? kSaleMilliseconds : kNothingToSellMilliseconds};
  }
  if (cashier) cashier->selling_ = false;
}

bool SellAreaController::SellOne() {
  CleanLineController& clean = *_cleanLineController;
  // Both lists are purged before the empty test, so the entries taken below can be dereferenced.
  DropDead(clean.cleanAnimals);
  DropDead(clean.cleanCustomerList);
  if (clean.cleanAnimals.empty() || clean.cleanCustomerList.empty()) return false;
  // Animals are a stack, taken from the top, and customers a queue, served from the front. The
  // references stay valid after the entries are removed, since the lists hold handles and not the
  // objects.
  engine::SceneObject& animal = *clean.cleanAnimals.back();
  engine::SceneObject& customer = *clean.cleanCustomerList.front();
  clean.cleanCustomerList.erase(clean.cleanCustomerList.begin());
  clean.cleanAnimals.pop_back();
  // Passes the number of animals left, so it has to follow the pop.
  clean.stackSystem->SetTheStackPositonBack(static_cast<int>(clean.cleanAnimals.size()));
  // Parented before the jump because the jump's target is a local position, here taken relative to
  // the customer.
  animal.SetParent(&customer, true);
  clean.UpdatedTheCustomerLine();

  const IAnimal* groomed = animal.Find<IAnimal>();
  // An object without IAnimal gets -1, which falls outside the price table and pays a single pile.
  const int progression = groomed ? groomed->GetAnimalProgression() : -1;
  const int income = GetWorld().GetPreferences().ReadInt(kIncomeUpgradeKey);
  // With progression 5 and an income upgrade of 2 this lays 8 + 2 = 10 piles.
  if (_moneyManager) _moneyManager->MoneyCreaterRacing(MoneyCreateAmount(progression) + income);

  const CustomerController* controller = customer.Find<CustomerController>();
  // Without a holder the animal jumps to the customer's own origin, so the sale still completes.
  const engine::Vector3 holder = controller && controller->animalCreateTransform
                                     ? controller->animalCreateTransform->LocalPosition()
                                     : engine::Vector3(0.f);
  engine::Handle<SellAreaController> self = engine::HandleTo(this);
  // The callback runs after the jump, when cashier or customer may be gone, so both are held as
  // handles.
  engine::Handle<engine::SceneObject> leaving = customer.GetHandle();
  engine::TweenLocalJump(animal.GetTransform(), holder, kHandBackJumpPower, 1, kHandBackSeconds).OnComplete([self, leaving] {
    if (self && leaving) self->CustomerLeaves(*leaving);
  });
  // Raised on every sale, not only the first; OpenCashierBuy filters the repeats.
  if (cashierFinished) cashierFinished->Raise();
  return true;
}

void SellAreaController::CustomerLeaves(engine::SceneObject& customer) {
  if (auto* animator = customer.FindInDescendants<engine::Animator>()) animator->SetBool(TagManager::CARRYING_BOOL_ANIM, true);
  if (auto* controller = customer.Find<CustomerController>(); controller && exitPosition) {
    controller->SetAgentDestination(exitPosition->Position());
  }
  // Destroyed after a delay that leaves time for the walk, and also when there is no exit to walk
  // to.
  GetWorld().Destroy(customer, kLeaveSeconds);
}

// Reacts to the first sale only: the stored key ends later calls at once, and AtStart reads it to
// show the pad again in later games.
void SellAreaController::OpenCashierBuy() {
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (prefs.Has(kCashierOpenKey)) return;
  // Returns before the key is written, so the opening is not recorded as done while there is no
  // pad to open.
  if (!nextObjectToBuy) return;
  if (cashierCam && CameraController::instance) CameraController::instance->ShowThisCameraFor3Sec(*cashierCam);
  PlaceAfterBought::ShowPad(*nextObjectToBuy, true);
  prefs.WriteInt(kCashierOpenKey, 0);
}
