#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one source of random numbers. Seeded, so a test or a replay sees the same draws.
// The mapping from raw draws to ranges is our own, not the standard library's distributions,
// so a seed gives the same numbers with every compiler.
class Random {
 public:
  explicit Random(uint32_t seed) : generator(seed) {}

  void Seed(uint32_t seed) { generator.seed(seed); }

  // An integer in [min, max); min itself when max <= min.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::mt19937 generator;
};

}  // namespace engine
