#pragma once
// The components a frame draws, read from the world's index of components by kind instead of casting
// every component of every object, and put back in the order a walk of the hierarchy would meet them:
// roots in creation order, an object before its children, children in order, and an object's
// components in the order they were added. Later ones cover earlier ones, so the order is part of the
// picture. A component counts while it is enabled and its object and every parent are active and not
// queued for destruction.
//
// The buffers are kept from frame to frame: a scene of steady size allocates nothing here.
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Component;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class SceneObject;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Widget;
class World;

class DrawnComponents {
 public:
  // In the order a component of two kinds at once is taken as the first of them.
  enum class Kind : uint8_t { Mesh, SkinnedMesh, Sprite, Particles, Line, Widget };
  struct Item {
    const Component* component;
    const SceneObject* object;
    Kind kind;
    // Where its object's place in the hierarchy (its index among its siblings, from the root's among
    // the roots down) sits in `places_`.
    uint32_t placeBegin;
    uint32_t placeCount;
    // Its index among its object's components.
    uint32_t componentIndex;
  };

  // Everything the world's view draws.
  void Gather(World& world);
  // The widgets alone, for the screen.
  void GatherWidgets(World& world);

  [[nodiscard]] const std::vector<Item>& Items() const { return items_; }
  // The object's own canvases, as of the last gathering: the first and the last added. Null when none.
  [[nodiscard]] const Canvas* FirstCanvasOn(const SceneObject& object) const;
  [[nodiscard]] const Canvas* LastCanvasOn(const SceneObject& object) const;

 private:
  template <class T>
  void Collect(World& world, std::vector<T*>& found, Kind kind);
  void Order(World& world);
  void Sort();
  // Appends the item if its object shows, with its place in the hierarchy.
  void Place(const Component& component, Kind kind);

  std::vector<MeshRenderer*> meshes_;
  std::vector<SkinnedMeshRenderer*> skinned_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<ParticleEffect*> particles_;
  std::vector<LineRenderer*> lines_;
  std::vector<Widget*> widgets_;

  struct Root {
    const SceneObject* object;
    uint32_t index;
  };
  std::vector<Canvas*> canvases_;
  struct OwnCanvas {
    const SceneObject* object;
    uint32_t order;
    const Canvas* canvas;
  };
  // By object's address, then in the order they were added.
  std::vector<OwnCanvas> canvasByObject_;
  std::vector<SceneObject*> rootList_;
  // By address, for the root's index among the roots.
  std::vector<Root> roots_;
  std::vector<const SceneObject*> chain_;
  std::vector<uint32_t> places_;
  std::vector<Item> items_;
};

}  // namespace engine
