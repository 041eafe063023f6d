#pragma once
// A perspective camera looking along its object's forward axis (+z), with x to the right and y up.
// The main camera is the active camera whose object carries the tag "MainCamera".
//
// Screen points are in pixels with the origin at the top-left corner and y growing downward, as
// windows and pointers report them.
#include <glm/mat4x4.hpp>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {

using Matrix4 = glm::mat4;

// A half-line from a point along a unit direction, in world space.
struct ViewRay {
  Vector3 origin{0.f};
  Vector3 direction{0.f, 0.f, 1.f};
};

class Camera : public Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  // Vertical, in degrees.
  float fieldOfView = 60.f;
  float nearClip = 0.3f;
  float farClip = 1000.f;
  // Width over height of the view; the program keeps it equal to the window's.
  float aspect = 16.f / 9.f;
  Color backgroundColor{0.62f, 0.8f, 0.88f, 1.f};

  // The first active and enabled camera tagged "MainCamera", or null.
  [[nodiscard]] static Camera* Main(World& world);

  [[nodiscard]] Vector3 Position() const;
  [[nodiscard]] Vector3 Forward() const;
  [[nodiscard]] Vector3 Right() const;
  [[nodiscard]] Vector3 Up() const;

  // World to view space; the view space keeps the world's left-handed axes (forward is +z).
  [[nodiscard]] Matrix4 ViewMatrix() const;
  // View space to clip space, depth -1 at the near plane and 1 at the far plane.
  [[nodiscard]] Matrix4 ProjectionMatrix() const { return ProjectionMatrix(aspect); }
  [[nodiscard]] Matrix4 ProjectionMatrix(float aspectRatio) const;

  // The ray from the camera's position through a screen point.
  [[nodiscard]] ViewRay RayThroughScreenPoint(Vector2 screenPixels, Vector2 screenSize) const;
  // x and y in screen pixels; z the distance in front of the camera along its forward axis (zero or
  // below for points behind it, where x and y mean nothing).
  [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const;
};

}  // namespace engine
