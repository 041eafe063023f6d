/*
 * Derives the facing from the camera's rotation alone, so objects with this component share one
 * orientation wherever they stand.
 */
#include "salon/scene/lookat_camera.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

void LookatCamera::AtStart() { camera = engine::HandleTo(engine::Camera::Main(GetWorld())); }

void LookatCamera::EachFrame() {
  if (!camera) return;
  const engine::Quaternion view = camera->GetTransform().Rotation();
  engine::Transform& t = GetTransform();
  // Rotating the back and up axes by the view brings them from camera space into world space.
  t.SetRotation(engine::RotationLookingAlong(engine::Rotate(view, engine::kBack), engine::Rotate(view, engine::kUp)));
}
