#pragma once
// A half-line in world space for picks and taps, and what a pick hits.
#include "engine/core/vector.h"

namespace engine {

class Collider;

struct Ray {
  Vector3 origin{0.f};
  // Need not be of unit length; distances along the ray are in world units all the same.
  Vector3 direction{0.f, 0.f, 1.f};
};

struct RayHit {
  Collider* collider = nullptr;
  // World units from the ray's origin; 0 when the origin is inside the collider.
  float distance = 0.f;
  Vector3 point{0.f};
};

}  // namespace engine
