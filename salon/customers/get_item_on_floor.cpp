/*
 * Runs one pick-up loop per zone, moving animals from the car desk's pile to the player's carried
 * stack. Entry sets _isPlayerInTrigger and starts PickUpLoop; leaving only clears that flag, which
 * the loop reads at the top of its next pass. loopRunning_ is shared with the loop's frame, so it
 * stays valid even if the zone goes away first.
 */
#include "salon/customers/get_item_on_floor.h"

#include <exception>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/floor_pick_up.h"
#include "salon/events.h"
#include "salon/stack/carried_stack_of.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"

void GetItemOnFloor::AtCreation() {
  carDirtyLineController = engine::HandleTo(Object().FindInAncestors<CarDirtyLineController>());
}

void GetItemOnFloor::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isPlayerInTrigger = true;
  if (IItemList* stack = CarriedStackOf(other.Object(), "floor pick-up")) PlayerTakingAnimals(*stack);
  if (redEnterArea && UIManager::instance) redEnterArea->color = UIManager::instance->redFull;
}

void GetItemOnFloor::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isPlayerInTrigger = false;
  if (redEnterArea && UIManager::instance) redEnterArea->color = UIManager::instance->redHalf;
}

void GetItemOnFloor::PlayerTakingAnimals(IItemList& itemList) {
  if (*loopRunning_) return;
  RunTask(PickUpLoop(engine::HandleTo(this), engine::HandleTo(&itemList), loopRunning_));
}

engine::Task GetItemOnFloor::PickUpLoop(engine::Handle<GetItemOnFloor> zone, engine::Handle<IItemList> stack,
                                        std::shared_ptr<bool> running) {
  // Clears the flag on every way out, so that a later entry can start a new loop.
  const floor_pick_up::RunningMark mark(std::move(running));
  while (zone && stack && zone->_isPlayerInTrigger) {
    if (zone->carDirtyLineController->droppedPets.empty()) {
      co_await engine::WaitMilliseconds{floor_pick_up::kEmptyPollMilliseconds};
      continue;
    }
    // A full stack ends the loop rather than polling; the next entry starts another.
    if (floor_pick_up::NoRoom(*stack)) co_return;
    // The car zone waits first, then takes: its first animal comes 100 ms after the player entered.
    co_await engine::WaitMilliseconds{floor_pick_up::kTakeMilliseconds};
    if (!zone || !stack) co_return;
    CarDirtyLineController& desk = *zone->carDirtyLineController;
    // Pile and stack may both have changed during the wait. Going round again settles it: an empty
    // pile polls, a full stack ends the loop.
    if (desk.droppedPets.empty() || floor_pick_up::NoRoom(*stack)) continue;
    floor_pick_up::TakeNewestAnimal(desk.droppedPets, *desk._stackSystem, *stack);
    if (zone->getCleanAnimalEvent) zone->getCleanAnimalEvent->Raise();
    Events::MaterialStackedEvent.Raise();
  }
}
