/*
 * Keeps a desk's output pile, its grid and its saved count in step while animals arrive from two
 * sides. The desk's machine appends animals to singleMaterial as they land, and a rebuild shortly
 * after start appends copies for the count the last game stored. Entering the zone starts a loop
 * that takes from the end of the same list and hands over to the player's stack, until the player
 * leaves or has no room. AtCreation must find the machine first, since the save key and the grid
 * both come from it.
 */
#include "salon/stations/get_material_from_machine.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/customers/floor_pick_up.h"
#include "salon/events.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/carried_stack_of.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/machine_controller.h"
#include "salon/tag_manager.h"

namespace {

constexpr float kJumpPower = 0.5f;

// How each desk finishes the animals it rebuilds on its output pile.
struct FinishedLook {
  bool carAnimals;
  // Templates drawn from: the washing desk draws from the first five only.
  int kinds;
  // Passed to SetAnimalProgression for each rebuilt animal; the table below gives 1, 2 and 3 to
  // the first three desks, then 5 and 6.
  int progression;
  bool hairGone;
  bool washOverlayOff;
  bool washingEffects;
  bool bowTie;
};

// The looks are function-local statics, so the returned pointer stays valid. A desk kind without a
// look gives null, and the rebuild then does nothing.
const FinishedLook* LookOf(SaveProgression desk) {
  static const FinishedLook kHaircut{false, 6, 1, true, false, false, false};
  static const FinishedLook kWashing{false, 5, 2, true, false, true, false};
  static const FinishedLook kDrying{false, 6, 3, true, true, true, false};
  static const FinishedLook kNails{true, 6, 5, false, false, false, false};
  static const FinishedLook kRibbon{true, 6, 6, false, false, false, true};
  switch (desk) {
    case SaveProgression::haircutDesk:
      return &kHaircut;
    case SaveProgression::WashingDesk:
      return &kWashing;
    case SaveProgression::DryAreaDesk:
      return &kDrying;
    case SaveProgression::NailDesk:
      return &kNails;
    case SaveProgression::RibbonDesk:
      return &kRibbon;
  }
  return nullptr;
}

}  // namespace

void GetMaterialFromMachine::AtCreation() {
  _machineController = engine::HandleTo(Object().FindInAncestors<MachineController>());
}

void GetMaterialFromMachine::AtStart() {
  StartRoutine(RebuildAfterStart());
}

engine::Routine GetMaterialFromMachine::RebuildAfterStart() {
  // The key is built from the machine object's name, so desks need distinct object names or they
  // would share one count.
  _saveName = kSavePrefix + _machineController->Object().Name();
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(_saveName)) prefs.WriteInt(_saveName, 0);
  // What the last game left: pick-ups before the rebuild are this game's.
  savedCount_ = prefs.ReadInt(_saveName, 0);
  co_await engine::WaitSeconds{kRebuildDelaySeconds};
  SaveProgressionFunctions();
}

void GetMaterialFromMachine::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (!entering.HasTag(TagManager::PLAYER_TAG)) return;
  // Must be set before the loop starts, because the loop's condition reads it.
  _isInTrigger = true;
  if (IItemList* stack = CarriedStackOf(entering, "desk output")) PlayerGettingStackMaterials(*stack);
  if (bluEnterArea && UIManager::instance) bluEnterArea->color = UIManager::instance->blueFull;
}

void GetMaterialFromMachine::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isInTrigger = false;
  if (bluEnterArea && UIManager::instance) bluEnterArea->color = UIManager::instance->blueHalf;
}

void GetMaterialFromMachine::SaveGetMaterial() {
  GetWorld().GetPreferences().WriteInt(_saveName, static_cast<int>(singleMaterial.size()));
}

void GetMaterialFromMachine::PlayerGettingStackMaterials(IItemList& stackController) {
  if (*loopRunning_) return;
  RunTask(PickUpLoop(engine::HandleTo(this), engine::HandleTo(&stackController), loopRunning_));
}

engine::Task GetMaterialFromMachine::PickUpLoop(engine::Handle<GetMaterialFromMachine> zone,
                                                engine::Handle<IItemList> stack,
                                                std::shared_ptr<bool> running) {
  const floor_pick_up::RunningMark mark(std::move(running));
  // Both handles are tested again after each wait, since the zone or the stack may be gone by
  // then. An empty pile does not end the loop, so an animal that lands while the player stands
  // here is still picked up; a full stack does end it.
  while (zone && stack && zone->_isInTrigger) {
    if (!zone->singleMaterial.empty()) {
      if (floor_pick_up::NoRoom(*stack)) co_return;
      zone->GiveNewest(*stack);
    }
    co_await engine::WaitMilliseconds{kPickUpMilliseconds};
  }
}

void GetMaterialFromMachine::GiveNewest(IItemList& stack) {
  engine::Handle<engine::SceneObject> animal = singleMaterial.back();
  singleMaterial.pop_back();
  // With three animals on the pile, the pop leaves two and the grid steps back to cell 2, the one
  // just freed. This happens even when the handle is dead, so grid and list stay in step.
  _machineController->_stackSystem->SetTheStackPositonBack(static_cast<int>(singleMaterial.size()));
  if (animal) {
    engine::TweenLocalJump(animal->GetTransform(), engine::kZero3, kJumpPower, 1, ProgressTime);
    engine::TweenLocalRotate(animal->GetTransform(), engine::kZero3, ProgressTime);
    auto& carried = stack.StackedMaterialList();
    // The slot index is the carried count before the append: with two animals carried, this one
    // goes to slot 2. Appending first would skip a slot, and the caller's room check must come
    // before this unchecked index.
    animal->SetParent(&stack.StackTransforms()[carried.size()]->Object(), true);
    carried.push_back(animal);
  }
  SaveGetMaterial();
  Events::MaterialStackedEvent.Raise();
  if (getTheCutted) getTheCutted->Raise();
}

void GetMaterialFromMachine::SaveProgressionFunctions() {
  const FinishedLook* look = LookOf(_saveProgression);
  if (!look) return;
  UIManager& ui = *UIManager::instance;
  const std::vector<engine::Template>& templates = look->carAnimals ? ui.cleanAnimalList : ui.dirtyAnimalList;
  MachineController& machine = *_machineController;
  StackSystem& grid = *machine._stackSystem;
  const int count = savedCount_;
  const engine::Quaternion rotation = engine::RotationFromEuler(outRotation);
  for (int i = 0; i < count; ++i) {
    // The upper bound is exclusive, so five kinds give indexes 0 to 4. The chosen list needs at
    // least that many templates, as at() throws beyond its end.
    const engine::Template& source =
        templates.at(static_cast<size_t>(GetWorld().GetRandom().Range(0, look->kinds)));
    engine::SceneObject& copy = GetWorld().CreateCopy(source, grid.materialDropPos->Position(), rotation);
    singleMaterial.push_back(copy.GetHandle());
    IAnimal& animal = animal_parts::AnimalOf(copy);
    animal.SetAnimalProgression(look->progression);
    engine::SceneObject& body = *animal.AnimalParentObject();
    if (look->bowTie) animal_parts::Named(body, animal_parts::kBowTie).SetActiveSelf(true);
    animal_parts::ShowChild(body, animal_parts::kCage, false);
    // Moves the drop cell on only after this copy was placed at it, so the next copy gets its own
    // cell.
    grid.DropPointHandle();
    if (look->washOverlayOff) animal_parts::ShowChild(body, animal_parts::kWashOverlay, false);
    animal_parts::SetCageMaterial(body, machine.CageOutMaterial());
    if (look->hairGone) animal_parts::HideHair(body);
    if (look->washingEffects) machine.WashingEffects(body);
  }
}
