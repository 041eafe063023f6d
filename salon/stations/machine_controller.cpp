/*
 * Carries out the handovers between a desk's input pile, its machine and its output pile. An
 * animal leaves convertedMaterials when the machine takes it and enters the output zone's list
 * only when its hop ends, so in between it belongs to neither. FindDeskParts has to run before the
 * other steps, which use the handles it fills without testing them.
 */
#include "salon/stations/machine_controller.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/tag_manager.h"

void MachineController::MachineUpgradeUpdate(int currentLevel) {
  anim->SetFloat(TagManager::ANIM_SPEED_FLOAT, animStartValue + static_cast<float>(currentLevel));
}

void MachineController::FindDeskParts() {
  StackSystem* grid = Object().Find<StackSystem>();
  if (!grid) grid = &Object().AddComponent<StackSystem>();
  _stackSystem = engine::HandleTo(grid);
  _addMaterialToMachine = engine::HandleTo(Object().FindInDescendants<AddMaterialToMachine>(true));
  _getMaterialFromMachine = engine::HandleTo(Object().FindInDescendants<GetMaterialFromMachine>(true));
}

bool MachineController::OutputPileWaiting() const {
  // Eight waiting animals still let the machine take another; nine do not. An animal still in the
  // air is not counted.
  return _getMaterialFromMachine->singleMaterial.size() > kOutputPileWaitAbove;
}

// The input pile must not be empty, since back() has no valid result then; the take steps check
// this before they get here.
engine::Handle<engine::SceneObject> MachineController::TakeNewestInput() {
  engine::Handle<engine::SceneObject> animal = convertedMaterials.back();
  convertedMaterials.pop_back();
  _addMaterialToMachine->_stackSystem->SetTheStackPositonBack(static_cast<int>(convertedMaterials.size()));
  return animal;
}

void MachineController::SendToOutputPile(engine::SceneObject& animal, float jumpPower, float jumpSeconds) {
  engine::TweenLocalJump(animal.GetTransform(), _stackSystem->materialDropPos->Position(), jumpPower, 1,
                         jumpSeconds)
      .OnComplete([zone = _getMaterialFromMachine, landed = animal.GetHandle()] {
        if (!zone || !landed) return;
        zone->singleMaterial.push_back(landed);
        // Counted as soon as it lands, so a game ended now brings it back on the pile.
        zone->SaveGetMaterial();
      });
  // Moved on after the hop has read its target, so this animal keeps its cell and the next one
  // sent gets another.
  _stackSystem->DropPointHandle();
}

float MachineController::StoredSpeedBonus() const {
  return GetWorld().GetPreferences().ReadFloat(Object().Name(), 0.f);
}
