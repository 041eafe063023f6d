/*
 * Carries a box's eight corners into the world through the object's transform and reduces them to
 * a ground outline and a height range.
 */
#include "engine/nav/nav_obstacle.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

NavObstacleShape NavObstacle::Shape() const {
  const Vector3 half = size * 0.5f;
  const Transform& t = GetTransform();
  std::vector<Vector3> corners;
  corners.reserve(8);
  for (float x : {-half.x, half.x}) {
    for (float y : {-half.y, half.y}) {
      for (float z : {-half.z, half.z}) corners.push_back(t.PointToWorld(center + Vector3(x, y, z)));
    }
  }
  NavObstacleShape shape;
  shape.footprint = ConvexFootprint(corners);
  // Heights come from the transformed corners, so a tilted box spans its real extent, not size.y.
  auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                         [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
  shape.bottom = low->y;
  shape.top = high->y;
  return shape;
}

}  // namespace engine
