#pragma once
// A ball around `center` (in local space); the object's largest scale stretches the radius.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vector3& center = kZero3)
      : center(center), radius(radius) {}

  Vector3 center{0.f};
  float radius = 0.5f;

  [[nodiscard]] WorldShape ShapeAt(const WorldPose& pose) const override;
};

}  // namespace engine
