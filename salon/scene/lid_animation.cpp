/*
 * Polls the animator's bool and starts a swing only when it changes.
 */
#include "salon/scene/lid_animation.h"

#include "engine/tween/tweens.h"

void LidAnimation::EachFrame() {
  if (!animator) return;
  const bool open = animator->GetBool(parameter);
  if (open == shownOpen_) return;
  shownOpen_ = open;
  // Ends a swing still under way, which would otherwise compete with the new one for the hinge's
  // rotation.
  engine::KillTweens(GetTransform());
  engine::TweenLocalRotate(GetTransform(), open ? openAngles : closedAngles, swingSeconds);
}
