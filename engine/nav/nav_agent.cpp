/*
 * Holds an agent's orders and state, and tells the NavigationSystem when they change. The system
 * is known only while the agent is enabled; orders given before that are just stored in the
 * fields.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"

namespace engine {

void NavAgent::SetDestination(const Vector3& destination) {
  requested_ = destination;
  destination_ = destination;
  hasDestination_ = true;
  arrived_ = false;
  endInSight_ = false;
  // The straight distance stands in for the path's length until the system works that out.
  remaining_ = glm::distance(Position(), destination);
  if (system_) system_->DestinationChanged(*this);
}

Vector3 NavAgent::Position() const {
  return GetTransform().Position();
}

float NavAgent::RemainingDistance() const {
  if (!hasDestination_) return 0.f;
  // After arrival this measures how far it was pushed from its rest point, not the way to the
  // destination.
  if (arrived_) return glm::distance(Position(), restPoint_);
  return remaining_;
}

void NavAgent::Stop() {
  if (stopped_) return;
  stopped_ = true;
  if (system_) system_->StopChanged(*this);
}

void NavAgent::Resume() {
  if (!stopped_) return;
  stopped_ = false;
  if (system_) system_->StopChanged(*this);
}

void NavAgent::Warp(const Vector3& position) {
  hasDestination_ = false;
  arrived_ = false;
  velocity_ = Vector3(0.f);
  if (system_) {
    system_->Warp(*this, position);
  } else {
    GetTransform().SetPosition(position);
  }
}

void NavAgent::WhenEnabled() {
  system_ = &GetWorld().Use<NavigationSystem>();
  system_->Add(*this);
}

void NavAgent::WhenDisabled() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
  velocity_ = Vector3(0.f);
}

NavAgent::~NavAgent() {
  // Disabling clears system_, so an agent already removed is not removed again.
  if (system_) system_->Remove(*this);
}

}  // namespace engine
