#pragma once
// The movement code's test for "no motion": a squared length below this counts as the zero vector.
#include "engine/core/vector.h"

inline constexpr float kZeroVectorSquaredLength = 9.99999944e-11f;

[[nodiscard]] inline bool IsZeroVector(const engine::Vector3& v) {
  return v.x * v.x + v.y * v.y + v.z * v.z < kZeroVectorSquaredLength;
}
