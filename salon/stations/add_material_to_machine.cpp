/*
 * Moves matching animals from the player's stack onto the desk's input pile, and recreates that
 * pile from a saved count after the scene starts. Entering the zone starts a routine that hands
 * one animal at a time to DropOne; leaving stops it. Drops and rebuild both append to the
 * machine's convertedMaterials and step the StackSystem marker, and the two must advance together
 * or the next animal lands on the wrong cell. The old count is read at creation, before a drop can
 * overwrite it.
 */
#include "salon/stations/add_material_to_machine.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/events.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/carried_stack_of.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/machine_controller.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kJumpPower = 0.5f;
constexpr int kTemplateKinds = 6;
}  // namespace

// The key ends in the machine object's name, so machines with equal names share one saved count,
// and renaming one loses its pile. The controller is dereferenced here, so this zone must sit
// below a MachineController.
void AddMaterialToMachine::AtCreation() {
  _machineController = engine::HandleTo(Object().FindInAncestors<MachineController>());
  _stackSystem = engine::HandleTo(Object().Find<StackSystem>());
  _saveName = kSavePrefix + _machineController->Object().Name();
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(_saveName)) prefs.WriteInt(_saveName, 0);
  // What the last game left: drops before the rebuild are this game's and already on the pile.
  savedCount_ = prefs.ReadInt(_saveName, 0);
}

void AddMaterialToMachine::AtStart() {
  StartRoutine(RebuildAfterStart());
}

// StackSystem::AtStart takes the marker's current position as the pile's origin. The rebuild moves
// that marker, so it has to come after that start; otherwise later steps back would be measured
// from a shifted origin.
engine::Routine AddMaterialToMachine::RebuildAfterStart() {
  co_await engine::WaitSeconds{kRebuildDelaySeconds};
  SaveProgressionFunctions();
}

void AddMaterialToMachine::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (!entering.HasTag(TagManager::PLAYER_TAG)) return;
  // Set before the routine starts, because the pass ends as soon as it reads false here.
  isInTrigger = true;
  if (IItemList* stack = CarriedStackOf(entering, "desk input")) {
    DropMaterialCorotine = StartRoutine(PlayerDroppingMaterialsToTheMachine(engine::HandleTo(stack)));
  }
  if (redEnterArea && UIManager::instance) redEnterArea->color = UIManager::instance->redFull;
}

void AddMaterialToMachine::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  StopRoutine(DropMaterialCorotine);
  isInTrigger = false;
  if (redEnterArea && UIManager::instance) redEnterArea->color = UIManager::instance->redHalf;
}

engine::Routine AddMaterialToMachine::PlayerDroppingMaterialsToTheMachine(
    engine::Handle<IItemList> stackController) {
  // Top of the stack first; animals loaded later wait for the next entry.
  std::vector<engine::Handle<engine::SceneObject>> copy = stackController->StackedMaterialList();
  std::reverse(copy.begin(), copy.end());
  bool warned = false;
  // The loop walks a copy because DropOne erases from the live list, which would invalidate the
  // iterators.
  for (const engine::Handle<engine::SceneObject>& item : copy) {
    if (!isInTrigger || !stackController) co_return;
    // Tested again before each drop, since the pile changes during the waits. With a limit of 8
    // and 6 animals waiting, two drop and the third check ends the pass.
    if (static_cast<int>(_machineController->convertedMaterials.size()) >= maxConvertedMaterial) co_return;
    engine::SceneObject* animal = item.Raw();
    auto& carried = stackController->StackedMaterialList();
    // Handed elsewhere since the pass began: no longer on this player's back.
    if (!animal || std::find(carried.begin(), carried.end(), item) == carried.end()) continue;
    // Packages from the delivery truck ride on the same back; a desk has nothing to do with them.
    const IAnimal* carriedAnimal = animal->Find<IAnimal>();
    if (!carriedAnimal) continue;
    const int progression = carriedAnimal->GetAnimalProgression();
    if (progression != level) {
      // At the drying desk, an animal one step short has skipped the wash: say so once a pass.
      if (!warned && _saveProgression == SaveProgression::DryAreaDesk && progression == level - 1 &&
          UIManager::instance) {
        UIManager::instance->ShowNeedToWash();
        warned = true;
      }
      // A wrong animal is passed over without ending the pass, so a matching one below it still
      // drops. Nothing moved, so there is no wait.
      continue;
    }
    DropOne(*animal, *stackController);
    co_await engine::WaitSeconds{kDropSeconds};
  }
}

// The animal must be in the stack's list, as the caller has just checked: erasing at end() is
// undefined. There is no suspension inside, so stopping the routine cannot leave an animal half
// transferred.
void AddMaterialToMachine::DropOne(engine::SceneObject& animal, IItemList& stack) {
  animal.SetParent(nullptr, true);
  auto& carried = stack.StackedMaterialList();
  carried.erase(std::find(carried.begin(), carried.end(), animal.GetHandle()));
  // Follows the erase so that the remaining items take their new indices: with the middle one of
  // three gone, item 2 moves to slot 1.
  stack.StackPositionHandler();
  _machineController->convertedMaterials.push_back(animal.GetHandle());
  engine::TweenLocalRotate(animal.GetTransform(), outRotation, kTweenSeconds);
  // The animal has no parent by now, so its local position is its world position and the marker's
  // position can serve as the target. It must be read before DropPointHandle moves the marker to
  // the next cell.
  engine::TweenLocalJump(animal.GetTransform(), _stackSystem->materialDropPos->Position(), kJumpPower, 1,
                         kTweenSeconds);
  animal_parts::ShowChild(animal_parts::BodyOf(animal), animal_parts::kCage, false);
  _stackSystem->DropPointHandle();
  // Raised after the erase because PlayerStackController's listeners read the list to set the
  // full-stack badge and the carrying animation.
  Events::MaterialStackedEvent.Raise();
  if (addAnimalToTable) addAnimalToTable->Raise();
  SaveValue();
}

// Stores the list's whole size rather than a difference, so callers must change the list first.
void AddMaterialToMachine::SaveValue() {
  GetWorld().GetPreferences().WriteInt(_saveName,
                                       static_cast<int>(_machineController->convertedMaterials.size()));
}

// Picks the template list and the two look flags, washed and cut: the washing desk's animals come
// back without hair, the drying desk's washed as well. The throw is reached only by a value
// outside the listed kinds.
void AddMaterialToMachine::SaveProgressionFunctions() {
  UIManager& ui = *UIManager::instance;
  switch (_saveProgression) {
    case SaveProgression::haircutDesk:
      return Rebuild(ui.dirtyAnimalList, false, false);
    case SaveProgression::WashingDesk:
      return Rebuild(ui.dirtyAnimalList, false, true);
    case SaveProgression::DryAreaDesk:
      return Rebuild(ui.dirtyAnimalList, true, true);
    case SaveProgression::NailDesk:
      return Rebuild(ui.cleanAnimalList, false, false);
    case SaveProgression::RibbonDesk:
      return Rebuild(ui.cleanAnimalList, false, false);
  }
  throw std::out_of_range("_saveProgression " + std::to_string(static_cast<int>(_saveProgression)) +
                          " names no desk");
}

// Only a count was saved, so the kinds are drawn at random and may differ from the animals
// dropped. The list must cover the indices drawn, or at() throws.
void AddMaterialToMachine::Rebuild(const std::vector<engine::Template>& templates, bool washed, bool cut) {
  const int count = savedCount_;
  const engine::Quaternion rotation = engine::RotationFromEuler(outRotation);
  for (int i = 0; i < count; ++i) {
    const engine::Template& source =
        templates.at(static_cast<size_t>(GetWorld().GetRandom().Range(0, kTemplateKinds)));
    engine::SceneObject& copy =
        GetWorld().CreateCopy(source, _stackSystem->materialDropPos->Position(), rotation);
    _machineController->convertedMaterials.push_back(copy.GetHandle());
    IAnimal& animal = animal_parts::AnimalOf(copy);
    // Every animal on this pile was dropped because it had reached this desk: it comes back so.
    animal.SetAnimalProgression(level);
    engine::SceneObject& body = *animal.AnimalParentObject();
    animal_parts::ShowChild(body, animal_parts::kCage, false);
    if (washed) _machineController->WashingEffects(body);
    // Stepped once per copy, after the copy was placed on the current cell, just as a drop does.
    _stackSystem->DropPointHandle();
    if (cut) animal_parts::HideHair(body);
  }
}
