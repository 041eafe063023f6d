#pragma once
// The machine of the haircut desk and of the drying desk. A repeating timer moves the newest input
// animal onto the table; it is worked while the player, empty-handed, or the desk's worker stands in
// the work zone: a ring fills over 2 s less the desk's speed bonus while the clippers take the hair
// off under the flame (haircut) or the wash overlay dries away (drying). Then the animal's
// progression rises by one, it hops onto the output pile, and the kind's worker pad is offered.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "engine/ui/event_list.h"
#include "engine/ui/slider.h"
#include "game_assets/void_event.h"
#include "salon/stations/machine_controller.h"

class PlayerMovement;

class CustomMachine : public MachineController {
 public:
  bool isDryingMachine = false;
  engine::Vector3 lastRotation{0.f};
  engine::Vector3 animalInProgressRotation{0.f};
  float jumpPower = 0.25f;
  engine::Handle<engine::Slider> circleSlider;
  engine::Handle<engine::BoxCollider> workerCollider;
  engine::Handle<engine::Animator> workerAnimation;
  engine::Handle<engine::SceneObject> _convertingItem;
  engine::RoutineHandle _enteredAreaCoroutine;
  engine::RoutineHandle _animalProgressing;
  bool _isThereItemOnTable = false;
  bool _isInTrigger = false;
  bool _isAnimalProgressing = false;
  float _machineProgressionTime = 2.f;
  float _machineUpgradedValue = 0.f;
  std::shared_ptr<engine::Material> cageOutMaterial;
  // The worker pad: a buy pad whose first two children and box collider this machine shows and hides.
  engine::Handle<engine::SceneObject> aiBuyingOption;
  engine::EventList makeAIbuyable;
  EventScripts::GameAssets::GameEvents::VoidEvent* makeMachineWork = nullptr;
  // The clean skins by animal kind, so that the drying desk's rebuilt animals look washed; optional.
  std::vector<std::shared_ptr<engine::Material>> cleanMaterials;

  static constexpr const char* kHaircutBuyableKey = "haircutAIBuyableControl";
  static constexpr const char* kDryingBuyableKey = "dryingAIBuyableControl";
  static constexpr float kFirstTakeSeconds = 1.f;
  static constexpr float kTakeEverySeconds = 0.25f;
  static constexpr float kPadOfferDelaySeconds = 0.75f;
  static constexpr float kHairPieceSeconds = 0.15f;
  static constexpr float kDryingSeconds = 0.7f;

  void MachineUpgradeAnim() override;
  void WashingEffects(engine::SceneObject& childObje) override;
  [[nodiscard]] std::shared_ptr<engine::Material> CageOutMaterial() const override { return cageOutMaterial; }

  // Offers the worker pad once this kind has finished an animal and the pad is not bought yet.
  void CanvasOpener();
  void CanvasCloser();
  // The take step, on the repeating timer.
  void MachineStartedWorking();

 protected:
  void AtCreation() override;
  void WhenEnabled() override;
  void AtStart() override;
  void WhenDisabled() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  [[nodiscard]] std::string_view BuyableKey() const;
  engine::Delegate<>& OpenWorkerEvent() const;
  engine::Routine OfferPadAfterStart();
  void StartWorkLoop(bool isPlayer);
  static engine::Task StillOnTrigger(engine::Handle<CustomMachine> machine, bool isPlayer);
  // Starts one job: its first step at once, then the ring fills until the finish.
  engine::RoutineHandle EnteredArea(bool isPlayer);
  engine::Routine CuttedTheHair(engine::Handle<engine::SceneObject> body);
  void PressFinished();
  void ResetSlider();
  void PlayerLeft();
  void WorkerLeft();
  void PutPlayerToolsAway();
  [[nodiscard]] PlayerMovement* Player() const;
  [[nodiscard]] engine::Animator* PlayerAnimator() const;

  // Who stands in the work zone as far as its reports tell: the player whose entry was accepted,
  // and the workers.
  bool playerInside_ = false;
  int workersInside_ = 0;
  // Whose job runs: the player's turns the character and shows its tool.
  bool playerJob_ = false;
};
