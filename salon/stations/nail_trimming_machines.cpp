/*
 * Fills in the table machine's steps for desks that only the player works. The timer puts an
 * animal on the table, the player's entry starts the work loop, and the loop starts a job through
 * EnteredArea. The job's visuals and its ring run side by side, and the full ring leads to
 * PressFinished.
 */
#include "salon/stations/nail_trimming_machines.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/stack/i_item_list.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kPoseSeconds = 0.1f;
const engine::Vector3 kPunch{0.51f, 0.51f, 0.51f};
constexpr float kPunchSeconds = 0.1f;
constexpr int kPunchVibrato = 10;
}  // namespace

// The nail and ribbon looks used by the output zone's rebuild leave washingEffects off, so a
// rebuild with them does not call this.
void NailTrimmingMachines::WashingEffects(engine::SceneObject& /*childObje*/) {
  GetWorld().GetLog().Write("gelince buray yap biseler");
}

void NailTrimmingMachines::MachineStartedWorking() {
  if (isMachineWorking || convertedMaterials.empty()) return;
  // Worn from the table on: the cage shows it as soon as the animal is carried again.
  animal_parts::SetCageMaterial(animal_parts::BodyOf(*convertedMaterials.back()), cageOutMaterial);
  PutOnTable(engine::kZero3, kPoseSeconds);
}

void NailTrimmingMachines::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (!entering.HasTag(TagManager::PLAYER_TAG)) return;
  IItemList* stack = entering.Find<IItemList>();
  // A player without a stack counts as empty-handed. Entering while the table is empty starts
  // nothing; the next take switches the zone off and on, which brings the player here again.
  if ((stack && !stack->StackedMaterialList().empty()) || !_isThereItemOnTable) return;
  StartWorkLoop(true);
}

void NailTrimmingMachines::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isInTrigger = false;
  StopJob();
}

engine::RoutineHandle NailTrimmingMachines::EnteredArea(bool /*isPlayer*/) {
  // Read again for each job, so a bonus stored since the last one shortens this one.
  _machineUpgradedValue = StoredSpeedBonus();
  return RunJob(CuttedTheHair());
}

engine::Routine NailTrimmingMachines::CuttedTheHair() {
  co_await engine::WaitSeconds{kDecorationSeconds};
  if (!_convertingItem) co_return;
  engine::SceneObject& body = animal_parts::BodyOf(*_convertingItem);
  ps->Play();
  if (isNailTrimingMachine) {
    animal_parts::ShowChild(body, animal_parts::kNailDecoration, true);
  } else {
    animal_parts::Named(body, animal_parts::kBowTie).SetActiveSelf(true);
    animal_parts::ShowChild(body, animal_parts::kWashOverlay, false);
  }
  engine::TweenPunchScale(body.GetTransform(), kPunch, kPunchSeconds, kPunchVibrato, 1.f);
}

void NailTrimmingMachines::PressFinished() {
  engine::SceneObject& body = animal_parts::BodyOf(*_convertingItem);
  animal_parts::ShowChild(body, animal_parts::kCage, false);
  animal_parts::ShowChild(body, animal_parts::kNailDecoration, false);
  SendOffTable();
  if (_tutorial_ProgressCheck) _tutorial_ProgressCheck->Raise();
  _addMaterialToMachine->SaveValue();
  // The finished animal is still in the air and not yet in this count; the landing callback adds
  // it and writes the count again.
  _getMaterialFromMachine->SaveGetMaterial();
  ResetSlider();
  ps->Stop();
}
