#pragma once
// The world's index of components by kind (a class or an interface a component implements), so that
// look-ups made every frame read the components of that kind instead of walking every object with a
// cast. A kind's list is made at its first look-up, by one walk of the world, and from then on kept as
// components are attached and destroyed.
//
// A list holds every attached component of its kind, created yet or not, in the world's order: objects
// in creation order, then each object's components in the order they were added. Whether an object is
// active is read at the look-up: it changes with every parent's flag, which an index would otherwise
// have to follow down whole hierarchies.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class ComponentRegistry {
 public:
  struct Entry {
    uint64_t objectOrder;
    uint64_t componentOrder;
    Component* component;
    // The component seen as the kind: an interface may sit at another address inside it.
    void* asKind;
  };
  using Objects = std::vector<std::unique_ptr<SceneObject>>;

  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // The components of kind T; the first call for a kind walks `objects` (the world's) once.
  template <class T>
  const std::vector<Entry>& Of(const Objects& objects);

  // A component just added to its object (which holds its place in the world's order).
  void Attached(Component& component);
  // A component about to be freed on its own, its object living on.
  void Forget(const Component& component);
  // Drops the components whose life has ended (destroyed with their objects, still in memory).
  void DropDestroyed();
  void Clear() { kinds_.clear(); }

  [[nodiscard]] size_t KindCount() const;

 private:
  using Cast = void* (*)(Component&);
  struct Kind {
    Cast cast;
    std::vector<Entry> entries;
  };

  static size_t NextKindId();
  template <class T>
  static size_t KindId() {
    static const size_t id = NextKindId();
    return id;
  }
  template <class T>
  static void* CastTo(Component& component) {
    return dynamic_cast<T*>(&component);
  }
  Kind& MakeKind(size_t id, Cast cast, const Objects& objects);
  static void Insert(Kind& kind, Component& component, void* asKind);

  // By kind id; ids are shared by every world of the program, so most worlds leave some slots empty.
  std::vector<std::unique_ptr<Kind>> kinds_;
};

template <class T>
const std::vector<ComponentRegistry::Entry>& ComponentRegistry::Of(const Objects& objects) {
  const size_t id = KindId<T>();
  if (id < kinds_.size() && kinds_[id]) return kinds_[id]->entries;
  return MakeKind(id, &CastTo<T>, objects).entries;
}

}  // namespace engine
