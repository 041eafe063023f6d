#pragma once
// Sits on the main camera's object and, after everything else in each frame, places it where the live
// virtual camera is. When the live camera changes, the view blends over blendTime seconds of scaled
// time (ease in and out) from where it was toward the new camera, which may itself be moving; the
// first live camera the director ever shows, and every change with blendTime 0, cut straight to it.
// With no active virtual camera the main camera stays where it is.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/virtual_camera.h"

namespace engine {

class CameraDirector : public Component {
 public:
  float blendTime = 0.5f;

  // Null when no virtual camera is active.
  [[nodiscard]] VirtualCamera* LiveCamera() const { return live_.Raw(); }
  [[nodiscard]] bool IsBlending() const { return blending_; }

 protected:
  void AfterEachFrame() override;

 private:
  static VirtualCamera* PickLive(const std::vector<VirtualCamera*>& cameras);
  void Apply(const CameraPlacement& placement);
  [[nodiscard]] CameraPlacement Current() const;

  // This frame's virtual cameras; a member so that the director's frames allocate nothing.
  std::vector<VirtualCamera*> cameras_;
  Handle<VirtualCamera> live_;
  // The camera being blended away from, while it stays active; otherwise the blend starts from
  // `from_`, the view as it stood when the blend began (or when that camera went away).
  Handle<VirtualCamera> blendFrom_;
  CameraPlacement from_;
  // The scene's first live camera is cut to: the main camera's place before it means nothing.
  bool shownAny_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.f;
};

}  // namespace engine
