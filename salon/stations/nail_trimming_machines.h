#pragma once
// The machine of the nail desk and of the ribbon desk, worked only while the player stands in the
// work zone with empty hands: 0.7 s into a job the nails are done (nail desk) or the bow tie goes on
// (ribbon desk), and the finish writes both pile counts. No worker can run this desk.
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/particle_effect.h"
#include "engine/schedule/routine.h"
#include "game_assets/void_event.h"
#include "salon/stations/table_machine.h"

class NailTrimmingMachines : public TableMachine {
 public:
  bool isNailTrimingMachine = true;
  // Not read: the finished animal hops straight onto the output pile.
  engine::Handle<engine::Transform> toGoLastPostion;
  float timeForMove = 0.f;
  // Plays from 0.7 s into a job until its finish.
  engine::Handle<engine::ParticleEffect> ps;
  EventScripts::GameAssets::GameEvents::VoidEvent* _tutorial_ProgressCheck = nullptr;

  static constexpr float kDecorationSeconds = 0.7f;

  void WashingEffects(engine::SceneObject& childObje) override;
  void MachineStartedWorking() override;

 protected:
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;
  engine::RoutineHandle EnteredArea(bool isPlayer) override;
  void PressFinished() override;

 private:
  engine::Routine CuttedTheHair();
};
