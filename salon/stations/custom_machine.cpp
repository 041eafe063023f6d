#include "salon/stations/custom_machine.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/events.h"
#include "salon/level/camera_controller.h"
#include "salon/player/player_movement.h"
#include "salon/stack/i_item_list.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/clean_look.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/work_ring.h"
#include "salon/stations/worker_pad.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kTableScale = 1.3f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kPoseSeconds = 0.15f;
constexpr float kTableJumpSeconds = 0.15f;
constexpr float kOutputJumpPower = 0.5f;
constexpr float kOutputJumpSeconds = 0.15f;
constexpr float kLeaveTurnSeconds = 0.15f;
constexpr float kStraightenSeconds = 0.01f;
const engine::Vector3 kPlayerWorkFacing{0.f, 180.f, 0.f};
constexpr float kPlayerTurnSeconds = 0.15f;
constexpr int kStartedMilliseconds = 100;
constexpr int kWaitingMilliseconds = 200;
}  // namespace

void CustomMachine::AtCreation() {
  FindDeskParts();
  RegisterTimerMethod("MachineStartedWorking", [this] { MachineStartedWorking(); });
  StartRepeating("MachineStartedWorking", kFirstTakeSeconds, kTakeEverySeconds);
  _machineUpgradedValue = StoredSpeedBonus();
}

void CustomMachine::WhenEnabled() {
  OpenWorkerEvent().Add(engine::Callback<>::Of(this, &CustomMachine::CanvasOpener));
  CanvasCloser();
}

void CustomMachine::WhenDisabled() { OpenWorkerEvent().Remove(engine::Callback<>::Of(this, &CustomMachine::CanvasOpener)); }

void CustomMachine::AtStart() { StartRoutine(OfferPadAfterStart()); }

engine::Routine CustomMachine::OfferPadAfterStart() {
  co_await engine::WaitSeconds{kPadOfferDelaySeconds};
  CanvasOpener();
}

std::string_view CustomMachine::BuyableKey() const { return isDryingMachine ? kDryingBuyableKey : kHaircutBuyableKey; }

engine::Delegate<>& CustomMachine::OpenWorkerEvent() const {
  return isDryingMachine ? Events::OpenAIDryArea : Events::OpenAIHelpersHairCut;
}

void CustomMachine::MachineUpgradeAnim() { anim->SetTrigger("upgrade"); }

void CustomMachine::WashingEffects(engine::SceneObject& childObje) {
  GetWorld().GetLog().Write("falan filan");
  // The drying desk's animals have been through the wash: rebuilt ones wear its look too.
  if (isDryingMachine && !cleanMaterials.empty()) clean_look::Dress(childObje, cleanMaterials);
}

void CustomMachine::CanvasCloser() {
  if (!aiBuyingOption) return;
  const engine::Preferences& prefs = GetWorld().GetPreferences();
  if (isDryingMachine && (prefs.Has(kDryingBuyableKey) || prefs.Has(kHaircutBuyableKey))) return;
  worker_pad::Hide(*aiBuyingOption);
}

void CustomMachine::CanvasOpener() {
  const engine::Preferences& prefs = GetWorld().GetPreferences();
  if (!prefs.Has(BuyableKey()) || !aiBuyingOption || worker_pad::Bought(*aiBuyingOption, prefs)) return;
  worker_pad::Show(*aiBuyingOption);
}

void CustomMachine::MachineStartedWorking() {
  if (OutputPileWaiting() || isMachineWorking || convertedMaterials.empty()) return;
  isMachineWorking = true;
  _isThereItemOnTable = true;
  _convertingItem = convertedMaterials.back();
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  controller.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, true);
  engine::TweenScale(animal.GetTransform(), kTableScale, kGrowSeconds);
  workerCollider->SetEnabled(false);
  animal_parts::SetActive(body, animal_parts::kCage, false);
  engine::TweenLocalRotate(body.GetTransform(), animalInProgressRotation, kPoseSeconds);
  TakeNewestInput();
  _addMaterialToMachine->SaveValue();
  _getMaterialFromMachine->SaveGetMaterial();
  engine::TweenLocalJump(animal.GetTransform(), material_machine_enter_pos->Position(), jumpPower, 1,
                         kTableJumpSeconds);
  // Off and on again: whoever already stands in the work zone is reported afresh at the next
  // physics step, and starts on this animal.
  workerCollider->SetEnabled(true);
}

void CustomMachine::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (entering.HasTag(TagManager::PLAYER_TAG)) {
    IItemList* stack = entering.Find<IItemList>();
    if ((stack && !stack->StackedMaterialList().empty()) || !_isThereItemOnTable) return;
    playerInside_ = true;
    StartWorkLoop(true);
  } else if (entering.HasTag(TagManager::WORKER_TAG)) {
    if (!_isThereItemOnTable) return;
    ++workersInside_;
    StartWorkLoop(false);
  }
}

void CustomMachine::OnTriggerLeave(engine::Collider& other) {
  if (other.Object().HasTag(TagManager::PLAYER_TAG)) {
    PlayerLeft();
  } else if (other.Object().HasTag(TagManager::WORKER_TAG)) {
    WorkerLeft();
  }
}

void CustomMachine::StartWorkLoop(bool isPlayer) {
  _isInTrigger = true;
  RunTask(StillOnTrigger(engine::HandleTo(this), isPlayer));
}

engine::Task CustomMachine::StillOnTrigger(engine::Handle<CustomMachine> machine, bool isPlayer) {
  while (machine && machine->_isInTrigger) {
    if (machine->_isThereItemOnTable && !machine->_isAnimalProgressing) {
      machine->_enteredAreaCoroutine = machine->EnteredArea(isPlayer);
      co_await engine::WaitMilliseconds{kStartedMilliseconds};
    } else {
      co_await engine::WaitMilliseconds{kWaitingMilliseconds};
    }
  }
}

engine::RoutineHandle CustomMachine::EnteredArea(bool isPlayer) {
  _machineUpgradedValue = StoredSpeedBonus();
  playerJob_ = isPlayer;
  if (isPlayer) {
    if (PlayerMovement* player = Player()) {
      engine::TweenRotate(player->GetTransform(), kPlayerWorkFacing, kPlayerTurnSeconds);
      if (engine::Animator* animator = PlayerAnimator()) animator->SetBool(TagManager::WORKING_BOOL_ANIM, true);
      const engine::Handle<engine::SceneObject>& tool = isDryingMachine ? player->dryAleti : player->hairCutAleti;
      if (tool) tool->SetActiveSelf(true);
    }
  }
  IAnimal& animal = animal_parts::AnimalOf(*_convertingItem);
  animal.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, false);
  animal.AnimalAnimator()->SetBool(TagManager::CUTTING_BOOL_ANIM, true);
  _isAnimalProgressing = true;
  circleSlider->Object().SetActiveSelf(true);
  workerAnimation->SetBool(TagManager::WORKING_BOOL_ANIM, true);
  _animalProgressing = StartRoutine(CuttedTheHair(animal.AnimalParentObject()));
  return StartRoutine(work_ring::Fill(circleSlider, GetWorld().GetClock(),
                                      _machineProgressionTime - _machineUpgradedValue, [this] { PressFinished(); }));
}

engine::Routine CustomMachine::CuttedTheHair(engine::Handle<engine::SceneObject> body) {
  if (isDryingMachine) {
    co_await engine::WaitSeconds{kDryingSeconds};
    if (body) animal_parts::SetActive(*body, animal_parts::kWashOverlay, false);
    co_return;
  }
  animal_parts::Named(*body, animal_parts::kFlame).SetActiveSelf(true);
  const std::vector<engine::SceneObject*> pieces = body->Child(animal_parts::kHairGroup).Children();
  for (engine::SceneObject* piece : pieces) {
    if (!body) co_return;
    piece->SetActiveSelf(false);
    co_await engine::WaitSeconds{kHairPieceSeconds};
  }
}

void CustomMachine::PressFinished() {
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  engine::TweenLocalRotate(body.GetTransform(), engine::kZero3, kStraightenSeconds);
  engine::TweenLocalRotate(animal.GetTransform(), lastRotation, kLeaveTurnSeconds);
  SendToOutputPile(animal, kOutputJumpPower, kOutputJumpSeconds);
  controller.SetAnimalProgression();
  isMachineWorking = false;
  _isThereItemOnTable = false;
  animal_parts::Named(body, animal_parts::kFlame).SetActiveSelf(false);
  if (engine::Animator* animator = PlayerAnimator()) animator->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  engine::TweenScale(animal.GetTransform(), 1.f, kGrowSeconds);
  workerAnimation->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  controller.AnimalAnimator()->SetBool(TagManager::CUTTING_BOOL_ANIM, false);
  animal_parts::SetCageMaterial(body, cageOutMaterial);
  GetWorld().GetPreferences().WriteInt(BuyableKey(), 0);
  makeAIbuyable.Invoke();
  if (makeMachineWork) makeMachineWork->Raise();
  OpenWorkerEvent().Raise();
  workerCollider->SetEnabled(false);
  // With the work zone off nobody's leaving is reported; the next take switches it on again and
  // reports whoever still stands there, so nobody works the next animal from where they no longer are.
  _isInTrigger = false;
  playerInside_ = false;
  workersInside_ = 0;
  if (playerJob_) PutPlayerToolsAway();
  ResetSlider();
}

void CustomMachine::ResetSlider() {
  _isAnimalProgressing = false;
  circleSlider->Object().SetActiveSelf(false);
  StartRoutine(work_ring::Drain(circleSlider, GetWorld().GetClock()));
}

void CustomMachine::PlayerLeft() {
  const bool wasWorking = playerInside_;
  playerInside_ = false;
  // A player passing a worker at work, or leaving the worker's job to it, does not stop the worker.
  if (workersInside_ > 0 && (!wasWorking || !playerJob_ || !_isAnimalProgressing)) {
    if (wasWorking) PutPlayerToolsAway();
    return;
  }
  _isInTrigger = false;
  if (_enteredAreaCoroutine.Token()) {
    StopRoutine(_enteredAreaCoroutine);
    ResetSlider();
    PutPlayerToolsAway();
    if (_convertingItem) animal_parts::Named(animal_parts::BodyOf(*_convertingItem), animal_parts::kFlame).SetActiveSelf(false);
    StopRoutine(_animalProgressing);
  }
  // The worker takes the job up again from the start.
  if (workersInside_ > 0) StartWorkLoop(false);
}

void CustomMachine::WorkerLeft() {
  if (workersInside_ > 0) --workersInside_;
  if (workersInside_ > 0 || playerInside_) return;
  _isInTrigger = false;
  if (_enteredAreaCoroutine.Token()) {
    StopRoutine(_enteredAreaCoroutine);
    ResetSlider();
  }
}

void CustomMachine::PutPlayerToolsAway() {
  if (engine::Animator* animator = PlayerAnimator()) animator->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  PlayerMovement* player = Player();
  if (!player) return;
  for (const engine::Handle<engine::SceneObject>* tool : {&player->nailCutAleti, &player->hairCutAleti, &player->dryAleti}) {
    if (*tool) (*tool)->SetActiveSelf(false);
  }
}

PlayerMovement* CustomMachine::Player() const {
  if (!CameraController::instance || !CameraController::instance->player) return nullptr;
  return CameraController::instance->player->Object().Find<PlayerMovement>();
}

engine::Animator* CustomMachine::PlayerAnimator() const {
  if (!CameraController::instance || !CameraController::instance->player) return nullptr;
  return CameraController::instance->player->Object().FindInDescendants<engine::Animator>();
}
