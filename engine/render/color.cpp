/*
 * Compares colours channel by channel, alpha included; a difference exactly equal to the tolerance
 * still passes.
 */
#include "engine/render/color.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

bool ApproximatelyEqual(const Color& a, const Color& b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace engine
