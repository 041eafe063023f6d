#pragma once
// Keeps a world label turned to the main camera: its forward axis points at the camera, world up
// kept up, so the label leans with the view only sideways.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

class BillboardText : public engine::Component {
 protected:
  void AtStart() override;
  void EachFrame() override;

 private:
  // Taken once: looking the main camera up is a search of the world.
  engine::Handle<engine::Camera> camera_;
};
