/*
 * Stores a gradient's two key lists sorted by time, which the binary search in Sample depends on.
 */
#include "engine/render/gradient.h"

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode blendMode)
    : mode(blendMode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // Stable, so keys sharing a time keep the order given; between other keys, the last of them is
  // the one read at that time.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

}  // namespace engine
