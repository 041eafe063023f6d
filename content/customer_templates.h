#pragma once
#include "engine/core/scene_list.h"

namespace content {

// A customer on foot: eight looks under the look holder (look 0 is never shown), an animal point in
// front of the chest, and an agent that walks the navigation mesh.
engine::Template WalkInCustomerTemplate();
// A car customer: five car bodies under the look holder (only bodies 0 to 3 are ever shown).
engine::Template CarCustomerTemplate();

}  // namespace content
