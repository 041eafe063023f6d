/*
 * Turns the world's widgets into one list of placed rectangles in drawing order, then answers
 * presses by walking that list backwards. Lay gathers, filters, resolves and sorts into entries_,
 * then copies the result to widgets_, which Widgets and PressAt read. Both therefore answer for
 * the last Lay, and the widgets it points to must still be alive.
 */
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
  drawn_.GatherWidgets(world);
  for (const DrawnComponents::Item& item : drawn_.Items()) {
    // The nearest canvas lays the widget out; a switched-off canvas hides everything under it.
    const Canvas* canvas = nullptr;
    bool hidden = false;
    // The walk goes on past the nearest canvas, because a disabled canvas further up hides the
    // widget too.
    for (const SceneObject* o = item.object; o && !hidden; o = o->Parent()) {
      const Canvas* own = drawn_.FirstCanvasOn(*o);
      if (!own) continue;
      if (!canvas) canvas = own;
      hidden = !own->Enabled();
    }
    if (hidden || (canvas && canvas->space != Canvas::Space::Screen)) continue;
    static const Canvas kDefaultCanvas;
    const Canvas& layout = canvas ? *canvas : kDefaultCanvas;
    const float scale = layout.ScaleFor(screenSize);
    const auto* widget = static_cast<const Widget*>(item.component);
    entries_.push_back({{widget, widget->rect.Resolve(screenSize, scale), scale}, layout.sortOrder});
  }
  // Equal sort orders must keep the gathered order: 1, 0, 1 becomes 0 and then the two 1s as they
  // were gathered.
  StableSortIn(entries_, entryBuffer_, [](const Entry& a, const Entry& b) { return a.sortOrder < b.sortOrder; });
  widgets_.clear();
  for (const Entry& entry : entries_) widgets_.push_back(entry.placed);
}

ScreenLayout::Press ScreenLayout::PressAt(Vector2 point) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!it->rect.Contains(point)) continue;
    // Labels and pictures inside a button stand for it, as its children or beside it.
    Button* button = it->widget->Object().FindInAncestors<Button>();
    if (button) return {button->Pressable() ? button : nullptr, true};
    const auto* image = dynamic_cast<const Image*>(it->widget);
    // A fully transparent image lets the search go on to what lies below it.
    if (image && image->color.a > 0.f) return {nullptr, true};
  }
  return {};
}

}  // namespace engine
