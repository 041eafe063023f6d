#pragma once
// A grooming desk's input zone: while the player stands in it, every carried animal whose grooming
// progression is the desk's level jumps onto the input pile, top of the stack first, 0.12 s apart.
// The pile's count is saved at each drop and rebuilt, with the look of the desk's kind, 0.5 s after
// start.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/vector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/schedule/routine.h"
#include "game_assets/void_event.h"
#include "salon/save_progression.h"
#include "salon/stack/i_item_list.h"
#include "salon/stack/stack_system.h"

class MachineController;

class AddMaterialToMachine : public engine::Component {
 public:
  // The input pile's grid, on this zone's object.
  engine::Handle<StackSystem> _stackSystem;
  engine::Handle<MachineController> _machineController;
  bool isInTrigger = false;
  // No drop while the input pile holds this many; a desk upgrade panel raises it.
  int maxConvertedMaterial = 8;
  engine::RoutineHandle DropMaterialCorotine;
  // The grooming progression this desk accepts.
  int level = 0;
  engine::Vector3 outRotation{0.f};
  engine::Handle<engine::SpriteRenderer> redEnterArea;
  EventScripts::GameAssets::GameEvents::VoidEvent* addAnimalToTable = nullptr;
  std::string _saveName;
  SaveProgression _saveProgression = SaveProgression::haircutDesk;

  static constexpr const char* kSavePrefix = "addMachineSave";
  static constexpr float kRebuildDelaySeconds = 0.5f;
  static constexpr float kTweenSeconds = 0.1f;
  // The tween time and a little more, so each animal has landed before the next one leaves.
  static constexpr float kDropSeconds = kTweenSeconds + 0.02f;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 public:
  // Writes the input pile's count; the machines call it as they move animals off the pile.
  void SaveValue();
  // Rebuilds the input pile saved by the last game with new animals dressed for this desk's kind.
  void SaveProgressionFunctions();

 private:
  engine::Routine PlayerDroppingMaterialsToTheMachine(engine::Handle<IItemList> stackController);
  engine::Routine RebuildAfterStart();
  void DropOne(engine::SceneObject& animal, IItemList& stack);
  void Rebuild(const std::vector<engine::Template>& templates, bool washed, bool cut);

  int savedCount_ = 0;
};
