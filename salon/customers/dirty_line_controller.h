#pragma once
// The person area's dirty desk: a customer still holding its animal that stands in the desk's
// volume leaves the animal on the floor pile and goes on to the clean line. The desk's zone lights
// up while the player stands in it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/task.h"
#include "engine/ui/image.h"
#include "salon/stack/stack_system.h"

class CleanLineController;
class CustomerController;
class CustomerSpawnerController;

class DirtyLineController : public engine::Component {
 public:
  static constexpr int kLeaveDirtyLineMilliseconds = 250;

  // The floor pile, newest last; the floor pick-up takes from its end.
  std::vector<engine::Handle<engine::SceneObject>> droppedPets;
  engine::Handle<CustomerSpawnerController> _csc;
  engine::Handle<CleanLineController> _clc;
  // The floor pile's grid.
  engine::Handle<StackSystem> _stackSystem;
  engine::Handle<engine::Image> redEnterArea;

 protected:
  void AtCreation() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void WhileInTrigger(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  // Starts the drop of that customer and returns at once.
  void DropAnimalAndMoveToCleanDesk(engine::SceneObject& customer);

 private:
  void TakeDirtyCustomer(engine::SceneObject& other);
  static engine::Task DropRoutine(engine::Handle<DirtyLineController> desk, engine::Handle<engine::SceneObject> customer,
                                  engine::Handle<CustomerController> controller);
};
