#pragma once
// A colour that changes along t in [0, 1], given by colour keys (their alpha is ignored) and alpha
// keys, each list kept in time order. Before the first key of a list its value holds, and so after
// the last. An empty colour list reads white; an empty alpha list reads 1.
#include <algorithm>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

class Gradient {
 public:
  struct ColorKey {
    Color color;
    float time = 0.f;
  };
  struct AlphaKey {
    float alpha = 1.f;
    float time = 0.f;
  };
  // Blend: linear between neighbouring keys. Fixed: the value of the first key at or after t.
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode blendMode = Mode::Blend);

  void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  [[nodiscard]] const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
  [[nodiscard]] const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }
  Mode mode = Mode::Blend;

  // t is clamped to [0, 1].
  [[nodiscard]] Color Evaluate(float t) const;

 private:
  // The value of a key list at t, for keys of any kind with a `time`; `value` reads one key, `mix`
  // blends two values.
  template <class Key, class Value, class Read, class Mix>
  static Value Sample(const std::vector<Key>& keys, float t, Mode mode, Value empty, Read value,
                      Mix mix) {
    if (keys.empty()) return empty;
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    // The first key strictly after t; the one before it is at or before t.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    if (prev->time == t) return value(*prev);
    if (mode == Mode::Fixed) return value(*next);
    const float span = next->time - prev->time;
    return mix(value(*prev), value(*next), (t - prev->time) / span);
  }

  std::vector<ColorKey> colorKeys_;
  std::vector<AlphaKey> alphaKeys_;
};

// Defined here so a particle's per-frame fade takes no call: the particles are many.
inline Color Gradient::Evaluate(float t) const {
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
