#include "engine/ui/widget.h"

#include "engine/core/scene_object.h"

namespace engine {

Canvas* Widget::FindCanvas() const {
  return Object().FindInAncestors<Canvas>();
}

}  // namespace engine
