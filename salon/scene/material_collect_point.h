#pragma once
// The delivery pile's pick-up: while the player stands in the zone, the newest package jumps onto
// the player's back every timeToStack seconds, until the pile is empty or the back is full.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/routine.h"

class ItemProducer;
class PlayerStackController;

class MaterialCollectPoint : public engine::Component {
 public:
  // The packages on the pile, oldest first.
  std::vector<engine::Handle<engine::SceneObject>> singleMaterial;
  bool isInTrigger = false;
  // Its pile grid is the pile's.
  engine::Handle<ItemProducer> truckController;
  // Seconds between two pick-ups.
  float timeToStack = 0.f;

 protected:
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  engine::Routine PlayerGettingStackMaterials(engine::Handle<PlayerStackController> stackController);
};
