/*
 * Aims the label from its own position at the camera's every frame, so two labels in different
 * places turn differently, unlike those of LookatCamera.
 */
#include "salon/scene/billboard_text.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

void BillboardText::AtStart() { camera_ = engine::HandleTo(engine::Camera::Main(GetWorld())); }

void BillboardText::EachFrame() {
  if (!camera_) return;
  engine::Transform& t = GetTransform();
  t.SetRotation(engine::RotationLookingAt(t.Position(), camera_->Position(), engine::kUp));
}
