/*
 * Works the animal on the table while someone stands in the zone; isDryingMachine selects the
 * stored key, the event, the tool and the effect. An accepted entry starts the work loop,
 * EnteredArea starts the hair or overlay routine, and PressFinished sends the animal off and
 * raises the event that makes CanvasOpener show the worker pad. The presence fields and playerJob_
 * decide whether a leaving player or worker stops the job.
 */
#include "salon/stations/custom_machine.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/place_after_bought.h"
#include "salon/events.h"
#include "salon/level/camera_controller.h"
#include "salon/player/player_movement.h"
#include "salon/stack/i_item_list.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/clean_look.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kPoseSeconds = 0.15f;
const engine::Vector3 kPlayerWorkFacing{0.f, 180.f, 0.f};
constexpr float kPlayerTurnSeconds = 0.15f;
}  // namespace

void CustomMachine::WhenEnabled() {
  OpenWorkerEvent().Add(engine::Callback<>::Of(this, &CustomMachine::CanvasOpener));
  CanvasCloser();
}

void CustomMachine::WhenDisabled() {
  OpenWorkerEvent().Remove(engine::Callback<>::Of(this, &CustomMachine::CanvasOpener));
}

void CustomMachine::AtStart() {
  StartRoutine(OfferPadAfterStart());
}

// A finish stored by an earlier game raises no event now, so the stored key is looked at once
// after start.
engine::Routine CustomMachine::OfferPadAfterStart() {
  co_await engine::WaitSeconds{kPadOfferDelaySeconds};
  CanvasOpener();
}

std::string_view CustomMachine::BuyableKey() const {
  return isDryingMachine ? kDryingBuyableKey : kHaircutBuyableKey;
}

// The events are shared by all machines of a kind, so a finish at one desk also offers the pads of
// the others that are enabled.
engine::Delegate<>& CustomMachine::OpenWorkerEvent() const {
  return isDryingMachine ? Events::OpenAIDryArea : Events::OpenAIHelpersHairCut;
}

void CustomMachine::WashingEffects(engine::SceneObject& childObje) {
  // The empty list is ruled out because looking up a skin in it would throw.
  GetWorld().GetLog().Write("falan filan");
  // The drying desk's animals have been through the wash: rebuilt ones wear its look too.
  if (isDryingMachine && !cleanMaterials.empty()) clean_look::Dress(childObje, cleanMaterials);
}

void CustomMachine::CanvasCloser() {
  if (!aiBuyingOption) return;
  const engine::Preferences& prefs = GetWorld().GetPreferences();
  if (isDryingMachine && (prefs.Has(kDryingBuyableKey) || prefs.Has(kHaircutBuyableKey))) return;
  PlaceAfterBought::ShowPad(*aiBuyingOption, false);
}

void CustomMachine::CanvasOpener() {
  const engine::Preferences& prefs = GetWorld().GetPreferences();
  // Presence of the key is what counts: PressFinished stores 0 under it. The pad's own key in turn
  // means it is already bought.
  if (!prefs.Has(BuyableKey()) || !aiBuyingOption) return;
  const BuyPlace* pad = aiBuyingOption->Find<BuyPlace>();
  if (pad && prefs.Has(pad->SaveName())) return;
  PlaceAfterBought::ShowPad(*aiBuyingOption, true);
}

void CustomMachine::MachineStartedWorking() {
  if (OutputPileWaiting() || isMachineWorking || convertedMaterials.empty()) return;
  PutOnTable(animalInProgressRotation, kPoseSeconds);
  // SaveValue writes the input pile's size as it stands, so it comes after the move to the table.
  _addMaterialToMachine->SaveValue();
  _getMaterialFromMachine->SaveGetMaterial();
}

void CustomMachine::OnTriggerEntry(engine::Collider& other) {
  engine::SceneObject& entering = other.Object();
  if (entering.HasTag(TagManager::PLAYER_TAG)) {
    IItemList* stack = entering.Find<IItemList>();
    // A player carrying something, or arriving at an empty table, is not recorded as inside, so
    // PlayerLeft later sees playerInside_ false. A player object without an item list counts as
    // empty-handed.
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

// Refreshes the speed bonus for each job and notes whose job it is, which PlayerLeft and
// PressFinished need later. The effect's handle goes to _animalProgressing so that PlayerLeft can
// stop it.
engine::RoutineHandle CustomMachine::EnteredArea(bool isPlayer) {
  _machineUpgradedValue = StoredSpeedBonus();
  playerJob_ = isPlayer;
  if (isPlayer) {
    if (PlayerMovement* player = Player()) {
      engine::TweenRotate(player->GetTransform(), kPlayerWorkFacing, kPlayerTurnSeconds);
      if (engine::Animator* animator = PlayerAnimator())
        animator->SetBool(TagManager::WORKING_BOOL_ANIM, true);
      const engine::Handle<engine::SceneObject>& tool =
          isDryingMachine ? player->dryAleti : player->hairCutAleti;
      if (tool) tool->SetActiveSelf(true);
    }
  }
  return RunJob(CuttedTheHair(animal_parts::AnimalOf(*_convertingItem).AnimalParentObject()),
                &_animalProgressing);
}

// Drying is one wait of 0.7 s; a haircut takes 0.15 s per piece, so ten pieces need 1.5 s. The
// body comes as a handle because it may be gone after a wait.
engine::Routine CustomMachine::CuttedTheHair(engine::Handle<engine::SceneObject> body) {
  if (isDryingMachine) {
    co_await engine::WaitSeconds{kDryingSeconds};
    if (body) animal_parts::ShowChild(*body, animal_parts::kWashOverlay, false);
    co_return;
  }
  animal_parts::Named(*body, animal_parts::kFlame).SetActiveSelf(true);
  const std::vector<engine::SceneObject*> pieces = body->Child(animal_parts::kHairGroup).Children();
  for (engine::SceneObject* piece : pieces) {
    // Tested before touching the piece, because the raw pointers are only good while the body
    // exists.
    if (!body) co_return;
    piece->SetActiveSelf(false);
    co_await engine::WaitSeconds{kHairPieceSeconds};
  }
}

void CustomMachine::PressFinished() {
  engine::SceneObject& animal = SendOffTable();
  engine::SceneObject& body = animal_parts::BodyOf(animal);
  animal_parts::Named(body, animal_parts::kFlame).SetActiveSelf(false);
  animal_parts::SetCageMaterial(body, cageOutMaterial);
  // Must precede OpenWorkerEvent().Raise(), since CanvasOpener returns early without this key.
  GetWorld().GetPreferences().WriteInt(BuyableKey(), 0);
  makeAIbuyable.Invoke();
  if (makeMachineWork) makeMachineWork->Raise();
  OpenWorkerEvent().Raise();
  // Presence starts over with each finish, so someone still standing here is no longer counted
  // until a new entry.
  playerInside_ = false;
  workersInside_ = 0;
  if (playerJob_) PutPlayerToolsAway();
  ResetSlider();
}

// Leaving the player's own running job stops it, and a worker in the zone then starts over. If the
// job is the worker's, only the player's tools are put away. A player whose entry was not accepted
// changes nothing while a worker is counted.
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
    StopJob();
    PutPlayerToolsAway();
    if (_convertingItem) {
      animal_parts::Named(animal_parts::BodyOf(*_convertingItem), animal_parts::kFlame).SetActiveSelf(false);
    }
    // Without this the routine could go on hiding hair after the player has left.
    StopRoutine(_animalProgressing);
  }
  // The worker takes the job up again from the start.
  if (workersInside_ > 0) StartWorkLoop(false);
}

void CustomMachine::WorkerLeft() {
  // The count may already be 0, as entries at an empty table are not counted and a finish clears
  // it; the test keeps it from going negative.
  if (workersInside_ > 0) --workersInside_;
  if (workersInside_ > 0 || playerInside_) return;
  _isInTrigger = false;
  StopJob();
}

// Hides all three tools whatever the desk's kind, and tolerates a missing animator, player or
// tool.
void CustomMachine::PutPlayerToolsAway() {
  if (engine::Animator* animator = PlayerAnimator()) animator->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  PlayerMovement* player = Player();
  if (!player) return;
  for (const engine::Handle<engine::SceneObject>* tool :
       {&player->nailCutAleti, &player->hairCutAleti, &player->dryAleti}) {
    if (*tool) (*tool)->SetActiveSelf(false);
  }
}

// Null without a camera controller or a player on it, so callers test the result.
PlayerMovement* CustomMachine::Player() const {
  if (!CameraController::instance || !CameraController::instance->player) return nullptr;
  return CameraController::instance->player->Object().Find<PlayerMovement>();
}
