/*
 * Turns the object's transform and the field of view into view and projection matrices, and
 * converts between screen pixels and world space. The two screen conversions do the same
 * trigonometry in opposite directions and take the aspect from the screen size passed in, not from
 * the aspect field.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

float AspectOf(Vector2 screenSize) {
  // A zero or negative height counts as a square view, which avoids dividing by zero.
  return screenSize.y > 0.f ? screenSize.x / screenSize.y : 1.f;
}

}  // namespace

Camera* Camera::Main(World& world) {
  return world.FindFirstWhere<Camera>(
      [](const Camera& camera) { return camera.Enabled() && camera.Object().HasTag(kMainCameraTag); });
}

Vector3 Camera::Position() const {
  return GetTransform().Position();
}

Vector3 Camera::Forward() const {
  return GetTransform().Forward();
}

Vector3 Camera::Right() const {
  return GetTransform().Right();
}

Vector3 Camera::Up() const {
  return GetTransform().Up();
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Built from position and rotation alone, so the object's scale never reaches the view.
  const Matrix4 placement = glm::translate(Matrix4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(placement);
}

Matrix4 Camera::ProjectionMatrix(float aspectRatio) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
}

ViewRay Camera::RayThroughScreenPoint(Vector2 screenPixels, Vector2 screenSize) const {
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * AspectOf(screenSize);
  // With a 60 degree field of view and an 800 by 600 screen, pixel (600, 150) gives ndc (0.5, 0.5)
  // and a local direction near (0.385, 0.289, 1).
  const float ndcX = screenSize.x > 0.f ? screenPixels.x / screenSize.x * 2.f - 1.f : 0.f;
  const float ndcY = screenSize.y > 0.f ? 1.f - screenPixels.y / screenSize.y * 2.f : 0.f;
  const Vector3 local(ndcX * halfWidth, ndcY * halfHeight, 1.f);
  const Transform& t = GetTransform();
  return {t.Position(), glm::normalize(Rotate(t.Rotation(), local))};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const {
  const Transform& t = GetTransform();
  // Undoes the translation first, then the rotation.
  const Vector3 local = Rotate(glm::inverse(t.Rotation()), world - t.Position());
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * AspectOf(screenSize);
  // A point in the camera's own plane has no screen place; keep the numbers finite.
  const float depth = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
  const float ndcX = local.x / (depth * halfWidth);
  const float ndcY = local.y / (depth * halfHeight);
  // Returns local.z rather than the adjusted depth, so callers can still tell points in or behind
  // the camera's plane.
  return {(ndcX + 1.f) * 0.5f * screenSize.x, (1.f - ndcY) * 0.5f * screenSize.y, local.z};
}

}  // namespace engine
