/*
 * Keeps the links of the scene tree and tells the World when an object's activity flag changes or
 * a component is attached. Links between objects are raw pointers, while each object owns its
 * components. SetParent changes the object links and the matching transform link together, since
 * world placement is read through the transform's own parent pointer.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this, world.transformChanges_) {}

// The token is shared, so a holder of a copy can still read the cleared flag after the object's
// memory is gone.
SceneObject::~SceneObject() { life_->alive = false; }

bool SceneObject::ActiveWithParents() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActiveSelf(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshLiveness(*this);
}

SceneObject& SceneObject::Child(size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("'" + name_ + "' has no child " + std::to_string(index));
  }
  return *children_[index];
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  // IsInside counts the object itself, so making it its own parent throws too. A cycle would leave
  // the walks up parent_ without an end.
  if (parent && parent->IsInside(*this)) {
    throw std::invalid_argument("'" + name_ + "' cannot become a child of its own descendant");
  }
  // Read before the links change, because these values derive through the old parent.
  const Vector3 position = transform_.Position();
  const Quaternion rotation = transform_.Rotation();
  const Vector3 scale = transform_.LossyScale();
  const bool wasActive = ActiveWithParents();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  transform_.parent_ = parent ? &parent->transform_ : nullptr;
  if (parent_) parent_->children_.push_back(this);
  // Its world placement now derives through other parents.
  transform_.Touch();

  if (keepWorldPlacement) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vector3 parentScale = parent_ ? parent_->transform_.LossyScale() : kOne3;
    // A world scale of 2 under a parent scale of 4 becomes 0.5; where the parent's is 0, the world
    // value is kept as the local one.
    auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
    transform_.SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                              div(scale.z, parentScale.z)});
  }
  if (wasActive != ActiveWithParents()) world_->RefreshLiveness(*this);
}

size_t SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<size_t>(it - parent_->children_.begin());
}

SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
  const SceneObject* at = this;
  while (!nameOrPath.empty()) {
    size_t slash = nameOrPath.find('/');
    std::string_view step = nameOrPath.substr(0, slash);
    const SceneObject* next = nullptr;
    // The first child with a matching name wins and the search never backs up: for "a/b", a second
    // "a" is not tried when the first lacks "b".
    for (const SceneObject* child : at->children_) {
      if (child->name_ == step) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(ref);
}

}  // namespace engine
