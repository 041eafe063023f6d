#pragma once
// A box: `size` along its object's local axes around `center` (in local space), turned with the
// object's rotation and stretched by its scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vector3& size = kOne3, const Vector3& center = kZero3)
      : center(center), size(size) {}

  Vector3 center{0.f};
  Vector3 size{1.f};

  [[nodiscard]] WorldShape ShapeAt(const WorldPose& pose) const override;
};

}  // namespace engine
