#pragma once
#include "engine/core/world.h"

namespace content {

// Back slots on the character: the base capacity of 20 plus the ten capacity purchases.
inline constexpr int kBackSlots = 30;
inline constexpr float kPlayerSpeed = 5.f;

// The player character: tag "Player", a character controller, its walk and its carried stack, the
// hand tools and effects, standing at `position`.
engine::SceneObject& BuildPlayer(engine::World& world, const engine::Vector3& position);

}  // namespace content
