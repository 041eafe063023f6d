/*
 * Sets the walking flag each frame from the agent's actual speed, so a car that is blocked or has
 * arrived stops its drive animation without any state machine.
 */
#include "salon/customers/car_customer_animation.h"

#include "engine/core/scene_object.h"

#include "salon/tag_manager.h"

void CarCustomerAnimation::AtCreation() {
  _agent = engine::HandleTo(Object().Find<engine::NavAgent>());
  _animator = engine::HandleTo(Object().FindInDescendants<engine::Animator>());
}

void CarCustomerAnimation::EachFrame() {
  if (!_agent || !_animator) return;
  _animator->SetBool(TagManager::WALKING_BOOL_ANIM, glm::length(_agent->Velocity()) >= kDrivingSpeed);
}
