/*
 * Fills in the pose rig's plain structs from arguments, with Swing starting from Hold's result so
 * that joint and rest angles are set in one place.
 */
#include "content/pose_moves.h"

#include <string>

namespace content {

engine::PoseRig::JointMove Hold(int joint, engine::Vector3 angles) {
  engine::PoseRig::JointMove move;
  move.joint = joint;
  move.angles = angles;
  return move;
}

engine::PoseRig::JointMove Swing(int joint, engine::Vector3 swing, float phase, engine::Vector3 angles) {
  engine::PoseRig::JointMove move = Hold(joint, angles);
  move.swingAngles = swing;
  move.phase = phase;
  return move;
}

engine::PoseRig::Pose Pose(std::string_view parameter, float cyclesPerSecond,
                           std::vector<engine::PoseRig::JointMove> moves) {
  engine::PoseRig::Pose pose;
  // Copied into a string, so the caller's text need not outlive the call.
  pose.parameter = std::string(parameter);
  pose.cyclesPerSecond = cyclesPerSecond;
  pose.moves = std::move(moves);
  return pose;
}

}  // namespace content
