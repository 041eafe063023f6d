/*
 * Turns a dirty customer standing in the desk's trigger into a clean one and moves its animal to
 * the floor pile. Entry and stay both pass the object to TakeDirtyCustomer, whose tag check
 * decides whether DropRoutine starts. The routine drops the animal at once, waits, moves the
 * customer from the spawner's dirtyCustomers to the clean line's list, and a frame later raises
 * AnimalDropped, on which a spawner that is not a car place closes up its line.
 */
#include "salon/customers/dirty_line_controller.h"

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/tween/tweens.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/events.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kJumpPower = 1.f;
constexpr float kJumpSeconds = 0.35f;
const engine::Vector3 kPileRotation{0.f, -90.f, 0.f};
constexpr float kRotateSeconds = 0.1f;
}  // namespace

// _clc is not looked up here, yet DropRoutine dereferences it, so it must be set before a customer
// is served.
void DirtyLineController::AtCreation() {
  _csc = engine::HandleTo(Object().FindInDescendants<CustomerSpawnerController>());
  _stackSystem = engine::HandleTo(Object().FindInDescendants<StackSystem>());
}

// Entry and stay both count: the customer is inside at every physics step from its entry on.
void DirtyLineController::OnTriggerEntry(engine::Collider& other) {
  TakeDirtyCustomer(other.Object());
  if (other.Object().HasTag(TagManager::PLAYER_TAG) && redEnterArea && UIManager::instance) {
    redEnterArea->color = UIManager::instance->redFull;
  }
}

void DirtyLineController::WhileInTrigger(engine::Collider& other) { TakeDirtyCustomer(other.Object()); }

void DirtyLineController::OnTriggerLeave(engine::Collider& other) {
  if (other.Object().HasTag(TagManager::PLAYER_TAG) && redEnterArea && UIManager::instance) {
    redEnterArea->color = UIManager::instance->redHalf;
  }
}

void DirtyLineController::TakeDirtyCustomer(engine::SceneObject& other) {
  if (other.HasTag(TagManager::CUSTOMER_DIRTY_TAG)) DropAnimalAndMoveToCleanDesk(other);
}

void DirtyLineController::DropAnimalAndMoveToCleanDesk(engine::SceneObject& customer) {
  RunTask(DropRoutine(engine::HandleTo(this), customer.GetHandle(),
                      engine::HandleTo(customer.Find<CustomerController>())));
}

engine::Task DirtyLineController::DropRoutine(engine::Handle<DirtyLineController> desk,
                                              engine::Handle<engine::SceneObject> customer,
                                              engine::Handle<CustomerController> controller) {
  // Served before the first wait: the next physics step sees no dirty customer, so it drops once.
  customer->SetTag(std::string(TagManager::CUSTOMER_CLEAN_TAG));
  // Empties the customer's own handle. Without a controller or an animal the pile steps are
  // skipped, but the customer still moves on.
  engine::Handle<engine::SceneObject> animal = controller ? controller->DropTheAnimal() : nullptr;
  if (animal) {
    // The animal gets the cell's parent, so the cell's local position is a valid jump target for
    // it.
    engine::Transform& cell = *desk->_stackSystem->materialDropPos;
    animal->SetParent(cell.Object().Parent(), true);
    engine::TweenLocalJump(animal->GetTransform(), cell.LocalPosition(), kJumpPower, 1, kJumpSeconds);
    engine::TweenLocalRotate(animal->GetTransform(), kPileRotation, kRotateSeconds);
  }
  if (auto* animator = customer->FindInDescendants<engine::Animator>()) {
    animator->SetBool(TagManager::CARRYING_BOOL_ANIM, false);
  }
  if (animal) {
    desk->droppedPets.push_back(animal);
    desk->_stackSystem->DropPointHandle();
  }

  co_await engine::WaitMilliseconds{kLeaveDirtyLineMilliseconds};
  // The scene went away meanwhile: nobody is left to move on.
  if (!desk || !customer) co_return;
  // Left in this list, the customer would be sent back to a dirty slot by the next
  // UpdateCustomerOrder.
  if (desk->_csc) std::erase(desk->_csc->dirtyCustomers, customer);
  CleanLineController& clean = *desk->_clc;
  clean.cleanCustomerList.push_back(customer);
  engine::Transform& slot = clean.CustomerLinePosition(*customer);
  if (controller) controller->SetAgentDestination(slot.Position());
  if (auto* walk = customer->Find<AIStateManager>()) walk->TargetDestination = engine::HandleTo(&slot);

  co_await engine::WaitFrames{1};
  // By now the customer is out of dirtyCustomers, so those behind it have lower indexes. Nothing
  // after this last wait touches desk or customer, so neither is checked again.
  Events::AnimalDropped.Raise();
}
