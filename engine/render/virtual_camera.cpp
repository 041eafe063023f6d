#include "engine/render/virtual_camera.h"

#include "engine/core/math.h"

namespace engine {
namespace {

// Only the order of enablings matters, across every world, so one counter serves them all.
uint64_t nextActivation = 0;

}  // namespace

CameraPlacement VirtualCamera::Place() {
  Transform& t = GetTransform();
  if (follow) t.SetPosition(follow->Position() + followOffset);
  if (lookAt) {
    const Vector3 target = lookAt->Position();
    if (target != t.Position()) t.SetRotation(RotationLookingAt(t.Position(), target, kUp));
  }
  return {t.Position(), t.Rotation(), fieldOfView};
}

void VirtualCamera::WhenEnabled() {
  activationOrder_ = ++nextActivation;
}

}  // namespace engine
