#pragma once
#include "engine/core/world.h"

namespace content {

// What one money pile adds to the balance: the amount the collected-money label shows for it.
inline constexpr int kPileValue = 10;

// The salon's money: the first pad "HairCut1", visible from the start, opens the salon to customers;
// the first sale at a cashier opens the waiting corner's pad.
void BuildSalonEconomy(engine::World& world);

}  // namespace content
