#pragma once
// A grooming desk's output zone: it owns the output pile of finished animals, and while the player
// stands in it the newest one jumps onto the player's back every 250 ms, as long as there is room.
// The pile's count is saved and rebuilt, with the progression and look of the desk's kind, 0.5 s
// after start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "game_assets/void_event.h"
#include "salon/save_progression.h"
#include "salon/stack/i_item_list.h"

class MachineController;

class GetMaterialFromMachine : public engine::Component {
 public:
  // Finished animals, oldest first.
  std::vector<engine::Handle<engine::SceneObject>> singleMaterial;
  bool _isInTrigger = false;
  engine::Handle<MachineController> _machineController;
  static constexpr float ProgressTime = 0.2f;
  EventScripts::GameAssets::GameEvents::VoidEvent* getTheCutted = nullptr;
  engine::Handle<engine::SpriteRenderer> bluEnterArea;
  SaveProgression _saveProgression = SaveProgression::haircutDesk;
  engine::Vector3 outRotation{0.f};
  std::string _saveName;

  static constexpr const char* kSavePrefix = "getMachineSave";
  static constexpr int kPickUpMilliseconds = 250;
  static constexpr float kRebuildDelaySeconds = 0.5f;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  // Writes the output pile's count.
  void SaveGetMaterial();
  // Starts the pick-up loop, unless this zone's loop still runs: a player who steps out and back in
  // within one wait keeps the loop it had, at the same pace.
  void PlayerGettingStackMaterials(IItemList& stackController);
  // Rebuilds the output pile saved by the last game with new animals finished as this desk finishes them.
  void SaveProgressionFunctions();

 private:
  static engine::Task PickUpLoop(engine::Handle<GetMaterialFromMachine> zone, engine::Handle<IItemList> stack,
                                 std::shared_ptr<bool> running);
  engine::Routine RebuildAfterStart();
  void GiveNewest(IItemList& stack);

  int savedCount_ = 0;
  std::shared_ptr<bool> loopRunning_ = std::make_shared<bool>(false);
};
