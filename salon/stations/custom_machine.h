#pragma once
// The machine of the haircut desk and of the drying desk, worked while the player, empty-handed, or
// the desk's worker stands in the work zone: the clippers take the hair off under the flame
// (haircut) or the wash overlay dries away (drying). Each finish offers the kind's worker pad.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/render/material.h"
#include "engine/schedule/routine.h"
#include "engine/ui/event_list.h"
#include "game_assets/void_event.h"
#include "salon/stations/table_machine.h"

class PlayerMovement;

class CustomMachine : public TableMachine {
 public:
  bool isDryingMachine = false;
  // The body holder's local rotation while the animal lies on the table.
  engine::Vector3 animalInProgressRotation{0.f};
  // The last hair or overlay routine started.
  engine::RoutineHandle _animalProgressing;
  // The worker pad: a buy pad whose first two children and box collider this machine shows and hides.
  engine::Handle<engine::SceneObject> aiBuyingOption;
  engine::EventList makeAIbuyable;
  EventScripts::GameAssets::GameEvents::VoidEvent* makeMachineWork = nullptr;
  // The clean skins by animal kind, so that the drying desk's rebuilt animals look washed; optional.
  std::vector<std::shared_ptr<engine::Material>> cleanMaterials;

  static constexpr const char* kHaircutBuyableKey = "haircutAIBuyableControl";
  static constexpr const char* kDryingBuyableKey = "dryingAIBuyableControl";
  static constexpr float kPadOfferDelaySeconds = 0.75f;
  static constexpr float kHairPieceSeconds = 0.15f;
  static constexpr float kDryingSeconds = 0.7f;

  void WashingEffects(engine::SceneObject& childObje) override;
  // Offers the worker pad once this kind has finished an animal and the pad is not bought yet.
  void CanvasOpener();
  void CanvasCloser();
  void MachineStartedWorking() override;

 protected:
  void WhenEnabled() override;
  void AtStart() override;
  void WhenDisabled() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;
  engine::RoutineHandle EnteredArea(bool isPlayer) override;
  void PressFinished() override;

 private:
  [[nodiscard]] std::string_view BuyableKey() const;
  engine::Delegate<>& OpenWorkerEvent() const;
  engine::Routine OfferPadAfterStart();
  engine::Routine CuttedTheHair(engine::Handle<engine::SceneObject> body);
  void PlayerLeft();
  void WorkerLeft();
  void PutPlayerToolsAway();
  [[nodiscard]] PlayerMovement* Player() const;

  // Who stands in the work zone as far as its reports tell: the player whose entry was accepted,
  // and the workers.
  bool playerInside_ = false;
  int workersInside_ = 0;
  // Whose job runs: the player's turns the character and shows its tool.
  bool playerJob_ = false;
};
