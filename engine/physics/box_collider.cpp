/*
 * Places the box: size 2 at scale 3 gives half extent 3.
 */
#include "engine/physics/box_collider.h"

namespace engine {

WorldShape BoxCollider::ShapeAt(const WorldPose& pose) const {
  return WorldShape::Box(pose.PointToWorld(center), pose.axes, 0.5f * size * pose.scale);
}

}  // namespace engine
