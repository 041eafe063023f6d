#include "engine/gl/screen_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gl/stable_sort_in.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"

namespace engine {

void ScreenLayout::Lay(World& world, Vector2 screenSize) {
  entries_.clear();
  world.Roots(roots_);
  for (const SceneObject* root : roots_) Visit(*root, nullptr, screenSize);
  StableSortIn(entries_, entryBuffer_, [](const Entry& a, const Entry& b) { return a.sortOrder < b.sortOrder; });
  widgets_.clear();
  for (const Entry& entry : entries_) widgets_.push_back(entry.placed);
}

void ScreenLayout::Visit(const SceneObject& object, const Canvas* canvas, Vector2 screenSize) {
  if (!object.ActiveSelf() || object.DestroyQueued()) return;
  for (const auto& component : object.Components()) {
    if (const auto* own = dynamic_cast<const Canvas*>(component.get())) {
      // A switched-off canvas hides everything under it.
      if (!own->Enabled()) return;
      canvas = own;
      break;
    }
  }
  const bool onScreen = !canvas || canvas->space == Canvas::Space::Screen;
  if (onScreen) {
    static const Canvas kDefaultCanvas;
    const Canvas& layout = canvas ? *canvas : kDefaultCanvas;
    const float scale = layout.ScaleFor(screenSize);
    for (const auto& component : object.Components()) {
      const auto* widget = dynamic_cast<const Widget*>(component.get());
      if (!widget || !widget->Enabled()) continue;
      entries_.push_back({{widget, widget->rect.Resolve(screenSize, scale), scale}, layout.sortOrder});
    }
  }
  for (const SceneObject* child : object.Children()) Visit(*child, canvas, screenSize);
}

ScreenLayout::Press ScreenLayout::PressAt(Vector2 point) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!it->rect.Contains(point)) continue;
    // Labels and pictures inside a button stand for it, as its children or beside it.
    Button* button = it->widget->Object().FindInAncestors<Button>();
    if (button) return {button->Pressable() ? button : nullptr, true};
    const auto* image = dynamic_cast<const Image*>(it->widget);
    if (image && image->color.a > 0.f) return {nullptr, true};
  }
  return {};
}

}  // namespace engine
