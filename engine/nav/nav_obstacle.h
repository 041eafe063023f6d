#pragma once
// A solid box that navigation agents walk around. Solid colliders carve the navigation mesh by
// themselves; this is for things that block the way without one.
#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavObstacle : public Component {
 public:
  // The box in the object's local space.
  Vector3 center{0.f};
  Vector3 size{1.f};

  // The box placed in the world by the object's transform.
  [[nodiscard]] NavObstacleShape Shape() const;
};

}  // namespace engine
