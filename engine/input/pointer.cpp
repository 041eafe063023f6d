/*
 * Casts the main camera's ray through a screen point and passes it to the world's physics as a
 * press or a release. It keeps no state of its own; each call finds the camera and the physics
 * afresh.
 */
#include "engine/input/pointer.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace engine {

std::optional<Ray> Pointer::RayFromMainCamera(World& world, Vector2 screenPixels, Vector2 screenSize) {
  const Camera* camera = Camera::Main(world);
  if (!camera) return std::nullopt;
  const ViewRay view = camera->RayThroughScreenPoint(screenPixels, screenSize);
  // Copies the camera's ray into the physics' own ray type.
  return Ray{view.origin, view.direction};
}

bool Pointer::PressAt(World& world, Vector2 screenPixels, Vector2 screenSize) {
  PhysicsWorld* physics = world.Existing<PhysicsWorld>();
  const std::optional<Ray> ray = RayFromMainCamera(world, screenPixels, screenSize);
  // Both are checked before physics hears of it, so false means that no press was passed on.
  if (!physics || !ray) return false;
  physics->PointerPressed(*ray);
  return true;
}

bool Pointer::ReleaseAt(World& world, Vector2 screenPixels, Vector2 screenSize) {
  PhysicsWorld* physics = world.Existing<PhysicsWorld>();
  const std::optional<Ray> ray = RayFromMainCamera(world, screenPixels, screenSize);
  if (!physics || !ray) return false;
  physics->PointerReleased(*ray);
  return true;
}

}  // namespace engine
