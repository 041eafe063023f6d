#pragma once
// Draws the screen's widgets with the widget library (its own context, its OpenGL renderer, and the
// sprite atlas as its font texture), on top of everything in the world.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/gl/sprite_atlas.h"
#include "engine/gl/widget_painter.h"

struct ImGuiContext;

namespace engine {

class ScreenLayout;

class ScreenPass {
 public:
  // Needs a current OpenGL context; builds the atlas into the widget library's font atlas.
  ScreenPass(SpriteAtlas& atlas, const std::vector<std::string>& fontFiles);
  ScreenPass(const ScreenPass&) = delete;
  ScreenPass& operator=(const ScreenPass&) = delete;
  ~ScreenPass();

  [[nodiscard]] GLuint AtlasTexture() const;
  // Returns the draw calls made.
  int Draw(const ScreenLayout& layout, Vector2 screenSize, float deltaTime);

 private:
  ImGuiContext* context_ = nullptr;
  WidgetPainter painter_;
};

}  // namespace engine
