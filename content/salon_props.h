#pragma once
// The salon's periphery: the bin, the delivery truck with its collect point, the signs and labels,
// and the pool of packages.
#include "engine/core/scene_list.h"
#include "engine/core/world.h"

namespace content {

// A cardboard package, taped, with its pivot at its base so that it sits on a pile cell or back slot.
engine::Template PackageTemplate();

// Builds after the player, whose footprints it adds.
void BuildSalonProps(engine::World& world);

}  // namespace content
