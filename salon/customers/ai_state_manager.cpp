/*
 * Finds the agent and animator at creation, starts in the idle state and then lets the current
 * state decide each frame whether to switch.
 */
#include "salon/customers/ai_state_manager.h"

#include "engine/core/scene_object.h"

void AIStateManager::AtCreation() {
  Agent = engine::HandleTo(Object().Find<engine::NavAgent>());
  _animator = engine::HandleTo(Object().FindInDescendants<engine::Animator>());
}

void AIStateManager::AtStart() {
  currentState = &IdleState;
  IdleState.EnterState(*this, _animator);
}

void AIStateManager::EachFrame() {
  if (currentState) currentState->UpdateState(*this);
}

void AIStateManager::SwitchState(AIBaseState& state) {
  // Set before EnterState, so a switch made inside it would stand.
  currentState = &state;
  state.EnterState(*this, _animator);
}
