/*
 * Converts float colours to packed bytes and multiplies colours channel by channel.
 */
#include "engine/gl/paint_target.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamping first keeps a channel from spilling into its neighbours; 0.5 becomes 128.
uint32_t Channel(float value) {
  return static_cast<uint32_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

}  // namespace

uint32_t PackColor(const Color& color) {
  return Channel(color.r) | Channel(color.g) << 8 | Channel(color.b) << 16 | Channel(color.a) << 24;
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
