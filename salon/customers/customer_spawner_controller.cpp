/*
 * Fills an area's dirty line from a repeating timer and keeps it closed up. Each tick runs
 * CreateCustomer, which makes its checks, copies the prefab and hands the copy to the car or the
 * on-foot method. Both append it to dirtyCustomers, and DirtLinePosition turns its index there
 * into a slot. When the drop event fires, UpdateCustomerOrder sends everybody to the slot of their
 * current index, so whoever left must be out of the list before the event is raised.
 */
#include "salon/customers/customer_spawner_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/events.h"
#include "salon/tag_manager.h"

CustomerSpawnerController::CustomerSpawnerController() {
  RegisterTimerMethod("CreateCustomer", [this] { CreateCustomer(); });
}

void CustomerSpawnerController::AtStart() {
  StartRepeating("CreateCustomer", kFirstCustomerSeconds, kCustomerIntervalSeconds);
}

void CustomerSpawnerController::WhenEnabled() {
  listening_ = isCarPlace ? &Events::CarAnimalDropped : &Events::AnimalDropped;
  listening_->Add(engine::Callback<>::Of(this, &CustomerSpawnerController::UpdateCustomerOrder));
}

void CustomerSpawnerController::WhenDisabled() {
  if (listening_) listening_->Remove(engine::Callback<>::Of(this, &CustomerSpawnerController::UpdateCustomerOrder));
  listening_ = nullptr;
}

void CustomerSpawnerController::CreateCustomer() {
  if (!GetWorld().GetPreferences().Has(kOpenKey)) return;
  // A full line takes nobody: with four slots and four customers, 4 >= 4 returns. This also keeps
  // the index of a customer created here inside the slot list.
  if (dirtyCustomers.size() >= customerDirtLinePositions.size()) return;
  // Without its clean line the area has no cap, so it takes nobody.
  if (!_cleanLineController || _cleanLineController->CleanListCountUpdate()) return;
  if (!customerPrefab) return;
  // Counted at creation, so a customer still waiting in the dirty line already takes up a place in
  // the clean line's count.
  _cleanLineController->cleanListCount += 1;
  const engine::Vector3 at = customerCreatePosition ? customerCreatePosition->Position() : GetTransform().Position();
  // Creation runs inside this call; start (and with it the animal) comes before the first frame.
  engine::SceneObject& customer = GetWorld().CreateCopy(customerPrefab, at, engine::IdentityRotation(), &Object());
  if (isCarPlace) {
    CarCustomerCreater(customer);
  } else {
    PlayerCustomerCreater(customer);
  }
}

void CustomerSpawnerController::PlayerCustomerCreater(engine::SceneObject& customer) {
  // Appended first, because DirtLinePosition finds the slot through the customer's index in this
  // list.
  dirtyCustomers.push_back(customer.GetHandle());
  engine::Transform* slot = DirtLinePosition(customer);
  if (auto* animator = customer.FindInDescendants<engine::Animator>()) {
    animator->SetBool(TagManager::CARRYING_BOOL_ANIM, true);
  }
  if (!slot) return;
  if (auto* walk = customer.Find<AIStateManager>()) walk->TargetDestination = engine::HandleTo(slot);
  if (auto* controller = customer.Find<CustomerController>()) controller->SetAgentDestination(slot->Position());
}

void CustomerSpawnerController::CarCustomerCreater(engine::SceneObject& customer) {
  dirtyCustomers.push_back(customer.GetHandle());
  engine::Transform* slot = DirtLinePosition(customer);
  if (!slot) return;
  if (auto* controller = customer.Find<CustomerController>()) controller->SetAgentDestination(slot->Position());
}

// With A, B and C in line, A's removal leaves B at index 0 and C at index 1, so B is sent to slot
// 0 and C to slot 1.
void CustomerSpawnerController::UpdateCustomerOrder() {
  for (const engine::Handle<engine::SceneObject>& handle : dirtyCustomers) {
    engine::SceneObject* customer = handle.Raw();
    if (!customer) continue;
    engine::Transform* slot = DirtLinePosition(*customer);
    if (!slot) continue;
    if (!isCarPlace) {
      if (auto* walk = customer->Find<AIStateManager>()) walk->TargetDestination = engine::HandleTo(slot);
    }
    if (auto* controller = customer->Find<CustomerController>()) controller->SetAgentDestination(slot->Position());
  }
}

// The customer must already be in dirtyCustomers. An index past the last slot gives null, and the
// callers then set no destination.
engine::Transform* CustomerSpawnerController::DirtLinePosition(const engine::SceneObject& customer) const {
  const auto it = std::find_if(dirtyCustomers.begin(), dirtyCustomers.end(),
                               [&](const engine::Handle<engine::SceneObject>& c) { return c.Raw() == &customer; });
  const auto index = static_cast<size_t>(it - dirtyCustomers.begin());
  return index < customerDirtLinePositions.size() ? customerDirtLinePositions[index].Raw() : nullptr;
}
