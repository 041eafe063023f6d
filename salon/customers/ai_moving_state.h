#pragma once
// A person customer walking toward its slot.
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "salon/customers/ai_base_state.h"

class AIMovingState : public AIBaseState {
 public:
  // Within this distance of its slot the customer stands again. The idle state leaves only beyond
  // 0.25, so a customer held between the two switches state every frame; the agents' stopping
  // distance brings customers well inside 0.25.
  static constexpr float kArriveDistance = 0.35f;

  void EnterState(AIStateManager& ai, const engine::Handle<engine::Animator>& animator) override;
  void UpdateState(AIStateManager& ai) override;

 private:
  engine::Handle<engine::Transform> _targetDestination;
  engine::Handle<engine::NavAgent> _agent;
};
