#pragma once
// The carried stack as the loading and unloading zones see it. Zones change the lists themselves,
// then raise Events::MaterialStackedEvent.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class IItemList {
 public:
  virtual ~IItemList() = default;

  // The carried items, bottom first: the list itself.
  virtual std::vector<engine::Handle<engine::SceneObject>>& StackedMaterialList() = 0;
  // The back slots, bottom first: the list itself.
  virtual std::vector<engine::Handle<engine::Transform>>& StackTransforms() = 0;
  // Re-seats every carried item on its slot.
  virtual void StackPositionHandler() = 0;
  // True when the stack is full.
  [[nodiscard]] virtual bool CheckMaxCarryCount() const = 0;
};
