/*
 * Places the top face of the floor's box in the world, and brings up the navigation system at
 * creation.
 */
#include "engine/nav/nav_floor.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"

namespace engine {

NavFloorSurface NavFloor::WorldSurface() const {
  const Vector3 half = size * 0.5f;
  const Transform& t = GetTransform();
  NavFloorSurface surface;
  // The corners go round the face in order, as a fan of two triangles needs; the default box gives
  // local y = 0.5.
  surface.corners = {t.PointToWorld(center + Vector3(-half.x, half.y, -half.z)),
                     t.PointToWorld(center + Vector3(half.x, half.y, -half.z)),
                     t.PointToWorld(center + Vector3(half.x, half.y, half.z)),
                     t.PointToWorld(center + Vector3(-half.x, half.y, half.z))};
  return surface;
}

void NavFloor::AtCreation() { GetWorld().Use<NavigationSystem>(); }

}  // namespace engine
