#pragma once
// A money pile's flight into the character once collected: up over the character's head with a
// tumble, a short pause, then down into the character while it shrinks away.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/routine.h"

class MoneyMovement : public engine::Component {
 public:
  static constexpr float MaxExclusive = 0.25f;
  static constexpr float kRiseSeconds = 0.25f;
  static constexpr float kPauseSeconds = 0.15f;
  static constexpr float kDiveSeconds = 0.25f;
  static constexpr float kRisenScale = 1.35f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kDestroyAfterShrinkSeconds = 0.05f;
  // Where the dive ends, above the character's feet.
  static constexpr float kDiveHeight = 0.75f;

  void MoneyCollectedMovement(engine::SceneObject& player);

 private:
  engine::Routine MoneyStartGoingUp(engine::Handle<engine::SceneObject> player);
};
