#pragma once
// A car customer's drive animation: "isWalking" while the car moves.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/animator.h"

class CarCustomerAnimation : public engine::Component {
 public:
  // From this speed on the car counts as driving.
  static constexpr float kDrivingSpeed = 0.1f;

  engine::Handle<engine::NavAgent> _agent;
  engine::Handle<engine::Animator> _animator;

 protected:
  void AtCreation() override;
  void EachFrame() override;
};
