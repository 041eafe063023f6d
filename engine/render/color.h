#pragma once
// A colour with straight (not premultiplied) alpha, each channel in [0, 1]. A default colour is
// opaque white, the colour an editor gives a fresh widget or material.
#include "engine/core/math.h"
#include "engine/core/vector.h"

namespace engine {

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color Yellow() { return {1.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
  // Fully transparent black.
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  [[nodiscard]] Vector4 ToVector4() const { return {r, g, b, a}; }
  [[nodiscard]] static Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Channel by channel, t clamped to [0, 1].
[[nodiscard]] inline Color Interpolate(const Color& from, const Color& to, float t) {
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
[[nodiscard]] bool ApproximatelyEqual(const Color& a, const Color& b, float tolerance = 1e-5f);

}  // namespace engine
