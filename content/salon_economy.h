#pragma once
#include "engine/core/world.h"

namespace content {

// What one money pile adds to the balance: the amount the collected-money label shows for it.
inline constexpr int kPileValue = 10;

// The salon's money: the cashiers with their money areas, and the waiting corner's pad that the first
// sale at a cashier opens.
void BuildSalonEconomy(engine::World& world);

}  // namespace content
