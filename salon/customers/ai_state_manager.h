#pragma once
// Runs a person customer's walk animation: idle at its slot, moving while it is away from it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/animator.h"
#include "salon/customers/ai_base_state.h"
#include "salon/customers/ai_idle_state.h"
#include "salon/customers/ai_moving_state.h"

class AIStateManager : public engine::Component {
  AIBaseState* currentState = nullptr;

 public:
  AIIdleState IdleState;
  AIMovingState MovingState;
  engine::Handle<engine::Animator> _animator;
  // The slot it is heading for, written by the spawner, the person dirty desk and the clean line.
  engine::Handle<engine::Transform> TargetDestination;
  engine::Handle<engine::NavAgent> Agent;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void EachFrame() override;

 public:
  void SwitchState(AIBaseState& state);
  [[nodiscard]] const AIBaseState* CurrentState() const { return currentState; }
};
