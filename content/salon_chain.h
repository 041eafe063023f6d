#pragma once
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace content {

// The chain of buy pads that a new player buys the salon with, one revealing the next: the opening
// pad "HairCut1" (the haircut desk, the sign at the door and the character's upgrade zone), then the
// washing and drying desks, the car area, and its nail and ribbon desks. Built after every place it
// sells, since each pad hides its place as it is made.
void BuildPadChain(engine::World& world);

// The save names of the chain's pads, in the order they are bought.
const std::vector<std::string>& PadChainSaveNames();

}  // namespace content
