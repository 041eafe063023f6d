#pragma once
// Where the screen's widgets are this frame, in the order they are drawn: canvases by sort order,
// and within one canvas the widgets in hierarchy order (an object before its children, children in
// order), so later ones cover earlier ones. A widget shows while it is enabled, its object active in
// the hierarchy and its canvas enabled. Widgets outside any canvas count as on the screen, at the
// scale of a default canvas.
#include <vector>

#include "engine/core/vector.h"
#include "engine/gl/drawn_components.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Button;
class Canvas;
class SceneObject;
class Widget;
class World;

struct PlacedWidget {
  const Widget* widget = nullptr;
  PixelRect rect;
  // Window pixels per canvas reference pixel.
  float scale = 1.f;
};

class ScreenLayout {
 public:
  void Lay(World& world, Vector2 screenSize);

  [[nodiscard]] const std::vector<PlacedWidget>& Widgets() const { return widgets_; }
  // What a press at a point lands on: the last drawn widget there that takes presses (a button, or
  // an image that is not fully transparent). A press on a widget under a button, or on a button's
  // picture or label, goes to that button, if it can be pressed; a press on any other widget that
  // takes presses goes nowhere, so that it never reaches the world behind it.
  struct Press {
    Button* button = nullptr;
    bool onWidget = false;
  };
  [[nodiscard]] Press PressAt(Vector2 point) const;

 private:
  // Reused every frame so laying out allocates nothing.
  DrawnComponents drawn_;
  struct Entry {
    PlacedWidget placed;
    int sortOrder = 0;
  };

  std::vector<Entry> entries_;
  std::vector<Entry> entryBuffer_;
  std::vector<PlacedWidget> widgets_;
};

}  // namespace engine
