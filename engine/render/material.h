#pragma once
// How a surface looks: a colour and a named texture with its placement. Renderers share one material
// through a shared pointer, so a change to it shows on every renderer that uses it; a renderer that
// needs a look of its own asks for its material instance (engine/render/renderer.h).
#include <memory>
#include <string>

#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {

struct Material {
  std::string name;
  Color color;
  // The texture's name in the program's texture list; empty draws the colour alone.
  std::string texture;
  Vector2 mainTextureOffset{0.f, 0.f};
  Vector2 mainTextureScale{1.f, 1.f};

  [[nodiscard]] static std::shared_ptr<Material> Make(std::string name, Color color = Color::White(),
                                                      std::string texture = {}) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->texture = std::move(texture);
    return m;
  }
};

}  // namespace engine
