#pragma once
// A person customer standing at its slot, turning to face the world's forward axis.
#include "salon/customers/ai_base_state.h"

class AIIdleState : public AIBaseState {
 public:
  // A customer this far or nearer from its slot keeps standing.
  static constexpr float kLeaveDistance = 0.25f;
  static constexpr float kTurnRate = 10.f;

  void EnterState(AIStateManager& ai, const engine::Handle<engine::Animator>& animator) override;
  void UpdateState(AIStateManager& ai) override;
};
