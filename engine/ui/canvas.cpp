#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

float Canvas::ScaleFor(Vector2 screenSize) const {
  if (referenceSize.x <= 0.f || referenceSize.y <= 0.f) return 1.f;
  return std::min(screenSize.x / referenceSize.x, screenSize.y / referenceSize.y);
}

}  // namespace engine
