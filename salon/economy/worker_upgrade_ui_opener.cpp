/*
 * Toggles the upgrade button as the player enters and leaves the trigger. The worker is checked
 * only on entry, so one who becomes active during the visit brings up no button until the next
 * entry.
 */
#include "salon/economy/worker_upgrade_ui_opener.h"

#include "engine/physics/collider.h"
#include "salon/stack/i_item_list.h"
#include "salon/tag_manager.h"

void WorkerUpgradeUIopener::AtCreation() {
  if (upgradeBtn) upgradeBtn->SetActiveSelf(false);
}

void WorkerUpgradeUIopener::OnTriggerEntry(engine::Collider& other) {
  if (!worker || !worker->ActiveWithParents() || !IsCarryingPlayer(other.Object())) return;
  if (upgradeBtn) upgradeBtn->SetActiveSelf(true);
}

void WorkerUpgradeUIopener::OnTriggerLeave(engine::Collider& other) {
  // Whether the worker is still there or not: the button never outlasts the player's visit.
  if (!IsCarryingPlayer(other.Object())) return;
  if (upgradeBtn) upgradeBtn->SetActiveSelf(false);
}

bool WorkerUpgradeUIopener::IsCarryingPlayer(const engine::SceneObject& entrant) {
  // The tag alone is not enough: the entrant must also yield an IItemList.
  return entrant.HasTag(TagManager::PLAYER_TAG) && entrant.Find<IItemList>() != nullptr;
}
