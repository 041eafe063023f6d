/*
 * Builds a flat, hierarchy-ordered list of the enabled components on active objects, starting from
 * the world's look-ups by kind instead of walking the tree. Order empties the list and prepares
 * the root and canvas tables, Collect passes each enabled component to Place, which records its
 * path of sibling indices, and Sort orders the items by those paths. Order has to run first, since
 * Place and the canvas look-ups search its tables. Items hold raw pointers, so a list must not be
 * used once its components are freed.
 */
#include "engine/gl/drawn_components.h"

#include <algorithm>
#include <iterator>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace engine {

template <class T>
void DrawnComponents::Collect(World& world, std::vector<T*>& found, Kind kind) {
  // Inactive ones too: whether an object shows is decided below, with the parents it walks anyway.
  world.FindEvery(found, true);
  for (const T* component : found) {
    if (component->Enabled()) Place(*component, kind);
  }
}

void DrawnComponents::Gather(World& world) {
  Order(world);
  Collect(world, meshes_, Kind::Mesh);
  Collect(world, skinned_, Kind::SkinnedMesh);
  Collect(world, sprites_, Kind::Sprite);
  Collect(world, particles_, Kind::Particles);
  Collect(world, lines_, Kind::Line);
  Collect(world, widgets_, Kind::Widget);
  // Sorting also brings the entries of one component together, lowest kind first; the removal
  // below compares neighbours only and relies on that.
  Sort();
  // A component of two kinds is drawn once, as the first.
  items_.erase(std::unique(items_.begin(), items_.end(),
                           [](const Item& a, const Item& b) { return a.component == b.component; }),
               items_.end());
}

void DrawnComponents::GatherWidgets(World& world) {
  Order(world);
  Collect(world, widgets_, Kind::Widget);
  Sort();
}

void DrawnComponents::Sort() {
  // An object's path is a prefix of its children's, so it sorts before them, its components first.
  std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    // Paths compare number by number: {0, 2} comes before its child {0, 2, 1}, and both before {0,
    // 3}.
    if (a.object != b.object) {
      const uint32_t* pa = places_.data() + a.placeBegin;
      const uint32_t* pb = places_.data() + b.placeBegin;
      return std::lexicographical_compare(pa, pa + a.placeCount, pb, pb + b.placeCount);
    }
    if (a.componentIndex != b.componentIndex) return a.componentIndex < b.componentIndex;
    return a.kind < b.kind;
  });
}

void DrawnComponents::Order(World& world) {
  items_.clear();
  places_.clear();
  world.Roots(rootList_);
  roots_.clear();
  for (size_t i = 0; i < rootList_.size(); ++i) roots_.push_back({rootList_[i], static_cast<uint32_t>(i)});
  // Sorted by address for Place's binary search; the index still holds the root's place in
  // creation order.
  std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) { return a.object < b.object; });
  world.FindEvery(canvases_, true);
  canvasByObject_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    canvasByObject_.push_back({&canvases_[i]->Object(), static_cast<uint32_t>(i), canvases_[i]});
  }
  // Canvases on one object stay in look-up order, which lets the two searches below pick the first
  // or the last of them.
  std::sort(canvasByObject_.begin(), canvasByObject_.end(), [](const OwnCanvas& a, const OwnCanvas& b) {
    return a.object != b.object ? a.object < b.object : a.order < b.order;
  });
}

const Canvas* DrawnComponents::FirstCanvasOn(const SceneObject& object) const {
  const auto at = std::lower_bound(canvasByObject_.begin(), canvasByObject_.end(), &object,
                                   [](const OwnCanvas& c, const SceneObject* o) { return c.object < o; });
  return at != canvasByObject_.end() && at->object == &object ? at->canvas : nullptr;
}

const Canvas* DrawnComponents::LastCanvasOn(const SceneObject& object) const {
  const auto at = std::upper_bound(canvasByObject_.begin(), canvasByObject_.end(), &object,
                                   [](const SceneObject* o, const OwnCanvas& c) { return o < c.object; });
  // The search lands one past the object's last canvas, so a result at the beginning, as with an
  // empty table, means there is none.
  return at != canvasByObject_.begin() && std::prev(at)->object == &object ? std::prev(at)->canvas : nullptr;
}

void DrawnComponents::Place(const Component& component, Kind kind) {
  chain_.clear();
  for (const SceneObject* o = &component.Object(); o; o = o->Parent()) {
    // Leaving here, before anything is appended, keeps hidden objects from adding to the paths or
    // items.
    if (!o->ActiveSelf() || o->DestroyQueued()) return;
    chain_.push_back(o);
  }
  const SceneObject* root = chain_.back();
  const auto found = std::lower_bound(roots_.begin(), roots_.end(), root,
                                      [](const Root& r, const SceneObject* o) { return r.object < o; });
  // Not among the live roots: a walk from the roots would not reach it.
  if (found == roots_.end() || found->object != root) return;
  const auto begin = static_cast<uint32_t>(places_.size());
  places_.push_back(found->index);
  // The chain runs from object to root, so it is read backwards: a third child of the second root
  // gets {1, 2}.
  for (size_t i = chain_.size() - 1; i > 0; --i) {
    const auto& siblings = chain_[i]->Children();
    const auto at = std::find(siblings.begin(), siblings.end(), chain_[i - 1]);
    places_.push_back(static_cast<uint32_t>(at - siblings.begin()));
  }
  const auto& components = component.Object().Components();
  const auto own = std::find_if(components.begin(), components.end(),
                                [&](const auto& c) { return c.get() == &component; });
  // The path is kept as an offset because later appends may move the storage.
  items_.push_back({&component, &component.Object(), kind, begin, static_cast<uint32_t>(places_.size() - begin),
                    static_cast<uint32_t>(own - components.begin())});
}

}  // namespace engine
