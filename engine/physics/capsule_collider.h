#pragma once
// A capsule around `center` along its object's local y axis: `height` from end to end, caps included.
// The object's y scale stretches the height, the larger of its x and z scales the radius.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, const Vector3& center = kZero3)
      : center(center), radius(radius), height(height) {}

  Vector3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;

  [[nodiscard]] WorldShape ShapeAt(const WorldPose& pose) const override;

  // The capsule of those measures at the placement, its core running along `worldAxis` (unit length).
  [[nodiscard]] static WorldShape ShapeAlong(const WorldPose& pose, const Vector3& center, float radius,
                                             float height, const Vector3& worldAxis);
};

}  // namespace engine
