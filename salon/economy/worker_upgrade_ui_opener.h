#pragma once
// A desk worker's upgrade button: shown while the player stands in the worker's zone, if the worker
// was already at work when the player came in.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class WorkerUpgradeUIopener : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> upgradeBtn;
  engine::Handle<engine::SceneObject> worker;

 protected:
  void AtCreation() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  [[nodiscard]] static bool IsCarryingPlayer(const engine::SceneObject& entrant);
};
