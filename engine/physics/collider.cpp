/*
 * Ties a collider's component hooks to the physics world: switching on joins it, starting lets it
 * report, switching off leaves it. The placement is cached against the transform's change count.
 */
#include "engine/physics/collider.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // Forget also copies the new flag into the slot's role.
  if (physics_ && InPhysicsWorld()) physics_->Forget(*this);
}

const WorldPose& Collider::Pose() const {
  const Transform& t = GetTransform();
  if (!poseKnown_ || t.ChangedSince(poseAt_)) {
    pose_ = PoseOf(t);
    poseAt_ = t.ChangeCount();
    poseKnown_ = true;
  }
  return pose_;
}

bool Collider::Overlaps(const Collider& other) const {
  return ShapesOverlap(Shape(), other.Shape());
}

void Collider::WhenEnabled() {
  physics_ = &GetWorld().Use<PhysicsWorld>();
  physics_->Add(*this);
}

void Collider::AtStart() {
  ready_ = true;
  if (physics_) physics_->RefreshRole(*this);
}

void Collider::WhenDisabled() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
