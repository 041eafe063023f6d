#pragma once
#include "engine/core/world.h"

namespace content {

// The boot scene: the level manager with its loading screen, which survive the load of the salon.
void BuildBootScene(engine::World& world);

}  // namespace content
