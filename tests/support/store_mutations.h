#pragma once
// Damaged and doctored preference stores for fuzzing: each seed makes one store file, from a store
// the game could have written, with values of the wrong kind, absurd values, flipped bytes, a schema
// of another program, or a log of writes left by a crash with absurd values in it.
#include <cstdint>
#include <string>

namespace salon_test {

// Writes the store for `seed` at `path` (whose folder exists) and says what was done to it.
std::string MakeMutatedStore(const std::string& path, uint32_t seed);

}  // namespace salon_test
