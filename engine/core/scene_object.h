#pragma once
// A scene object: a name, a tag, its own active flag, an ordered list of children, a transform and
// components. Objects are made and destroyed only through the World.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& GetWorld() const { return *world_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool HasTag(std::string_view tag) const { return tag_ == tag; }

  [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
  [[nodiscard]] bool ActiveWithParents() const;
  void SetActiveSelf(bool active);

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const;
  // Re-parents to `parent` (null: the scene root), keeping the world placement unless asked not to.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  [[nodiscard]] size_t SiblingIndex() const;
  // A direct child by name, or a path of names separated by '/'. Null when absent.
  SceneObject* FindChild(std::string_view nameOrPath) const;
  [[nodiscard]] bool IsInside(const SceneObject& ancestor) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // Look-ups by class or interface: on this object; on it or its descendants (itself first, then
  // depth first in child order); on it or its ancestors.
  template <class T>
  T* Find() const;
  template <class T>
  T* FindInDescendants(bool includeInactive = false) const;
  template <class T>
  T* FindInAncestors() const;
  template <class T>
  std::vector<T*> FindAll() const;
  template <class T>
  std::vector<T*> FindAllInDescendants(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  [[nodiscard]] const Life& LifeOf() const { return life_; }
  Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this, life_); }

  [[nodiscard]] bool SurvivesSceneLoads() const { return survivesLoads_; }
  [[nodiscard]] bool DestroyQueued() const { return destroyQueued_; }

 private:
  friend class World;
  friend class ComponentRegistry;
  void AttachComponent(std::unique_ptr<Component> component);

  World* world_;
  // Its place in the world's order of creation, which look-ups by kind keep.
  uint64_t order_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool born_ = false;
  bool survivesLoads_ = false;
  bool destroyQueued_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  Life life_ = std::make_shared<LifeToken>();
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->frameHooks_ = Component::FrameHooksOf<T>();
  T& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

template <class T>
T* SceneObject::Find() const {
  for (const auto& c : components_) {
    if (auto* found = dynamic_cast<T*>(c.get())) return found;
  }
  return nullptr;
}

template <class T>
T* SceneObject::FindInDescendants(bool includeInactive) const {
  if (!includeInactive && !ActiveWithParents()) return nullptr;
  if (T* own = Find<T>()) return own;
  for (SceneObject* child : children_) {
    if (T* found = child->FindInDescendants<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* SceneObject::FindInAncestors() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* found = o->Find<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindAll() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
  }
  return out;
}

template <class T>
std::vector<T*> SceneObject::FindAllInDescendants(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveWithParents()) return out;
  for (T* own : FindAll<T>()) out.push_back(own);
  for (SceneObject* child : children_) {
    for (T* found : child->FindAllInDescendants<T>(includeInactive)) out.push_back(found);
  }
  return out;
}

// A handle to a component, scene object, transform or an interface implemented by a component.
template <class T>
Handle<T> HandleTo(T* target) {
  if (!target) return {};
  if constexpr (std::is_base_of_v<Component, T>) {
    return Handle<T>(target, target->LifeOf());
  } else if constexpr (std::is_base_of_v<SceneObject, T>) {
    return Handle<T>(target, target->LifeOf());
  } else if constexpr (std::is_same_v<Transform, std::remove_const_t<T>>) {
    return Handle<T>(target, target->Object().LifeOf());
  } else {
    auto* component = dynamic_cast<Component*>(target);
    return component ? Handle<T>(target, component->LifeOf()) : Handle<T>();
  }
}

}  // namespace engine
