#pragma once
#include "engine/core/world.h"

namespace content {

// The character's upgrade zone: a ring on the salon floor beside the player's start, and the screen
// panel it opens with the three purchases (walking speed, carrying slots, income per sale).
void BuildCharacterUpgradeZone(engine::World& world);

}  // namespace content
