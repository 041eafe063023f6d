/*
 * Takes the animal from a dirty car inside the trigger, sends it jumping to the floor pile and
 * moves the car into the clean line. Entry and stay both lead to DropRoutine, where the tag change
 * lets each car through once. The routine then works in three stages split by waits: the drop, the
 * bookkeeping on both lines, and the event.
 */
#include "salon/customers/car_dirty_line_controller.h"

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/events.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kJumpPower = 1.f;
constexpr float kJumpSeconds = 0.35f;
const engine::Vector3 kPileRotation{0.f, 180.f, 0.f};
constexpr float kRotateSeconds = 0.1f;
}  // namespace

void CarDirtyLineController::AtCreation() {
  _csc = engine::HandleTo(Object().FindInDescendants<CustomerSpawnerController>());
  _stackSystem = engine::HandleTo(Object().FindInDescendants<StackSystem>());
}

// Entry and stay both count: the car is inside at every physics step from its entry on.
void CarDirtyLineController::OnTriggerEntry(engine::Collider& other) { TakeDirtyCustomer(other.Object()); }

void CarDirtyLineController::WhileInTrigger(engine::Collider& other) { TakeDirtyCustomer(other.Object()); }

void CarDirtyLineController::TakeDirtyCustomer(engine::SceneObject& other) {
  if (other.HasTag(TagManager::CUSTOMER_DIRTY_TAG)) DropAnimalAndMoveToCleanDesk(other);
}

void CarDirtyLineController::DropAnimalAndMoveToCleanDesk(engine::SceneObject& customer) {
  auto* controller = customer.Find<CustomerController>();
  // The routine outlives this call, so it gets handles that can be tested after a wait, not
  // references. The animal starts as null and is filled in by the routine.
  RunTask(DropRoutine(engine::HandleTo(this), customer.GetHandle(), engine::HandleTo(controller), nullptr));
}

engine::Task CarDirtyLineController::DropRoutine(engine::Handle<CarDirtyLineController> desk,
                                                 engine::Handle<engine::SceneObject> customer,
                                                 engine::Handle<CustomerController> controller,
                                                 engine::Handle<engine::SceneObject> animal) {
  // Served before the first wait: the next physics step sees no dirty car, so it drops once.
  customer->SetTag(std::string(TagManager::CUSTOMER_CLEAN_TAG));
  if (controller) animal = controller->DropTheAnimal();
  if (animal) {
    engine::Transform& cell = *desk->_stackSystem->materialDropPos;
    // Sharing the cell's parent puts the animal in the same local space, so the cell's local
    // position is a valid jump target.
    animal->SetParent(cell.Object().Parent(), true);
    engine::TweenLocalJump(animal->GetTransform(), cell.LocalPosition(), kJumpPower, 1, kJumpSeconds);
    engine::TweenLocalRotate(animal->GetTransform(), kPileRotation, kRotateSeconds);
  }

  co_await engine::WaitMilliseconds{kLeaveDirtyLineMilliseconds};
  // The desk or the car may have been destroyed during the wait.
  if (!desk || !customer) co_return;
  // The 250 ms wait is shorter than the 350 ms jump, so the animal is listed about 100 ms before
  // it lands.
  if (animal) desk->droppedPets.push_back(animal);
  if (desk->_csc) std::erase(desk->_csc->dirtyCustomers, customer);
  if (animal) desk->_stackSystem->DropPointHandle();
  CleanLineController& clean = *desk->_clc;
  // The car must be in the list before its slot is looked up, because CustomerLinePosition throws
  // for a customer it cannot find there.
  clean.cleanCustomerList.push_back(customer);
  if (controller) controller->SetAgentDestination(clean.CustomerLinePosition(*customer).Position());

  co_await engine::WaitFrames{1};
  Events::CarAnimalDropped.Raise();
}
