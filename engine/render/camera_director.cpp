/*
 * Each frame places the enabled virtual cameras, picks the live one, and copies or blends its
 * placement onto the director's own object and Camera. The live handle, the blend's start and its
 * elapsed time carry over between frames.
 */
#include "engine/render/camera_director.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Smoothstep: maps 0, 0.5 and 1 to themselves, with zero slope at both ends.
float EaseInOut(float t) {
  return t * t * (3.f - 2.f * t);
}

}  // namespace

void CameraDirector::AfterEachFrame() {
  GetWorld().FindEvery(cameras_);
  for (VirtualCamera* camera : cameras_) {
    // Cameras that aren't live are placed too, since a blend may read the one being left.
    if (camera->Enabled()) camera->Place();
  }
  VirtualCamera* live = PickLive(cameras_);
  if (!live) {
    // shownAny_ stays true, so with a positive blendTime a camera that turns up later is blended
    // to from the view left here.
    live_.Reset();
    blending_ = false;
    return;
  }
  if (live != live_.Raw()) {
    if (!shownAny_ || blendTime <= 0.f) {
      blending_ = false;
    } else {
      // A change in the middle of a blend starts the next one from the view as it stands.
      blendFrom_ = blending_ ? Handle<VirtualCamera>() : live_;
      // Must be read before this frame's Apply moves the view; it is the start used when
      // blendFrom_ is empty.
      from_ = Current();
      blending_ = true;
      blendElapsed_ = 0.f;
    }
    live_ = HandleTo(live);
    shownAny_ = true;
  }
  const CameraPlacement target{live->GetTransform().Position(), live->GetTransform().Rotation(),
                               live->fieldOfView};
  if (!blending_) {
    Apply(target);
    return;
  }
  if (blendFrom_ && blendFrom_->ActiveAndEnabled()) {
    const Transform& t = blendFrom_->GetTransform();
    from_ = {t.Position(), t.Rotation(), blendFrom_->fieldOfView};
  } else {
    // from_ keeps the last placement read, so the blend goes on without a jump; the reset stops it
    // from following that camera again if it is re-enabled.
    blendFrom_.Reset();
  }
  blendElapsed_ += GetWorld().GetClock().DeltaTime();
  if (blendElapsed_ + 1e-6f >= blendTime) {
    blending_ = false;
    blendFrom_.Reset();
    Apply(target);
    return;
  }
  // With blendTime 0.5 and 0.1 seconds elapsed, the ratio is 0.2 and k is 0.104.
  const float k = EaseInOut(blendElapsed_ / blendTime);
  Apply({InterpolateUnclamped(from_.position, target.position, k),
         InterpolateSpherical(from_.rotation, target.rotation, k),
         from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * k});
}

VirtualCamera* CameraDirector::PickLive(const std::vector<VirtualCamera*>& cameras) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : cameras) {
    if (!camera->Enabled()) continue;
    // At equal priority the higher activation order wins, whatever the list order.
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder())) {
      best = camera;
    }
  }
  return best;
}

void CameraDirector::Apply(const CameraPlacement& placement) {
  GetTransform().SetPositionAndRotation(placement.position, placement.rotation);
  if (Camera* camera = Object().Find<Camera>()) camera->fieldOfView = placement.fieldOfView;
}

CameraPlacement CameraDirector::Current() const {
  const Transform& t = GetTransform();
  const Camera* camera = Object().Find<Camera>();
  return {t.Position(), t.Rotation(), camera ? camera->fieldOfView : from_.fieldOfView};
}

}  // namespace engine
