#pragma once
// Marks the root of a set of widgets and says how they are shown. Screen widgets are laid out on the
// window, authored at referenceSize and scaled to the window; world widgets sit at their own object's
// world position (offset and size in canvas pixels times worldUnitsPerPixel) and, with faceCamera,
// turn to face the main camera.
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class Space { Screen, World };

  Space space = Space::Screen;
  // Drawn after canvases of lower order.
  int sortOrder = 0;
  Vector2 referenceSize{1080.f, 1920.f};
  float worldUnitsPerPixel = 0.01f;
  bool faceCamera = true;

  // How many window pixels one reference pixel covers: the smaller of the two axis ratios, so a
  // layout always fits the window.
  [[nodiscard]] float ScaleFor(Vector2 screenSize) const;
};

}  // namespace engine
