#pragma once
// The salon's bin: while the player stands at it, the lid is open and everything on the player's
// back is thrown in, bottom first, one every 0.25 s, and destroyed.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/schedule/routine.h"

class PlayerStackController;

class TrashCanController : public engine::Component {
 public:
  static constexpr const char* kLidOpenBool = "open";

  // The throwing routine of the last entry; only that one is stopped at the exit.
  engine::RoutineHandle DeleteCorotine;
  // Where thrown objects land (its world position).
  engine::Handle<engine::Transform> trashPos;
  // The lid's animator, found at start.
  engine::Handle<engine::Animator> anim;

 protected:
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  engine::Routine StartDeleting(engine::Handle<PlayerStackController> stackController);
  void SetLidOpen(bool open);
};
