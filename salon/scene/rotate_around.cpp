#include "salon/scene/rotate_around.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

void RotateAround::AtStart() {
  _transform = engine::HandleTo(&GetTransform());
  StartRoutine(RotateCoroutine());
}

engine::Routine RotateAround::RotateCoroutine() {
  // Ends with the object, as every routine does.
  for (;;) {
    RotateAroundUpdate();
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

void RotateAround::RotateAroundUpdate() {
  engine::Vector3 axis;
  // The axis is an authored number compared exactly: 1.5 means no axis at all.
  if (rotateAxis == 0.f) {
    axis = engine::kRight;
  } else if (rotateAxis == 1.f) {
    axis = engine::kUp;
  } else if (rotateAxis == 2.f) {
    axis = engine::kForward;
  } else {
    return;
  }
  // The frame's time, not the step's: a slow frame turns further, whatever the step interval.
  const float degrees = GetWorld().GetClock().DeltaTime() * kDegreesPerSpeed * rotateSpeed;
  engine::Transform& t = *_transform;
  t.SetLocalRotation(t.LocalRotation() * engine::RotationAboutAxis(axis, degrees));
}
