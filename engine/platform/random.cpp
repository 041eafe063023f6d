#include "engine/platform/random.h"

#include <algorithm>

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The span of two ints fits 32 unsigned bits. Lemire's multiply-and-reject draw: unbiased, and
  // it rarely needs a second draw.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  uint64_t product = static_cast<uint64_t>(generator()) * span;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < span) {
    uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(generator()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
  // Dividing by 2^32 - 1 makes the top draw exactly 1, so max itself can come out.
  double unit = static_cast<double>(generator()) / 4294967295.0;
  double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
  float low = std::min(min, max), high = std::max(min, max);
  return std::clamp(static_cast<float>(value), low, high);
}

}  // namespace engine
