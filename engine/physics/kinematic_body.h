#pragma once
// Marks its object as a body: the object's solid colliders then report against trigger volumes, as a
// character controller's object's do. Customers and workers, moved by navigation or tweens rather than
// by a controller, carry one.
#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;

class KinematicBody : public Component {
 protected:
  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
