#include "engine/render/gradient.h"

#include <algorithm>

#include "engine/core/math.h"

namespace engine {
namespace {

// The value of a key list at t, for keys of any kind with a `time`; `value` reads one key, `mix`
// blends two values.
template <class Key, class Value, class Read, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value empty, Read value, Mix mix) {
  if (keys.empty()) return empty;
  if (t <= keys.front().time) return value(keys.front());
  if (t >= keys.back().time) return value(keys.back());
  // The first key strictly after t; the one before it is at or before t.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  auto prev = next - 1;
  if (prev->time == t) return value(*prev);
  if (mode == Gradient::Mode::Fixed) return value(*next);
  const float span = next->time - prev->time;
  return mix(value(*prev), value(*next), (t - prev->time) / span);
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode blendMode)
    : mode(blendMode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  Color rgb = Sample(
      colorKeys_, t, mode, Color::White(), [](const ColorKey& k) { return k.color; },
      [](const Color& a, const Color& b, float f) { return Interpolate(a, b, f); });
  const float alpha = Sample(
      alphaKeys_, t, mode, 1.f, [](const AlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return a + (b - a) * f; });
  return rgb.WithAlpha(alpha);
}

}  // namespace engine
