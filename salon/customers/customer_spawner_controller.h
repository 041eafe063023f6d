#pragma once
// Brings an area's customers: at most one a second, once the salon has opened ("HairCut1"), while
// both the dirty line and the clean line have room; it sends each to its dirty-line slot and closes
// the line up whenever a customer leaves it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class CleanLineController;

class CustomerSpawnerController : public engine::Component {
 public:
  static constexpr const char* kOpenKey = "HairCut1";
  static constexpr float kFirstCustomerSeconds = 2.f;
  static constexpr float kCustomerIntervalSeconds = 1.f;

  engine::Template customerPrefab;
  engine::Handle<engine::Transform> customerCreatePosition;
  // Slot 0 is the front, at the dirty desk; the customer at index i of dirtyCustomers heads for slot i.
  std::vector<engine::Handle<engine::Transform>> customerDirtLinePositions;
  engine::Handle<CleanLineController> _cleanLineController;
  // The dirty line in arrival order, front first.
  std::vector<engine::Handle<engine::SceneObject>> dirtyCustomers;
  bool isCarPlace = false;

  CustomerSpawnerController();

 protected:
  void AtStart() override;
  void WhenEnabled() override;
  void WhenDisabled() override;

 public:
  void CreateCustomer();
  void PlayerCustomerCreater(engine::SceneObject& customer);
  void CarCustomerCreater(engine::SceneObject& customer);
  void UpdateCustomerOrder();

 private:
  // The slot of a customer of the dirty line.
  [[nodiscard]] engine::Transform* DirtLinePosition(const engine::SceneObject& customer) const;

  // The event it listens to, kept so that it leaves the same one even if isCarPlace changed.
  engine::Delegate<>* listening_ = nullptr;
};
