#pragma once
// A flat picture lying in its object's local x-z plane, such as a zone's marking on the floor.
#include <string>

#include "engine/core/vector.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() { castsShadow = false; }

  Color color;
  // The picture's name in the program's texture list; empty draws a plain rectangle.
  std::string sprite;
  // In world units, before the object's scale.
  Vector2 size{1.f, 1.f};
};

}  // namespace engine
