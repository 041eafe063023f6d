/*
 * Moves groomed animals from the player's stack to the desk's pile and keeps waiting customers
 * matched to their slots. Entering the trigger starts a HandOver task, which gives one animal at a
 * time through HandOverOne and ends when the player leaves. List order alone decides a customer's
 * slot, so after a sale UpdatedTheCustomerLine sends everyone to the slot for their new index.
 */
#include "salon/customers/clean_line_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/customer_controller.h"
#include "salon/events.h"
#include "salon/i_animal.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"
#include "salon/stack/carried_stack_of.h"

namespace {
const engine::Vector3 kPileRotation{0.f, -90.f, 0.f};
constexpr float kRotateSeconds = 0.25f;
constexpr float kJumpPower = 0.5f;
constexpr float kJumpSeconds = 0.25f;
}  // namespace

void CleanLineController::AtCreation() {
  stackSystem = engine::HandleTo(Object().FindInDescendants<StackSystem>());
}

void CleanLineController::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (!entering.HasTag(TagManager::PLAYER_TAG)) return;
  // Set before the hand-over starts, since HandOver ends at the first suitable animal when this is
  // false.
  _isInTrigger = true;
  if (IItemList* stack = CarriedStackOf(entering, "clean desk")) DropTheAnimals(*stack);
  if (bluEnterArea && UIManager::instance) bluEnterArea->color = UIManager::instance->blueFull;
}

void CleanLineController::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isInTrigger = false;
  if (bluEnterArea && UIManager::instance) bluEnterArea->color = UIManager::instance->blueHalf;
}

void CleanLineController::DropTheAnimals(IItemList& stackController) {
  // A hand-over still running is always inside its wait, so ending it there leaves nothing half done.
  handOver_.Cancel();
  // A cancelled source stays cancelled, so the new task needs a token from a fresh one.
  handOver_ = engine::CancellationSource();
  RunTask(HandOver(engine::HandleTo(this), engine::HandleTo(&stackController), handOver_.Token()));
}

engine::Task CleanLineController::HandOver(engine::Handle<CleanLineController> desk, engine::Handle<IItemList> stack,
                                           engine::CancellationToken cancelled) {
  // Top of the stack first; the copy is taken once, so animals loaded meanwhile are not handed over.
  std::vector<engine::Handle<engine::SceneObject>> copy = stack->StackedMaterialList();
  // The newest animal is at the back of the list, so reversing the copy brings it first.
  std::reverse(copy.begin(), copy.end());
  for (const engine::Handle<engine::SceneObject>& item : copy) {
    if (!desk || !stack) co_return;
    engine::SceneObject* animalObject = item.Raw();
    IAnimal* animal = animalObject ? animalObject->Find<IAnimal>() : nullptr;
    if (!animal) continue;
    const int p = animal->GetAnimalProgression();
    // The upper bound is exclusive: limits 1 and 3 accept progressions 1 and 2, while the defaults
    // 1 and 1 accept none.
    if (p < desk->animalProgressionTreshold || p >= desk->max_animalProgressionTreshold) continue;
    if (!desk->_isInTrigger) co_return;
    auto& carried = stack->StackedMaterialList();
    // Taken off the stack since the copy was made (by another zone): it is no longer ours to give.
    if (std::find(carried.begin(), carried.end(), item) == carried.end()) continue;
    // A re-entry within a wait keeps the pace of the hand-over it replaced.
    const auto earlyMs = std::lround((desk->nextHandOverAt_ - desk->GetWorld().GetClock().Time()) * 1000.0);
    // With the last hand-over at 10.00 s the next is due at 10.12 s, so a task started at 10.05 s
    // waits 70 ms here. After that wait the desk, the stack, the player's presence and the
    // animal's place on the stack are all checked again, as each may have changed.
    if (earlyMs > 0) {
      co_await engine::WaitMilliseconds{static_cast<int>(earlyMs), cancelled};
      if (!desk || !stack) co_return;
      if (!desk->_isInTrigger) co_return;
      if (std::find(carried.begin(), carried.end(), item) == carried.end()) continue;
    }
    desk->HandOverOne(*animalObject, *stack);
    // Stored before the wait, so the pace survives when the wait is cancelled by a new hand-over.
    desk->nextHandOverAt_ = desk->GetWorld().GetClock().Time() + kHandOverMilliseconds / 1000.0;
    co_await engine::WaitMilliseconds{kHandOverMilliseconds, cancelled};
  }
}

void CleanLineController::HandOverOne(engine::SceneObject& animal, IItemList& stack) {
  engine::Transform& cell = *stackSystem->materialDropPos;
  animal.SetParent(cell.Object().Parent(), true);
  auto& carried = stack.StackedMaterialList();
  // Looked up again by handle, because positions in the live list shift as animals leave it;
  // HandOver's copy gives no usable index.
  const auto carriedAt = std::find(carried.begin(), carried.end(), animal.GetHandle());
  if (carriedAt != carried.end()) carried.erase(carriedAt);
  stack.StackPositionHandler();
  cleanAnimals.push_back(animal.GetHandle());
  engine::TweenLocalRotate(animal.GetTransform(), kPileRotation, kRotateSeconds);
  engine::TweenLocalJump(animal.GetTransform(), cell.LocalPosition(), kJumpPower, 1, kJumpSeconds);
  stackSystem->DropPointHandle();
  Events::MaterialStackedEvent.Raise();
  if (bringAnimalEvent) bringAnimalEvent->Raise();
}

engine::Transform& CleanLineController::CustomerLinePosition(const engine::SceneObject& cleanCustomer) const {
  const auto it = std::find_if(cleanCustomerList.begin(), cleanCustomerList.end(),
                               [&](const engine::Handle<engine::SceneObject>& c) { return c.Raw() == &cleanCustomer; });
  // A customer that is not found gets an index equal to the list's size, which may still be a
  // valid slot number when the line has spare slots. The test for the end iterator below is
  // therefore needed besides the range check.
  const auto index = static_cast<size_t>(it - cleanCustomerList.begin());
  if (it == cleanCustomerList.end() || index >= cleanLinePositions.size() || !cleanLinePositions[index]) {
    throw std::out_of_range("the customer '" + cleanCustomer.Name() + "' has no slot in the clean line");
  }
  return *cleanLinePositions[index];
}

void CleanLineController::UpdatedTheCustomerLine() {
  for (const engine::Handle<engine::SceneObject>& handle : cleanCustomerList) {
    engine::SceneObject* customer = handle.Raw();
    // A customer that no longer exists is skipped but still takes up its index, so those behind it
    // do not move up into its slot.
    if (!customer) continue;
    engine::Transform& slot = CustomerLinePosition(*customer);
    if (auto* controller = customer->Find<CustomerController>()) controller->SetAgentDestination(slot.Position());
    // Only person customers have a walk state that compares their position with a target slot; a
    // car's animation follows its agent's speed, so the destination is enough.
    if (!isCar) {
      if (auto* walk = customer->Find<AIStateManager>()) walk->TargetDestination = engine::HandleTo(&slot);
    }
  }
  // One sale, one customer fewer; never below none, or the spawner would overfill the area.
  cleanListCount = std::max(cleanListCount - 1, 0);
}

bool CleanLineController::CleanListCountUpdate() const {
  return cleanListCount >= static_cast<int>(cleanLinePositions.size());
}

void CleanLineController::ProgressiveIncreease() {
  // Longer lines also raise the cap in CleanListCountUpdate: 4 slots plus 2 added make the area
  // full at 6. Each call appends the same slots again, so a repeated call would give two indices
  // one position.
  cleanLinePositions.insert(cleanLinePositions.end(), addedTransform.begin(), addedTransform.end());
}
