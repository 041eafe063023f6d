/*
 * Keeps one sorted entry list per looked-up kind. MakeKind fills a list by walking the world's
 * objects, Attached then inserts newcomers into the lists that exist, and Forget and DropDestroyed
 * erase entries, which hold raw pointers and so must go before their components are freed.
 */
#include "engine/core/component_registry.h"

#include <algorithm>
#include <tuple>

#include "engine/core/scene_object.h"

namespace engine {

size_t ComponentRegistry::NextKindId() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

size_t ComponentRegistry::KindCount() const {
  return static_cast<size_t>(std::count_if(kinds_.begin(), kinds_.end(), [](const auto& k) { return k != nullptr; }));
}

ComponentRegistry::Kind& ComponentRegistry::MakeKind(size_t id, Cast cast, const Objects& objects) {
  // An id of 5 in an empty registry makes six slots, five of them left null. Growing moves only
  // the pointers, so each Kind already made stays at its address.
  if (kinds_.size() <= id) kinds_.resize(id + 1);
  kinds_[id] = std::make_unique<Kind>(Kind{cast, {}});
  Kind& kind = *kinds_[id];
  for (const auto& object : objects) {
    if (!object->LifeOf()->alive) continue;
    for (const auto& component : object->Components()) {
      if (void* asKind = cast(*component)) Insert(kind, *component, asKind);
    }
  }
  return kind;
}

void ComponentRegistry::Insert(Kind& kind, Component& component, void* asKind) {
  const Entry entry{component.Object().order_, component.order_, &component, asKind};
  // A component added late to an older object lands inside the list, not at its end: orders (2, 9)
  // go between (2, 4) and (3, 5).
  auto later = std::upper_bound(kind.entries.begin(), kind.entries.end(), entry, [](const Entry& a, const Entry& b) {
    return std::tie(a.objectOrder, a.componentOrder) < std::tie(b.objectOrder, b.componentOrder);
  });
  kind.entries.insert(later, entry);
}

void ComponentRegistry::Attached(Component& component) {
  for (const auto& kind : kinds_) {
    if (!kind) continue;
    if (void* asKind = kind->cast(component)) Insert(*kind, component, asKind);
  }
}

void ComponentRegistry::Forget(const Component& component) {
  for (const auto& kind : kinds_) {
    if (kind) std::erase_if(kind->entries, [&](const Entry& e) { return e.component == &component; });
  }
}

void ComponentRegistry::DropDestroyed() {
  for (const auto& kind : kinds_) {
    if (kind) std::erase_if(kind->entries, [](const Entry& e) { return !e.component->LifeOf()->alive; });
  }
}

}  // namespace engine
