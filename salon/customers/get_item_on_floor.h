#pragma once
// The car area's floor pick-up zone: while the player stands in it and has room, the newest
// animal on the car desk's floor pile jumps onto the player's back, one every 100 ms, the first
// 100 ms after the player entered.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/schedule/task.h"
#include "engine/ui/image.h"
#include "game_assets/void_event.h"
#include "salon/stack/i_item_list.h"

class CarDirtyLineController;

class GetItemOnFloor : public engine::Component {
 public:
  engine::Handle<CarDirtyLineController> carDirtyLineController;
  bool _isPlayerInTrigger = false;
  engine::Handle<engine::Image> redEnterArea;
  EventScripts::GameAssets::GameEvents::VoidEvent* getCleanAnimalEvent = nullptr;

 protected:
  void AtCreation() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  // Starts the pick-up loop, unless this zone's loop still runs: a player who steps out and back in
  // within one wait keeps the loop it had, at the same pace.
  void PlayerTakingAnimals(IItemList& itemList);
  [[nodiscard]] bool LoopRunning() const { return *loopRunning_; }

 private:
  static engine::Task PickUpLoop(engine::Handle<GetItemOnFloor> zone, engine::Handle<IItemList> stack,
                                 std::shared_ptr<bool> running);

  std::shared_ptr<bool> loopRunning_ = std::make_shared<bool>(false);
};
