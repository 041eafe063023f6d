#pragma once
// The machine of the nail desk and of the ribbon desk. A repeating timer puts the newest input
// animal on the table; it is worked only while the player stands in the work zone with empty hands:
// a ring fills over 2 s less the desk's speed bonus, and 0.7 s in the nails are done (nail desk) or
// the bow tie is put on (ribbon desk). Then the animal's progression rises by one and it hops onto
// the output pile. No worker can run this desk.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "engine/ui/slider.h"
#include "game_assets/void_event.h"
#include "salon/stations/machine_controller.h"

class NailTrimmingMachines : public MachineController {
 public:
  bool isNailTrimingMachine = true;
  engine::Vector3 lastRotation{0.f};
  engine::Handle<engine::Transform> toGoLastPostion;
  float timeForMove = 0.f;
  float jumpPower = 0.25f;
  engine::Handle<engine::Slider> circleSlider;
  engine::Handle<engine::BoxCollider> workerCollider;
  engine::Handle<engine::Animator> workerAnimation;
  engine::Handle<engine::ParticleEffect> ps;
  std::shared_ptr<engine::Material> cageOutMaterial;
  engine::Handle<engine::SceneObject> _convertingItem;
  engine::RoutineHandle _enteredAreaCoroutine;
  bool _isThereItemOnTable = false;
  bool _isInTrigger = false;
  bool _isAnimalProgressing = false;
  float _machineProgressionTime = 2.f;
  float _machineUpgradedValue = 0.f;
  EventScripts::GameAssets::GameEvents::VoidEvent* _tutorial_ProgressCheck = nullptr;

  static constexpr float kFirstTakeSeconds = 1.f;
  static constexpr float kTakeEverySeconds = 0.25f;
  static constexpr float kDecorationSeconds = 0.7f;

  void MachineUpgradeAnim() override;
  void WashingEffects(engine::SceneObject& childObje) override;
  [[nodiscard]] std::shared_ptr<engine::Material> CageOutMaterial() const override { return cageOutMaterial; }
  // The take step, on the repeating timer.
  void MachineStartedWorking();

 protected:
  void AtCreation() override;
  void OnTriggerEntry(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  static engine::Task StillOnTrigger(engine::Handle<NailTrimmingMachines> machine);
  // Starts one job: its first step at once, then the ring fills until the finish.
  engine::RoutineHandle EnteredArea();
  engine::Routine CuttedTheHair();
  void PressFinished();
  void ResetSlider();
};
