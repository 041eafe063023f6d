#pragma once
// The car area's dirty desk: a car still holding its animal that stands in the desk's volume leaves
// the animal on the floor pile and drives on to the clean line. Unlike the person desk, the animal
// joins the pile only once the car has gone, and there is no zone highlight.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/task.h"
#include "salon/stack/stack_system.h"

class CleanLineController;
class CustomerController;
class CustomerSpawnerController;

class CarDirtyLineController : public engine::Component {
 public:
  static constexpr int kLeaveDirtyLineMilliseconds = 250;

  std::vector<engine::Handle<engine::SceneObject>> droppedPets;
  engine::Handle<CustomerSpawnerController> _csc;
  engine::Handle<CleanLineController> _clc;
  engine::Handle<StackSystem> _stackSystem;

 protected:
  void AtCreation() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void WhileInTrigger(engine::Collider& other) override;

 public:
  void DropAnimalAndMoveToCleanDesk(engine::SceneObject& customer);

 private:
  void TakeDirtyCustomer(engine::SceneObject& other);
  static engine::Task DropRoutine(engine::Handle<CarDirtyLineController> desk,
                                  engine::Handle<engine::SceneObject> customer,
                                  engine::Handle<CustomerController> controller,
                                  engine::Handle<engine::SceneObject> animal);
};
