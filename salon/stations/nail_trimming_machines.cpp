#include "salon/stations/nail_trimming_machines.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/level/camera_controller.h"
#include "salon/stack/i_item_list.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/work_ring.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kTableScale = 1.3f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kPoseSeconds = 0.1f;
constexpr float kTableJumpSeconds = 0.15f;
constexpr float kOutputJumpPower = 0.5f;
constexpr float kOutputJumpSeconds = 0.15f;
constexpr float kLeaveTurnSeconds = 0.15f;
constexpr float kStraightenSeconds = 0.01f;
const engine::Vector3 kPunch{0.51f, 0.51f, 0.51f};
constexpr float kPunchSeconds = 0.1f;
constexpr int kStartedMilliseconds = 100;
constexpr int kWaitingMilliseconds = 200;
}  // namespace

void NailTrimmingMachines::AtCreation() {
  FindDeskParts();
  _machineUpgradedValue = StoredSpeedBonus();
  RegisterTimerMethod("MachineStartedWorking", [this] { MachineStartedWorking(); });
  StartRepeating("MachineStartedWorking", kFirstTakeSeconds, kTakeEverySeconds);
}

void NailTrimmingMachines::MachineUpgradeAnim() { anim->SetTrigger("upgrade"); }

void NailTrimmingMachines::WashingEffects(engine::SceneObject& /*childObje*/) {
  GetWorld().GetLog().Write("gelince buray yap biseler");
}

void NailTrimmingMachines::MachineStartedWorking() {
  if (isMachineWorking || convertedMaterials.empty()) return;
  isMachineWorking = true;
  _isThereItemOnTable = true;
  _convertingItem = convertedMaterials.back();
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  controller.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, true);
  engine::TweenScale(animal.GetTransform(), kTableScale, kGrowSeconds);
  animal_parts::SetCageMaterial(body, cageOutMaterial);
  workerCollider->SetEnabled(false);
  animal_parts::SetActive(body, animal_parts::kCage, false);
  engine::TweenLocalRotate(body.GetTransform(), engine::kZero3, kPoseSeconds);
  TakeNewestInput();
  engine::TweenLocalJump(animal.GetTransform(), material_machine_enter_pos->Position(), jumpPower, 1,
                         kTableJumpSeconds);
  // Off and on again: a player already waiting in the work zone is reported afresh.
  workerCollider->SetEnabled(true);
}

void NailTrimmingMachines::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (!entering.HasTag(TagManager::PLAYER_TAG)) return;
  IItemList* stack = entering.Find<IItemList>();
  if ((stack && !stack->StackedMaterialList().empty()) || !_isThereItemOnTable) return;
  _isInTrigger = true;
  RunTask(StillOnTrigger(engine::HandleTo(this)));
}

void NailTrimmingMachines::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  _isInTrigger = false;
  if (_enteredAreaCoroutine.Token()) {
    StopRoutine(_enteredAreaCoroutine);
    ResetSlider();
  }
}

engine::Task NailTrimmingMachines::StillOnTrigger(engine::Handle<NailTrimmingMachines> machine) {
  while (machine && machine->_isInTrigger) {
    if (machine->_isThereItemOnTable && !machine->_isAnimalProgressing) {
      machine->_enteredAreaCoroutine = machine->EnteredArea();
      co_await engine::WaitMilliseconds{kStartedMilliseconds};
    } else {
      co_await engine::WaitMilliseconds{kWaitingMilliseconds};
    }
  }
}

engine::RoutineHandle NailTrimmingMachines::EnteredArea() {
  _machineUpgradedValue = StoredSpeedBonus();
  IAnimal& animal = animal_parts::AnimalOf(*_convertingItem);
  animal.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, false);
  animal.AnimalAnimator()->SetBool(TagManager::CUTTING_BOOL_ANIM, true);
  _isAnimalProgressing = true;
  circleSlider->Object().SetActiveSelf(true);
  workerAnimation->SetBool(TagManager::WORKING_BOOL_ANIM, true);
  StartRoutine(CuttedTheHair());
  return StartRoutine(work_ring::Fill(circleSlider, GetWorld().GetClock(),
                                      _machineProgressionTime - _machineUpgradedValue, [this] { PressFinished(); }));
}

engine::Routine NailTrimmingMachines::CuttedTheHair() {
  co_await engine::WaitSeconds{kDecorationSeconds};
  if (!_convertingItem) co_return;
  engine::SceneObject& body = animal_parts::BodyOf(*_convertingItem);
  ps->Play();
  if (isNailTrimingMachine) {
    animal_parts::SetActive(body, animal_parts::kNailDecoration, true);
  } else {
    animal_parts::Named(body, animal_parts::kBowTie).SetActiveSelf(true);
    animal_parts::SetActive(body, animal_parts::kWashOverlay, false);
  }
  engine::TweenPunchScale(body.GetTransform(), kPunch, kPunchSeconds, 10, 1.f);
}

void NailTrimmingMachines::PressFinished() {
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  engine::TweenLocalRotate(body.GetTransform(), engine::kZero3, kStraightenSeconds);
  engine::TweenLocalRotate(animal.GetTransform(), lastRotation, kLeaveTurnSeconds);
  animal_parts::SetActive(body, animal_parts::kCage, false);
  animal_parts::SetActive(body, animal_parts::kNailDecoration, false);
  SendToOutputPile(animal, kOutputJumpPower, kOutputJumpSeconds);
  controller.SetAnimalProgression();
  isMachineWorking = false;
  _isThereItemOnTable = false;
  if (_tutorial_ProgressCheck) _tutorial_ProgressCheck->Raise();
  engine::TweenScale(animal.GetTransform(), 1.f, kGrowSeconds);
  if (CameraController::instance && CameraController::instance->player) {
    if (auto* player = CameraController::instance->player->Object().FindInDescendants<engine::Animator>()) {
      player->SetBool(TagManager::WORKING_BOOL_ANIM, false);
    }
  }
  workerAnimation->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  controller.AnimalAnimator()->SetBool(TagManager::CUTTING_BOOL_ANIM, false);
  workerCollider->SetEnabled(false);
  // With the work zone off a player's leaving is not reported; the next take reports whoever still
  // stands there, so nobody works the next animal from where they no longer are.
  _isInTrigger = false;
  _addMaterialToMachine->SaveValue();
  _getMaterialFromMachine->SaveGetMaterial();
  ResetSlider();
  ps->Stop();
}

void NailTrimmingMachines::ResetSlider() {
  _isAnimalProgressing = false;
  circleSlider->Object().SetActiveSelf(false);
  StartRoutine(work_ring::Drain(circleSlider, GetWorld().GetClock()));
}
