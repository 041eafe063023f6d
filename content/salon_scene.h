#pragma once
#include "engine/core/world.h"

namespace content {

inline constexpr float kFloorHalfWidth = 14.f;
inline constexpr float kFloorHalfDepth = 14.f;

// The salon: floor and walls, the player, the camera rig, the on-screen stick and the heads-up
// display with its shared templates and colours.
void BuildSalonScene(engine::World& world);

}  // namespace content
