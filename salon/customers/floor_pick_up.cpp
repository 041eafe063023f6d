/*
 * Moves one animal from the end of a floor pile to the end of the carried list; callers ask NoRoom
 * first, since the taking itself checks neither the pile nor the slots.
 */
#include "salon/customers/floor_pick_up.h"

#include "engine/core/vector.h"
#include "engine/tween/tweens.h"

namespace floor_pick_up {

namespace {
constexpr float kJumpPower = 1.5f;
constexpr float kJumpSeconds = 0.35f;
constexpr float kRotateSeconds = 0.35f;
}  // namespace

bool NoRoom(IItemList& stack) {
  return stack.CheckMaxCarryCount() || stack.StackedMaterialList().size() >= stack.StackTransforms().size();
}

void TakeNewestAnimal(std::vector<engine::Handle<engine::SceneObject>>& droppedPets, StackSystem& grid,
                      IItemList& stack) {
  engine::Handle<engine::SceneObject> animal = droppedPets.back();
  droppedPets.pop_back();
  // After the pop the size is the index of the animal taken: from a pile of four, 3.
  grid.SetTheStackPositonBack(static_cast<int>(droppedPets.size()));
  auto& carried = stack.StackedMaterialList();
  // The count before the push is the first free slot's index.
  engine::Transform& slot = *stack.StackTransforms()[carried.size()];
  animal->SetParent(&slot.Object(), true);
  engine::TweenLocalJump(animal->GetTransform(), engine::kZero3, kJumpPower, 1, kJumpSeconds);
  engine::TweenLocalRotate(animal->GetTransform(), engine::kZero3, kRotateSeconds);
  carried.push_back(animal);
}

}  // namespace floor_pick_up
