/*
 * Folds the world into one 64-bit value by passing a single running hash through a few global
 * numbers and then, depth first, through each root object and its children. Every step depends on
 * the bytes before it, so reordering, adding or dropping a field changes all results.
 */
#include "app/state_hash.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "salon/level/ui_manager.h"

namespace salon_app {

namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      // XOR comes before the multiply, as FNV-1a requires; the unsigned product wraps modulo 2^64.
      value_ ^= bytes[i];
      value_ *= 1099511628211ull;
    }
  }
  void Text(std::string_view text) {
    // The length goes first to mark where a text ends: name "ab" with tag "c" would otherwise feed
    // the same bytes as "a" with "bc".
    Number(text.size());
    Bytes(text.data(), text.size());
  }
  template <class T>
  void Number(T number) {
    // Takes the raw bytes, so T's width counts and a type with padding would add indeterminate
    // ones.
    Bytes(&number, sizeof number);
  }
  // Exact bits: -0 and 0, or two NaNs, differ as the state does.
  void Floats(const float* values, size_t count) { Bytes(values, count * sizeof(float)); }
  [[nodiscard]] uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

void HashObject(Fnv1a& hash, const engine::SceneObject& object) {
  hash.Text(object.Name());
  hash.Text(object.Tag());
  hash.Number(object.ActiveSelf());
  hash.Number(object.Components().size());
  const engine::Transform& t = object.GetTransform();
  const float placement[] = {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z,
                             t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z,
                             t.LocalRotation().w, t.LocalScale().x,    t.LocalScale().y,
                             t.LocalScale().z};
  hash.Floats(placement, std::size(placement));
  // Without the count, a child and a following sibling would feed the same bytes.
  hash.Number(object.ChildCount());
  for (const engine::SceneObject* child : object.Children()) HashObject(hash, *child);
}

}  // namespace

uint64_t StateHash(const engine::World& world) {
  Fnv1a hash;
  hash.Number(world.GetClock().FrameCount());
  hash.Number(world.ActiveSceneIndex());
  // -1 fills the score's place while no UIManager exists.
  hash.Number(UIManager::instance ? UIManager::instance->Score() : -1);
  std::vector<engine::SceneObject*> roots;
  world.Roots(roots);
  for (const engine::SceneObject* root : roots) HashObject(hash, *root);
  return hash.Value();
}

}  // namespace salon_app
