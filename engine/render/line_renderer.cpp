/*
 * Gives a line's points in world space as a copy, so changing the result leaves the line alone.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace engine {

std::vector<Vector3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points_;
  std::vector<Vector3> out;
  out.reserve(points_.size());
  const Transform& t = GetTransform();
  for (const Vector3& p : points_) out.push_back(t.PointToWorld(p));
  return out;
}

}  // namespace engine
