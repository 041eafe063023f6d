#pragma once
#include "engine/core/world.h"

namespace content {

// The two customer areas: customers on foot come in through the front to the left-hand dirty desk;
// cars queue on the street at the right-hand one. Each area has its spawn point, dirty line, dirty
// desk with its floor pile and pick-up zone, clean desk with its pile, clean line and exit point.
void BuildCustomerAreas(engine::World& world);

}  // namespace content
