#pragma once
// Keeps an icon or label parallel to the view plane: its forward axis opposite to the camera's
// viewing direction and its up axis the camera's, so it never looks skewed wherever it stands.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

class LookatCamera : public engine::Component {
 public:
  // The main camera, taken at start.
  engine::Handle<engine::Camera> camera;

 protected:
  void AtStart() override;
  void EachFrame() override;
};
