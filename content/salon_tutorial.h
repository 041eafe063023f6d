#pragma once
#include "engine/core/world.h"

namespace content {

// The salon's step tutorial, built after the rest of the salon: its guide line from each step's place
// to the player, the steps that follow the salon's milestones in the order a new player meets them,
// their camera shots, and the one-shot hints. Call it after the places it points at are built.
void BuildSalonTutorial(engine::World& world);

}  // namespace content
