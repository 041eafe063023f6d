/*
 * Moves animals from the person area's floor pile to the player's carried stack, the first one
 * without a wait if the pile has any and there is room. Entry sets _isPlayerInTrigger and starts
 * PickUpLoop; each pass checks pile and room, takes an animal, raises the events and then waits.
 */
#include "salon/customers/get_item_on_floor_first_area.h"

#include <exception>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/customers/floor_pick_up.h"
#include "salon/events.h"
#include "salon/stack/carried_stack_of.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"

void GetItemOnFloorFirstArea::AtCreation() {
  // Holds the DirtyLineController above this zone, whatever the field's name says.
  carDirtyLineController = engine::HandleTo(Object().FindInAncestors<DirtyLineController>());
}

void GetItemOnFloorFirstArea::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isPlayerInTrigger = true;
  if (IItemList* stack = CarriedStackOf(other.Object(), "floor pick-up")) PlayerTakingAnimals(*stack);
  if (redEnterArea && UIManager::instance) redEnterArea->color = UIManager::instance->redFull;
}

void GetItemOnFloorFirstArea::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isPlayerInTrigger = false;
  if (redEnterArea && UIManager::instance) redEnterArea->color = UIManager::instance->redHalf;
}

void GetItemOnFloorFirstArea::PlayerTakingAnimals(IItemList& itemList) {
  if (*loopRunning_) return;
  RunTask(PickUpLoop(engine::HandleTo(this), engine::HandleTo(&itemList), loopRunning_));
}

engine::Task GetItemOnFloorFirstArea::PickUpLoop(engine::Handle<GetItemOnFloorFirstArea> zone,
                                                 engine::Handle<IItemList> stack, std::shared_ptr<bool> running) {
  const floor_pick_up::RunningMark mark(std::move(running));
  while (zone && stack && zone->_isPlayerInTrigger) {
    // Fetched again on each pass, after the loop condition has checked zone, so no reference from
    // before a wait is used after it.
    DirtyLineController& desk = *zone->carDirtyLineController;
    if (desk.droppedPets.empty()) {
      co_await engine::WaitMilliseconds{floor_pick_up::kEmptyPollMilliseconds};
      continue;
    }
    if (floor_pick_up::NoRoom(*stack)) co_return;
    floor_pick_up::TakeNewestAnimal(desk.droppedPets, *desk._stackSystem, *stack);
    Events::MaterialStackedEvent.Raise();
    if (zone->playerGetAnimal) zone->playerGetAnimal->Raise();
    // Waiting last lets the loop condition recheck zone, stack and the player before anything is
    // touched.
    co_await engine::WaitMilliseconds{floor_pick_up::kTakeMilliseconds};
  }
}
