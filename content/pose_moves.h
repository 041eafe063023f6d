#pragma once
// Short builders for the poses content gives a figure's pose rig, so a pose reads as one line: which
// joints it holds where and which it swings.
#include <string_view>
#include <vector>

#include "engine/render/pose_rig.h"

namespace content {

// A joint held turned by `angles` (degrees) while the pose is on.
engine::PoseRig::JointMove Hold(int joint, engine::Vector3 angles);
// A joint swung by `swing` either side of `angles`, at `phase` in the pose's cycle.
engine::PoseRig::JointMove Swing(int joint, engine::Vector3 swing, float phase = 0.f,
                                 engine::Vector3 angles = engine::Vector3(0.f));
// A pose on the bool `parameter` (empty: always on), cycling `cyclesPerSecond` times a second.
engine::PoseRig::Pose Pose(std::string_view parameter, float cyclesPerSecond,
                           std::vector<engine::PoseRig::JointMove> moves);

}  // namespace content
