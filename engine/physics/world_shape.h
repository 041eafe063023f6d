#pragma once
// A collider's shape placed in the world, and the exact tests between such shapes: overlap, the push
// that takes a capsule out of a solid, and the distance along a ray. Spheres are capsules whose two
// ends coincide, so there are only two kinds.
#include <glm/mat3x3.hpp>
#include <optional>

#include "engine/core/vector.h"
#include "engine/physics/bounds.h"
#include "engine/physics/ray.h"

namespace engine {

class Transform;

// A transform's world placement, derived in one walk up its parents (the pair search reads thousands
// of them per step). Points map exactly as the transform maps them, even under a parent scaled unevenly
// and a turned child; rotation and scale are the transform's world rotation and lossy scale, which is
// what shapes are turned and stretched by (a shape is never sheared).
struct WorldPose {
  Vector3 position{0.f};
  Quaternion rotation = IdentityRotation();
  Vector3 scale{1.f};
  // Local to world for offsets: rotations and scales of the whole chain.
  glm::mat3 linear{1.f};
  // The rotation as a matrix: its columns are the world directions of the local axes.
  glm::mat3 axes{1.f};

  [[nodiscard]] Vector3 PointToWorld(const Vector3& local) const { return position + linear * local; }
};

[[nodiscard]] WorldPose PoseOf(const Transform& transform);

struct WorldShape {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Capsule;
  // Box: its centre. Capsule: one end of its core segment.
  Vector3 a{0.f};
  // Capsule: the other end (equal to a for a sphere).
  Vector3 b{0.f};
  // Box: its local x, y and z directions in the world, as columns.
  glm::mat3 axes{1.f};
  Vector3 halfExtents{0.f};
  float radius = 0.f;

  static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  static WorldShape Box(const Vector3& center, const glm::mat3& axes, const Vector3& halfExtents);
  static WorldShape Sphere(const Vector3& center, float radius);
  static WorldShape Capsule(const Vector3& end0, const Vector3& end1, float radius);

  [[nodiscard]] Bounds GetBounds() const;
  [[nodiscard]] WorldShape Translated(const Vector3& offset) const;
};

// Touching counts as overlapping.
[[nodiscard]] bool ShapesOverlap(const WorldShape& first, const WorldShape& second);

struct Contact {
  // Unit direction in which the capsule leaves the solid.
  Vector3 normal{0.f};
  // How far it must go along the normal to only touch.
  float depth = 0.f;
};

// Where the capsule (or sphere) overlaps the solid, the shortest way out; nothing when they are apart
// or only touch.
[[nodiscard]] std::optional<Contact> CapsuleContact(const WorldShape& capsule, const WorldShape& solid);

// The distance along the ray (in world units) at which it first meets the shape, within maxDistance;
// 0 when it starts inside.
[[nodiscard]] std::optional<float> RayDistance(const Ray& ray, const WorldShape& shape, float maxDistance);

// Squared distance between two segments; the points reached are given as fractions along each.
float SegmentSegmentDistanceSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                    const Vector3& q2, float& s, float& t);

}  // namespace engine
