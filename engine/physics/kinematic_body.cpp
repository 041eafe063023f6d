/*
 * Registers its object as a body on enabling and takes that one registration back on disabling.
 */
#include "engine/physics/kinematic_body.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void KinematicBody::WhenEnabled() {
  physics_ = &GetWorld().Use<PhysicsWorld>();
  physics_->AddBody(Object());
}

void KinematicBody::WhenDisabled() {
  if (physics_) physics_->RemoveBody(Object());
}

}  // namespace engine
