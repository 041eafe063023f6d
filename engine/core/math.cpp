#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
// Below this a vector has no usable direction.
constexpr float kTinyLength = 1e-6f;
// cos(pitch) below this is straight up or down: yaw and roll turn about the same axis there.
constexpr double kGimbalCosine = 1e-6;
// Closer than this (cosine of the half angle) the spherical formula divides by almost zero.
constexpr float kNearlySameCosine = 0.9995f;

float Scale(float a, float b) {
  return std::max({1.f, std::fabs(a), std::fabs(b)});
}

float WrapDegreesPrecise(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  auto result = static_cast<float>(wrapped);
  // A hair below 360 rounds up to it in float; and -0 would read as "-0" in an editor.
  if (result >= 360.f) result = 0.f;
  return result + 0.f;
}

// e^-x for x >= 0, by the series approximation that keeps the spring stable at any frame length.
float DecayFactor(float x) {
  return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// From one unit vector onto another about the axis at right angles to both.
Quaternion ShortestTurn(const Vector3& from, const Vector3& to) {
  float cosine = glm::dot(from, to);
  if (cosine < -1.f + 1e-6f) {
    Vector3 axis = glm::cross(kUp, from);
    if (glm::length(axis) < 1e-3f) axis = glm::cross(kRight, from);
    return glm::angleAxis(static_cast<float>(kPi), glm::normalize(axis));
  }
  Vector3 axis = glm::cross(from, to);
  return glm::normalize(Quaternion(1.f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

float WrapDegrees(float degrees) {
  return WrapDegreesPrecise(degrees);
}

bool ApproximatelyEqual(float a, float b, float tolerance) {
  return std::fabs(a - b) <= tolerance * Scale(a, b);
}

Vector3 InterpolateSpherical(const Vector3& from, const Vector3& to, float t) {
  t = Clamp01(t);
  float fromLength = glm::length(from);
  float toLength = glm::length(to);
  if (fromLength < kTinyLength || toLength < kTinyLength) return InterpolateUnclamped(from, to, t);

  Vector3 fromDirection = from / fromLength;
  Vector3 toDirection = to / toLength;
  float length = InterpolateUnclamped(fromLength, toLength, t);
  float cosine = std::clamp(glm::dot(fromDirection, toDirection), -1.f, 1.f);
  float angle = std::acos(cosine);
  float sine = std::sin(angle);

  Vector3 direction;
  if (sine < 1e-4f && cosine > 0.f) {
    direction = glm::normalize(InterpolateUnclamped(fromDirection, toDirection, t));
  } else if (sine < 1e-4f) {
    // Opposite: any axis at right angles works; prefer the up axis so horizontal vectors stay so.
    Vector3 axis = kUp - fromDirection * glm::dot(kUp, fromDirection);
    if (glm::length(axis) < 1e-3f) axis = kRight - fromDirection * glm::dot(kRight, fromDirection);
    direction = glm::angleAxis(angle * t, glm::normalize(axis)) * fromDirection;
  } else {
    direction = (fromDirection * std::sin((1.f - t) * angle) + toDirection * std::sin(t * angle)) / sine;
  }
  return direction * length;
}

Vector3 StepTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 gap = target - current;
  float distance = glm::length(gap);
  if (distance <= maxDistance || distance == 0.f) return target;
  return current + gap * (maxDistance / distance);
}

float AngleBetween(const Vector3& a, const Vector3& b) {
  // atan2 of the cross and dot products keeps precision at small angles, where acos has none.
  float crossLength = glm::length(glm::cross(a, b));
  float dot = glm::dot(a, b);
  if (crossLength == 0.f && dot == 0.f) return 0.f;
  return static_cast<float>(std::atan2(crossLength, dot) * kDegreesPerRadian);
}

bool ApproximatelyEqual(const Vector2& a, const Vector2& b, float tolerance) {
  return glm::length(a - b) <= tolerance * Scale(glm::length(a), glm::length(b));
}

bool ApproximatelyEqual(const Vector3& a, const Vector3& b, float tolerance) {
  return glm::length(a - b) <= tolerance * Scale(glm::length(a), glm::length(b));
}

Quaternion RotationFromEuler(const Vector3& degrees) {
  // A turn of exactly 0 is the identity, and a product with the identity has the other factor's
  // values (at most a zero's sign differs), so an angle of 0 costs no trig: most joints and props
  // turn about one axis or two.
  Quaternion q = IdentityRotation();
  bool turned = false;
  auto turn = [&q, &turned](float angle, const Vector3& axis) {
    if (angle == 0.f) return;
    const Quaternion about = glm::angleAxis(glm::radians(angle), axis);
    q = turned ? q * about : about;
    turned = true;
  };
  turn(degrees.y, kUp);
  turn(degrees.x, kRight);
  turn(degrees.z, kForward);
  return turned ? glm::normalize(q) : q;
}

Vector3 EulerFromRotation(const Quaternion& rotation) {
  Quaternion q = glm::normalize(rotation);
  double x = q.x, y = q.y, z = q.z, w = q.w;
  // The elements of the rotation matrix M = Ry * Rx * Rz that the angles are read from, mRowColumn.
  double m00 = 1.0 - 2.0 * (y * y + z * z);
  double m02 = 2.0 * (x * z + w * y);
  double m12 = 2.0 * (y * z - w * x);
  double m20 = 2.0 * (x * z - w * y);
  double m22 = 1.0 - 2.0 * (x * x + y * y);

  // Forward maps to (cos p sin y, -sin p, cos p cos y).
  double cosPitch = std::hypot(m02, m22);
  double pitch = std::atan2(-m12, cosPitch);
  // Straight up or down, yaw and roll turn about the same axis: the roll is taken as 0, and right
  // then maps to (cos y, 0, -sin y).
  double yaw = cosPitch > kGimbalCosine ? std::atan2(m02, m22) : std::atan2(-m20, m00);
  // The roll is what remains once pitch and yaw are undone. Near straight up or down the yaw read
  // above is unsteady, and this roll makes up for it, where reading the roll from the matrix would not.
  glm::dquat rest = glm::conjugate(glm::angleAxis(pitch, glm::dvec3(1, 0, 0))) *
                    glm::conjugate(glm::angleAxis(yaw, glm::dvec3(0, 1, 0))) * glm::dquat(w, x, y, z);
  double roll = 2.0 * std::atan2(rest.z, rest.w);
  return {WrapDegreesPrecise(pitch * kDegreesPerRadian), WrapDegreesPrecise(yaw * kDegreesPerRadian),
          WrapDegreesPrecise(roll * kDegreesPerRadian)};
}

Quaternion RotationAboutAxis(const Vector3& axis, float degrees) {
  float length = glm::length(axis);
  if (length < kTinyLength) return IdentityRotation();
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

Vector3 Rotate(const Quaternion& rotation, const Vector3& v) {
  return rotation * v;
}
Vector3 ForwardOf(const Quaternion& rotation) {
  return rotation * kForward;
}
Vector3 RightOf(const Quaternion& rotation) {
  return rotation * kRight;
}
Vector3 UpOf(const Quaternion& rotation) {
  return rotation * kUp;
}

Quaternion RotationLookingAlong(const Vector3& direction, const Vector3& up) {
  float length = glm::length(direction);
  if (length < kTinyLength) return IdentityRotation();
  Vector3 forward = direction / length;
  // In this frame up x forward is right.
  Vector3 right = glm::cross(up, forward);
  float rightLength = glm::length(right);
  if (rightLength < kTinyLength * std::max(1.f, glm::length(up))) {
    return ShortestTurn(kForward, forward);
  }
  right /= rightLength;
  Vector3 trueUp = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

Quaternion RotationLookingAt(const Vector3& from, const Vector3& target, const Vector3& up) {
  return RotationLookingAlong(target - from, up);
}

Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t) {
  t = Clamp01(t);
  Quaternion end = glm::dot(from, to) < 0.f ? -to : to;
  return glm::normalize(from * (1.f - t) + end * t);
}

Quaternion InterpolateSpherical(const Quaternion& from, const Quaternion& to, float t) {
  t = Clamp01(t);
  float cosine = glm::dot(from, to);
  Quaternion end = to;
  // q and -q are one rotation; the one nearer to from is the short way.
  if (cosine < 0.f) {
    end = -to;
    cosine = -cosine;
  }
  if (cosine > kNearlySameCosine) return glm::normalize(from * (1.f - t) + end * t);
  float angle = std::acos(std::min(cosine, 1.f));
  float sine = std::sin(angle);
  return glm::normalize((from * std::sin((1.f - t) * angle) + end * std::sin(t * angle)) / sine);
}

Quaternion StepTowards(const Quaternion& current, const Quaternion& target, float maxDegrees) {
  float angle = AngleBetween(current, target);
  if (angle <= maxDegrees || angle == 0.f) return target;
  return InterpolateSpherical(current, target, maxDegrees / angle);
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  Quaternion turn = glm::conjugate(a) * b;
  float axisPart = glm::length(Vector3(turn.x, turn.y, turn.z));
  return static_cast<float>(2.0 * std::atan2(axisPart, std::fabs(turn.w)) * kDegreesPerRadian);
}

bool RotationsMatch(const Quaternion& a, const Quaternion& b, float toleranceDegrees) {
  return AngleBetween(a, b) <= toleranceDegrees;
}

float DampTowards(float current, float target, float& velocity, float smoothingTime, float deltaTime,
                  float maxSpeed) {
  if (!(deltaTime > 0.f)) return current;
  maxSpeed = std::max(maxSpeed, 0.f);
  if (smoothingTime <= kMinSmoothingTime) {
    float next = StepTowards(current, target, maxSpeed * deltaTime);
    velocity = next == target ? 0.f : (next - current) / deltaTime;
    return next;
  }

  // The exact critically damped spring, x(t) = (x0 + (v0 + w x0) t) e^(-w t), with the exponential
  // approximated; w = 2 / smoothingTime settles in about smoothingTime.
  float omega = 2.f / smoothingTime;
  float decay = DecayFactor(omega * deltaTime);
  float offset = std::clamp(current - target, -maxSpeed * smoothingTime, maxSpeed * smoothingTime);
  // Past the speed limit the spring pulls toward a nearer stand-in for the target.
  float goal = current - offset;
  float drift = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * drift) * decay;
  float next = goal + (offset + drift) * decay;

  // A spring arriving fast would swing past; the follow stops on the target instead.
  if ((target - current) * (target - next) < 0.f) {
    velocity = 0.f;
    return target;
  }
  return next;
}

Vector3 DampTowards(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothingTime,
                    float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.f)) return current;
  maxSpeed = std::max(maxSpeed, 0.f);
  if (smoothingTime <= kMinSmoothingTime) {
    Vector3 next = StepTowards(current, target, maxSpeed * deltaTime);
    velocity = next == target ? kZero3 : (next - current) / deltaTime;
    return next;
  }

  float omega = 2.f / smoothingTime;
  float decay = DecayFactor(omega * deltaTime);
  Vector3 offset = current - target;
  float maxOffset = maxSpeed * smoothingTime;
  float offsetLength = glm::length(offset);
  if (offsetLength > maxOffset) offset *= maxOffset / offsetLength;
  Vector3 goal = current - offset;
  Vector3 drift = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * drift) * decay;
  Vector3 next = goal + (offset + drift) * decay;

  if (glm::dot(target - current, next - target) > 0.f) {
    velocity = kZero3;
    return target;
  }
  return next;
}

}  // namespace engine
