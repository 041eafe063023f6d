#pragma once
#include "engine/core/world.h"

namespace content {

// The five grooming desks, in the order an animal passes them: the haircut, washing and drying
// desks in the person area (left), the nail and ribbon desks in the car area (right).
void BuildGroomingDesks(engine::World& world);

}  // namespace content
