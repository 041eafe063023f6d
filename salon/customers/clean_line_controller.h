#pragma once
// The end of an area's road: the clean desk, where the player hands over the groomed animals onto a
// pile, and the clean line in front of it, where served customers wait for the cashier. It also keeps
// the count of the area's unserved customers with which the spawner caps the area.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/schedule/task.h"
#include "engine/ui/image.h"
#include "game_assets/void_event.h"
#include "salon/stack/i_item_list.h"
#include "salon/stack/stack_system.h"

class CleanLineController : public engine::Component {
 public:
  // Customers waiting to be served, front first; the customer at index i stands on slot i.
  std::vector<engine::Handle<engine::SceneObject>> cleanCustomerList;
  std::vector<engine::Handle<engine::Transform>> cleanLinePositions;
  // The animals on the clean desk's pile, oldest first.
  std::vector<engine::Handle<engine::SceneObject>> cleanAnimals;
  engine::Handle<StackSystem> stackSystem;
  bool _isInTrigger = false;
  // Customers of this area created and not yet served.
  int cleanListCount = 0;
  // Animals are accepted when animalProgressionTreshold <= progression < max_animalProgressionTreshold.
  int animalProgressionTreshold = 1;
  int max_animalProgressionTreshold = 1;
  bool isCar = false;
  engine::Handle<engine::Image> bluEnterArea;
  EventScripts::GameAssets::GameEvents::VoidEvent* bringAnimalEvent = nullptr;
  // Slots that ProgressiveIncreease appends to the line.
  std::vector<engine::Handle<engine::Transform>> addedTransform;

  static constexpr int kHandOverMilliseconds = 100 + 20;

 protected:
  void AtCreation() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  // Hands over every carried animal in the window, top of the stack first, one every 120 ms, while
  // the player stays. A new call replaces a hand-over still running, so no animal is handed over
  // twice, and its first hand-over waits until 120 ms after the last one: the pace stays one
  // animal per 120 ms across a step out and back in.
  void DropTheAnimals(IItemList& stackController);
  // The slot of a customer in the line; std::out_of_range for a customer without one.
  [[nodiscard]] engine::Transform& CustomerLinePosition(const engine::SceneObject& cleanCustomer) const;
  // After a sale (the served customer already out of the list): everyone moves up one slot.
  void UpdatedTheCustomerLine();
  // True when the area holds as many unserved customers as the line has slots.
  [[nodiscard]] bool CleanListCountUpdate() const;
  void ProgressiveIncreease();

 private:
  static engine::Task HandOver(engine::Handle<CleanLineController> desk, engine::Handle<IItemList> stack,
                               engine::CancellationToken cancelled);
  void HandOverOne(engine::SceneObject& animal, IItemList& stack);

  engine::CancellationSource handOver_;
  // Clock time before which the next hand-over must not come.
  double nextHandOverAt_ = 0.0;
};
