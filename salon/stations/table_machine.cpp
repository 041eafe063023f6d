/*
 * Runs the cycle shared by the table desks: a repeating timer takes an animal, a polling loop
 * starts a job while someone stands in the zone, and the finish frees the table for the next take.
 * Three flags steer it: isMachineWorking blocks further takes, _isThereItemOnTable allows a job,
 * and _isAnimalProgressing blocks a second one. Derived classes supply the take, the job's start
 * and the finish, and build them from PutOnTable, RunJob and SendOffTable.
 */
#include "salon/stations/table_machine.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "salon/level/camera_controller.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/work_ring.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kTableScale = 1.3f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kTableJumpSeconds = 0.15f;
constexpr float kOutputJumpPower = 0.5f;
constexpr float kOutputJumpSeconds = 0.15f;
constexpr float kLeaveTurnSeconds = 0.15f;
constexpr float kStraightenSeconds = 0.01f;
constexpr int kStartedMilliseconds = 100;
constexpr int kWaitingMilliseconds = 200;
}  // namespace

void TableMachine::AtCreation() {
  FindDeskParts();
  RegisterTimerMethod(kTakeMethod, [this] { MachineStartedWorking(); });
  StartRepeating(kTakeMethod, kFirstTakeSeconds, kTakeEverySeconds);
  _machineUpgradedValue = StoredSpeedBonus();
}

void TableMachine::MachineUpgradeAnim() {
  anim->SetTrigger("upgrade");
}

engine::SceneObject& TableMachine::PutOnTable(const engine::Vector3& bodyRotation, float poseSeconds) {
  isMachineWorking = true;
  // Set before the work zone is switched back on below, because an entry handler may ignore
  // whoever enters while the table is empty, as the nail desk's does.
  _isThereItemOnTable = true;
  // Remembered before TakeNewestInput removes it from the pile; the job and the finish reach the
  // animal through this handle.
  _convertingItem = convertedMaterials.back();
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  controller.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, true);
  engine::TweenScale(animal.GetTransform(), kTableScale, kGrowSeconds);
  workerCollider->SetEnabled(false);
  animal_parts::ShowChild(body, animal_parts::kCage, false);
  engine::TweenLocalRotate(body.GetTransform(), bodyRotation, poseSeconds);
  TakeNewestInput();
  engine::TweenLocalJump(animal.GetTransform(), material_machine_enter_pos->Position(), jumpPower, 1,
                         kTableJumpSeconds);
  workerCollider->SetEnabled(true);
  return animal;
}

void TableMachine::StartWorkLoop(bool isPlayer) {
  _isInTrigger = true;
  RunTask(StillOnTrigger(engine::HandleTo(this), isPlayer));
}

// Static and working through a handle, so the loop ends by itself if the machine is destroyed
// during a wait. It keeps polling while the table is empty or a job runs, and picks up the next
// animal that becomes workable.
engine::Task TableMachine::StillOnTrigger(engine::Handle<TableMachine> machine, bool isPlayer) {
  while (machine && machine->_isInTrigger) {
    if (machine->_isThereItemOnTable && !machine->_isAnimalProgressing) {
      machine->_enteredAreaCoroutine = machine->EnteredArea(isPlayer);
      co_await engine::WaitMilliseconds{kStartedMilliseconds};
    } else {
      co_await engine::WaitMilliseconds{kWaitingMilliseconds};
    }
  }
}

engine::RoutineHandle TableMachine::RunJob(engine::Routine visuals, engine::RoutineHandle* visualsHandle) {
  IAnimal& animal = animal_parts::AnimalOf(*_convertingItem);
  animal.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, false);
  animal.AnimalAnimator()->SetBool(TagManager::CUTTING_BOOL_ANIM, true);
  // Set before the routines start, so the work loop sees the job on its next pass and does not
  // start it twice.
  _isAnimalProgressing = true;
  circleSlider->Object().SetActiveSelf(true);
  workerAnimation->SetBool(TagManager::WORKING_BOOL_ANIM, true);
  engine::RoutineHandle started = StartRoutine(std::move(visuals));
  if (visualsHandle) *visualsHandle = started;
  // With a bonus of 0.5 the ring fills in 2 - 0.5 = 1.5 s. The returned handle covers the ring
  // alone; stopping it does not stop the visuals, which have their own handle.
  return StartRoutine(work_ring::Fill(circleSlider, GetWorld().GetClock(),
                                      _machineProgressionTime - _machineUpgradedValue,
                                      [this] { PressFinished(); }));
}

engine::SceneObject& TableMachine::SendOffTable() {
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  engine::TweenLocalRotate(body.GetTransform(), engine::kZero3, kStraightenSeconds);
  engine::TweenLocalRotate(animal.GetTransform(), lastRotation, kLeaveTurnSeconds);
  SendToOutputPile(animal, kOutputJumpPower, kOutputJumpSeconds);
  controller.SetAnimalProgression();
  isMachineWorking = false;
  _isThereItemOnTable = false;
  engine::TweenScale(animal.GetTransform(), 1.f, kGrowSeconds);
  if (engine::Animator* player = PlayerAnimator()) player->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  workerAnimation->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  controller.AnimalAnimator()->SetBool(TagManager::CUTTING_BOOL_ANIM, false);
  workerCollider->SetEnabled(false);
  // With the work zone off nobody's leaving is reported; the next take switches it on again and
  // reports whoever still stands there, so nobody works the next animal from where they no longer are.
  _isInTrigger = false;
  return animal;
}

void TableMachine::ResetSlider() {
  // Lets the work loop start another job, provided an animal is on the table and someone is still
  // in the zone.
  _isAnimalProgressing = false;
  circleSlider->Object().SetActiveSelf(false);
  StartRoutine(work_ring::Drain(circleSlider, GetWorld().GetClock()));
}

void TableMachine::StopJob() {
  // An empty token means no job was ever started. The handle is kept after a finish, so a later
  // call still gets past this test and hides and drains the ring.
  if (!_enteredAreaCoroutine.Token()) return;
  StopRoutine(_enteredAreaCoroutine);
  ResetSlider();
}

engine::Animator* TableMachine::PlayerAnimator() const {
  if (!CameraController::instance || !CameraController::instance->player) return nullptr;
  return CameraController::instance->player->Object().FindInDescendants<engine::Animator>();
}
