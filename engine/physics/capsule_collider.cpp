/*
 * Turns radius, height and scale into a world capsule, given by the two ends of its core segment
 * and a radius.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::ShapeAt(const WorldPose& pose) const {
  return ShapeAlong(pose, center, radius, height, pose.axes[1]);
}

WorldShape CapsuleCollider::ShapeAlong(const WorldPose& pose, const Vector3& center, float radius,
                                       float height, const Vector3& worldAxis) {
  const Vector3 s = glm::abs(pose.scale);
  const float r = std::abs(radius) * std::max(s.x, s.z);
  // Height 2 and radius 0.5 leave 0.5 each way; a height under twice the radius gives a sphere.
  const float core = std::max(0.5f * std::abs(height) * s.y - r, 0.f);
  const Vector3 middle = pose.PointToWorld(center);
  return WorldShape::Capsule(middle - core * worldAxis, middle + core * worldAxis, r);
}

}  // namespace engine
