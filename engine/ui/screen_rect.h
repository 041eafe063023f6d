#pragma once
// Where a widget sits on the screen. Screen coordinates are pixels from the top-left corner, y
// growing downward. The anchor is a point of the screen in fractions of its size; the widget's pivot
// (a point of the widget in fractions of its size) is placed on the anchor moved by the offset.
// Offsets and sizes are in the canvas's reference pixels and are multiplied by the canvas's scale.
#include "engine/core/vector.h"

namespace engine {

// A rectangle in screen pixels.
struct PixelRect {
  Vector2 min{0.f};
  Vector2 size{0.f};

  [[nodiscard]] Vector2 Max() const { return min + size; }
  [[nodiscard]] Vector2 Center() const { return min + size * 0.5f; }
  // Edges included.
  [[nodiscard]] bool Contains(Vector2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
};

struct ScreenRect {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 offset{0.f, 0.f};
  Vector2 size{100.f, 100.f};

  [[nodiscard]] PixelRect Resolve(Vector2 screenSize, float scale = 1.f) const {
    const Vector2 scaled = size * scale;
    const Vector2 pivotAt = anchor * screenSize + offset * scale;
    return {pivotAt - pivot * scaled, scaled};
  }
};

}  // namespace engine
