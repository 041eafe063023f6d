#pragma once
// A fingerprint of the game's state, for the headless summary: two runs with the same seed and the
// same input must end on the same hash, so a difference shows where the game stops being
// deterministic.
#include <cstdint>

namespace engine {
class World;
}

namespace salon_app {

// FNV-1a over the frame count, the balance and every object in creation order: name, tag, own active
// flag, number of components and the exact bits of its local position, rotation and scale.
[[nodiscard]] uint64_t StateHash(const engine::World& world);

}  // namespace salon_app
