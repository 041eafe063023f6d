/*
 * Turns a local ball into a world-space one, disregarding the sign of a mirrored pose's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ShapeAt(const WorldPose& pose) const {
  const Vector3 s = glm::abs(pose.scale);
  return WorldShape::Sphere(pose.PointToWorld(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
