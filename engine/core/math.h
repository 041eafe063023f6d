#pragma once
// Interpolation, rotations, Euler angles and smoothing for the game's movement and tweens.
//
// The frame is left-handed: +x right, +y up, +z forward. Euler angles are in degrees, (x, y, z) =
// (pitch, yaw, roll), and are applied roll about z first, then pitch about x, then yaw about y:
// RotationFromEuler(e) == qy * qx * qz. Positive angles turn as follows:
//   yaw   (0, 90, 0): forward (0, 0, 1) -> right (1, 0, 0)
//   pitch (90, 0, 0): forward (0, 0, 1) -> down (0, -1, 0)
//   roll  (0, 0, 90): right (1, 0, 0)   -> up (0, 1, 0)
// EulerFromRotation gives each angle in [0, 360), with the pitch in [0, 90] or [270, 360); at a
// pitch of straight up or down the roll is folded into the yaw and comes back as 0.
//
// Rotations are unit quaternions. Functions taking a factor t clamp it to [0, 1] unless their name
// says Unclamped.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/vector.h"

namespace engine {

inline constexpr Vector3 kDown{0.f, -1.f, 0.f};
inline constexpr Vector3 kLeft{-1.f, 0.f, 0.f};
inline constexpr Vector3 kBack{0.f, 0.f, -1.f};

// Relative to the size of the values compared, with 1 as the smallest scale.
inline constexpr float kDefaultTolerance = 1e-5f;
inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
// Smoothing times at or below this go straight for the target.
inline constexpr float kMinSmoothingTime = 1e-4f;

// Numbers. The small ones are defined here, as they run in the inner loops of the rigs, the
// particles and the tweens where a call costs more than the sum.
[[nodiscard]] inline float Clamp01(float value) {
  return std::clamp(value, 0.f, 1.f);
}
[[nodiscard]] inline float InterpolateUnclamped(float from, float to, float t) {
  return from + (to - from) * t;
}
[[nodiscard]] inline float Interpolate(float from, float to, float t) {
  return InterpolateUnclamped(from, to, Clamp01(t));
}
// Moves by at most maxStep toward target, landing on it exactly.
[[nodiscard]] inline float StepTowards(float current, float target, float maxStep) {
  float gap = target - current;
  if (std::fabs(gap) <= maxStep) return target;
  return current + std::copysign(maxStep, gap);
}
// Into [0, 360).
[[nodiscard]] float WrapDegrees(float degrees);
[[nodiscard]] bool ApproximatelyEqual(float a, float b, float tolerance = kDefaultTolerance);

// Vectors.
[[nodiscard]] inline Vector2 InterpolateUnclamped(const Vector2& from, const Vector2& to, float t) {
  return from + (to - from) * t;
}
[[nodiscard]] inline Vector2 Interpolate(const Vector2& from, const Vector2& to, float t) {
  return InterpolateUnclamped(from, to, Clamp01(t));
}
[[nodiscard]] inline Vector3 InterpolateUnclamped(const Vector3& from, const Vector3& to, float t) {
  return from + (to - from) * t;
}
[[nodiscard]] inline Vector3 Interpolate(const Vector3& from, const Vector3& to, float t) {
  return InterpolateUnclamped(from, to, Clamp01(t));
}
// Turns the direction at a steady angular rate and interpolates the length linearly. Opposite
// directions turn about the up axis where they can, so a character's facing stays horizontal; a zero
// end falls back to linear interpolation.
[[nodiscard]] Vector3 InterpolateSpherical(const Vector3& from, const Vector3& to, float t);
[[nodiscard]] Vector3 StepTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Degrees in [0, 180]; 0 when either vector is zero.
[[nodiscard]] float AngleBetween(const Vector3& a, const Vector3& b);
[[nodiscard]] bool ApproximatelyEqual(const Vector2& a, const Vector2& b,
                                      float tolerance = kDefaultTolerance);
[[nodiscard]] bool ApproximatelyEqual(const Vector3& a, const Vector3& b,
                                      float tolerance = kDefaultTolerance);

// Rotations.
[[nodiscard]] Quaternion RotationFromEuler(const Vector3& degrees);
[[nodiscard]] Vector3 EulerFromRotation(const Quaternion& rotation);
// A zero axis gives the identity.
[[nodiscard]] Quaternion RotationAboutAxis(const Vector3& axis, float degrees);
[[nodiscard]] Vector3 Rotate(const Quaternion& rotation, const Vector3& v);
[[nodiscard]] Vector3 ForwardOf(const Quaternion& rotation);
[[nodiscard]] Vector3 RightOf(const Quaternion& rotation);
[[nodiscard]] Vector3 UpOf(const Quaternion& rotation);
// The rotation whose forward axis is the direction and whose up axis leans toward the up hint. A zero
// direction gives the identity; a direction along the up hint (or a zero hint) gives the shortest
// turn from the world's forward axis onto the direction.
[[nodiscard]] Quaternion RotationLookingAlong(const Vector3& direction, const Vector3& up = kUp);
[[nodiscard]] Quaternion RotationLookingAt(const Vector3& from, const Vector3& target,
                                           const Vector3& up = kUp);
// Normalised linear interpolation, the shortest way round; cheaper than the spherical one, with the
// same ends and midpoint but an uneven angular rate.
[[nodiscard]] Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t);
// A steady angular rate, the shortest way round.
[[nodiscard]] Quaternion InterpolateSpherical(const Quaternion& from, const Quaternion& to, float t);
[[nodiscard]] Quaternion StepTowards(const Quaternion& current, const Quaternion& target, float maxDegrees);
// Degrees in [0, 180] of the turn from a to b; q and -q are the same rotation.
[[nodiscard]] float AngleBetween(const Quaternion& a, const Quaternion& b);
[[nodiscard]] bool RotationsMatch(const Quaternion& a, const Quaternion& b, float toleranceDegrees = 1e-2f);

// Critically damped smoothing: one frame's step from current toward target, as a spring that
// settles in about smoothingTime without passing the target. velocity belongs to the caller and is
// carried from frame to frame. A zero-length frame changes nothing. A smoothing time of (nearly) zero
// goes straight for the target, as far as maxSpeed allows in the frame; landing leaves velocity zero.
[[nodiscard]] float DampTowards(float current, float target, float& velocity, float smoothingTime,
                                float deltaTime, float maxSpeed = kNoSpeedLimit);
[[nodiscard]] Vector3 DampTowards(const Vector3& current, const Vector3& target, Vector3& velocity,
                                  float smoothingTime, float deltaTime, float maxSpeed = kNoSpeedLimit);

}  // namespace engine
