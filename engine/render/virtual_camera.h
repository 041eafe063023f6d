#pragma once
// A place the view can be shot from. The camera director shows the live one: the active virtual
// camera of highest priority (on a tie, the one enabled most recently).
//
// Placement, worked out by the director each frame: with a follow target the camera sits at the
// target's world position plus followOffset (world axes), otherwise where its own object is; with a
// look-at target it turns to face that target's position (world up), otherwise it keeps its own
// object's rotation. The director writes the result to the camera's own transform.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace engine {

// Where a view is shot from.
struct CameraPlacement {
  Vector3 position{0.f};
  Quaternion rotation = IdentityRotation();
  // Vertical, in degrees.
  float fieldOfView = 60.f;
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Handle<Transform> follow;
  Handle<Transform> lookAt;
  Vector3 followOffset{0.f};
  float fieldOfView = 60.f;

  [[nodiscard]] int Priority() const { return priority; }
  void SetPriority(int value) { priority = value; }

  // Moves this camera's object by its placement rules and returns where it now stands.
  CameraPlacement Place();
  // Order of the last enabling among all virtual cameras; later is larger.
  [[nodiscard]] uint64_t ActivationOrder() const { return activationOrder_; }

 protected:
  void WhenEnabled() override;

 private:
  uint64_t activationOrder_ = 0;
};

}  // namespace engine
