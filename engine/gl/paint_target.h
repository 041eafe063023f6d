#pragma once
// Where widget painting goes: triangles in a flat pixel space (x right, y down) with coordinates in
// the sprite atlas and a packed colour. The screen's target writes them into the widget library's
// draw list; a world canvas's target lifts them onto the canvas's plane in the world.
#include <cstdint>

#include "engine/core/vector.h"
#include "engine/gl/sprite_atlas.h"
#include "engine/render/color.h"

namespace engine {

struct PaintVertex {
  Vector2 position;
  Vector2 uv;
  // Bytes r, g, b, a from the lowest up.
  uint32_t color;
};

[[nodiscard]] uint32_t PackColor(const Color& color);
[[nodiscard]] Color Multiply(const Color& a, const Color& b);

class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  virtual void Triangle(const PaintVertex& a, const PaintVertex& b, const PaintVertex& c) = 0;

  void Quad(const PaintVertex& a, const PaintVertex& b, const PaintVertex& c, const PaintVertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // An upright rectangle showing the part of a picture between the fractions uvFrom and uvTo.
  void Rect(Vector2 min, Vector2 max, const SpriteUv& sprite, uint32_t color, Vector2 uvFrom = Vector2(0.f),
            Vector2 uvTo = Vector2(1.f)) {
    Quad({min, sprite.At(uvFrom), color}, {{max.x, min.y}, sprite.At({uvTo.x, uvFrom.y}), color},
         {max, sprite.At(uvTo), color}, {{min.x, max.y}, sprite.At({uvFrom.x, uvTo.y}), color});
  }
};

}  // namespace engine
