/*
 * Turns a standing customer toward the identity rotation, holds its walking flag off and switches
 * to the moving state once its slot lies more than 0.25 away.
 */
#include "salon/customers/ai_idle_state.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/tag_manager.h"

void AIIdleState::EnterState(AIStateManager& /*ai*/, const engine::Handle<engine::Animator>& animator) {
  if (animator) animator->SetBool(TagManager::WALKING_BOOL_ANIM, false);
}

void AIIdleState::UpdateState(AIStateManager& ai) {
  engine::Transform& root = ai.GetTransform();
  // The share of the turn grows with frame time: a 0.02 s frame gives 0.2.
  const float t = ai.GetWorld().GetClock().DeltaTime() * kTurnRate;
  root.SetRotation(engine::Interpolate(root.Rotation(), engine::IdentityRotation(), t));
  if (ai._animator) ai._animator->SetBool(TagManager::WALKING_BOOL_ANIM, false);
  // Without a slot there is nowhere to walk to.
  if (!ai.Agent || !ai.TargetDestination) return;
  if (glm::distance(ai.Agent->Position(), ai.TargetDestination->Position()) > kLeaveDistance) {
    ai.SwitchState(ai.MovingState);
  }
}
