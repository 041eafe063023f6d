/*
 * Moves packages from the pile to the player's back. Entering the zone sets isInTrigger and starts
 * a routine that takes one package per round; leaving clears the flag, which the routine reads at
 * its next round. The pile list is shared with ItemProducer, which appends landed packages, so a
 * waiting routine also sees those that arrive meanwhile.
 */
#include "salon/scene/material_collect_point.h"

#include <stdexcept>

#include "engine/core/vector.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/customers/floor_pick_up.h"
#include "salon/events.h"
#include "salon/scene/item_producer.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kRotateSeconds = 0.3f;
constexpr float kJumpPower = 0.5f;
constexpr float kJumpSeconds = 0.2f;
}  // namespace

void MaterialCollectPoint::AtStart() { truckController = engine::HandleTo(Object().Find<ItemProducer>()); }

void MaterialCollectPoint::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  isInTrigger = true;
  StartRoutine(PlayerGettingStackMaterials(engine::HandleTo(other.Object().Find<PlayerStackController>())));
}

void MaterialCollectPoint::OnTriggerLeave(engine::Collider& other) {
  // The routine is not stopped here: it ends itself when its wait is over and it finds the flag
  // cleared.
  if (other.Object().HasTag(TagManager::PLAYER_TAG)) isInTrigger = false;
}

engine::Routine MaterialCollectPoint::PlayerGettingStackMaterials(
    engine::Handle<PlayerStackController> stackController) {
  if (!stackController) throw std::invalid_argument("the player at the collect point carries no stack");
  // Every entry runs its own loop: one that outlives a quick exit and re-entry takes packages too.
  while (!singleMaterial.empty() && isInTrigger && stackController && !floor_pick_up::NoRoom(*stackController)) {
    engine::Handle<engine::SceneObject> package = singleMaterial.back();
    singleMaterial.pop_back();
    // The count is passed after the removal: 5 packages become 4, which is also the zero-based
    // index of the one just taken.
    truckController->_stackSystem->SetTheStackPositonBack(static_cast<int>(singleMaterial.size()));
    if (package) {
      // The number carried before the push picks the slot: with 3 on the back, index 3 is the
      // fourth slot, the first free one. Pushing first would skip a slot.
      auto& carried = stackController->stackedMaterials;
      package->SetParent(&stackController->stackTransform[carried.size()]->Object(), true);
      carried.push_back(package);
      Events::MaterialStackedEvent.Raise();
      // Both tweens run in the slot's local space, so zero is the slot itself and the package
      // follows a walking player.
      engine::TweenLocalRotate(package->GetTransform(), engine::kZero3, kRotateSeconds);
      engine::TweenLocalJump(package->GetTransform(), engine::kZero3, kJumpPower, 1, kJumpSeconds);
    }
    // Waiting after the pick-up lets the first package go without this delay; a dead handle costs
    // a round as well.
    co_await engine::WaitSeconds{timeToStack};
  }
}
