#pragma once
// The stack of animals on the player character's back: its items and slots, its capacity, and its
// reaction to every change (a short vibration, the full-stack badge, the carrying animation, the
// cages of the carried animals and the progression-2 effect).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "salon/stack/i_item_list.h"

class PlayerStackController : public engine::Component, public IItemList {
 public:
  // Item i sits in back slot i, item 0 at the bottom.
  std::vector<engine::Handle<engine::SceneObject>> stackedMaterials;
  std::vector<engine::Handle<engine::Transform>> stackTransform;
  int maxStackCountBase = 20;
  // maxStackCountBase plus the bought extra slots; 0 until start, so the stack counts as full.
  int maxStackCount = 0;
  engine::Handle<engine::Animator> anim;
  // Shown while a carried animal has progression 2.
  engine::Handle<engine::SceneObject> vfxAnim;

 protected:
  void AtCreation() override;
  void WhenEnabled() override;
  void AtStart() override;
  void WhenDisabled() override;

 public:
  std::vector<engine::Handle<engine::SceneObject>>& StackedMaterialList() override { return stackedMaterials; }
  std::vector<engine::Handle<engine::Transform>>& StackTransforms() override { return stackTransform; }
  void StackPositionHandler() override;
  [[nodiscard]] bool CheckMaxCarryCount() const override;
  // The character upgrades call this after a capacity purchase.
  void MaxStackCountUpdated();

 private:
  void CheckMax();
  void AnimationController();
};
