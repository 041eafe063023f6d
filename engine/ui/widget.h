#pragma once
// The part every screen widget shares: its placement, and the canvas above it that says how it is
// shown.
#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Widget : public Component {
 public:
  ScreenRect rect;

  // The nearest canvas on this object or its ancestors; null for a widget outside any canvas.
  [[nodiscard]] Canvas* FindCanvas() const;
};

}  // namespace engine
