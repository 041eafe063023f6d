#include "salon/customers/ai_moving_state.h"

#include "salon/customers/ai_state_manager.h"
#include "salon/tag_manager.h"

void AIMovingState::EnterState(AIStateManager& ai, const engine::Handle<engine::Animator>& animator) {
  if (animator) animator->SetBool(TagManager::WALKING_BOOL_ANIM, true);
  _targetDestination = ai.TargetDestination;
  _agent = ai.Agent;
}

void AIMovingState::UpdateState(AIStateManager& ai) {
  // The slot may have changed since the walk began (the line closed up).
  _targetDestination = ai.TargetDestination;
  // A slot or agent that is gone leaves nothing to walk to.
  if (!_agent || !_targetDestination ||
      glm::distance(_agent->Position(), _targetDestination->Position()) <= kArriveDistance) {
    ai.SwitchState(ai.IdleState);
  }
}
