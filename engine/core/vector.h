#pragma once
// The vector and rotation types of the engine and the game. glm holds the storage; engine/core/math.h
// has the operations the game needs beyond glm's arithmetic.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr Vector3 kZero3{0.f, 0.f, 0.f};
inline constexpr Vector3 kOne3{1.f, 1.f, 1.f};
inline constexpr Vector3 kUp{0.f, 1.f, 0.f};
inline constexpr Vector3 kRight{1.f, 0.f, 0.f};
// The world's forward axis is +z; x is right and y is up (a left-handed frame, as the salon's
// layout is authored).
inline constexpr Vector3 kForward{0.f, 0.f, 1.f};

inline Quaternion IdentityRotation() { return Quaternion(1.f, 0.f, 0.f, 0.f); }

}  // namespace engine
