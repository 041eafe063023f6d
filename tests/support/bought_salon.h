#pragma once
// The salon as a player has it once every pad of its chain is bought: for tests of what the desks
// and areas do, which do not play the purchases through.
#include "engine/platform/preferences.h"

namespace salon_test {

// Writes every chain pad's bought key; the pads replay their reveals at the scene's start, and the
// places show 0.01 s later (a frame or two).
void WriteBoughtSalon(engine::Preferences& prefs);

}  // namespace salon_test
