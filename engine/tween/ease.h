#pragma once
// The easing curves a tween can follow: each maps the share of the duration gone (0 to 1) to the share
// of the way covered. Every curve starts at exactly 0 and ends at exactly 1; the Back curves overshoot
// in between.
#include <cmath>
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

// What a tween follows when its caller names no easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease_detail {

inline constexpr float kHalfTurn = 3.14159265358979f;
// The overshoot of the Back curves: about 10% past the end.
inline constexpr float kOvershoot = 1.70158f;
inline constexpr float kOvershootInOut = kOvershoot * 1.525f;

}  // namespace ease_detail

// `t` outside [0, 1] is clamped. Inline because every tween calls it every frame.
[[nodiscard]] inline float Eased(Ease ease, float t) {
  // The ends are exact so that a finished tween sits on its end value, whatever the curve.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InSine:
      return 1.f - std::cos(t * ease_detail::kHalfTurn * 0.5f);
    case Ease::OutSine:
      return std::sin(t * ease_detail::kHalfTurn * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.f - std::cos(t * ease_detail::kHalfTurn));
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = 1.f - t;
      return 1.f - 4.f * u * u * u;
    }
    case Ease::InBack:
      return t * t * ((ease_detail::kOvershoot + 1.f) * t - ease_detail::kOvershoot);
    case Ease::OutBack: {
      float u = t - 1.f;
      return 1.f + u * u * ((ease_detail::kOvershoot + 1.f) * u + ease_detail::kOvershoot);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float s = 2.f * t;
        return 0.5f * s * s * ((ease_detail::kOvershootInOut + 1.f) * s - ease_detail::kOvershootInOut);
      }
      float s = 2.f * t - 2.f;
      return 0.5f * (s * s * ((ease_detail::kOvershootInOut + 1.f) * s + ease_detail::kOvershootInOut) + 2.f);
    }
  }
  return t;
}

}  // namespace engine
