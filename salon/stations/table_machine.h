#pragma once
// A machine that works one animal at a time on its table while someone stands in its work zone:
// the haircut and drying desks, and the nail and ribbon desks. It moves the newest input animal onto
// the table on its repeating timer, runs a job while its ring fills over 2 s less the desk's speed
// bonus, and sends the finished animal, one progression higher, onto the output pile.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "engine/ui/slider.h"
#include "salon/stations/machine_controller.h"

class TableMachine : public MachineController {
 public:
  // The animal root's local rotation as it leaves the table.
  engine::Vector3 lastRotation{0.f};
  // Height of the hop onto the table.
  float jumpPower = 0.25f;
  // The job's progress ring; its object shows only while a job runs.
  engine::Handle<engine::Slider> circleSlider;
  // The work zone: the trigger on the machine's own object whose reports drive the jobs.
  engine::Handle<engine::BoxCollider> workerCollider;
  // The desk's worker figure, or the desk's own model, working while a job runs.
  engine::Handle<engine::Animator> workerAnimation;
  std::shared_ptr<engine::Material> cageOutMaterial;
  // The animal on the table; still names the last one after it has left.
  engine::Handle<engine::SceneObject> _convertingItem;
  // The last job started; never cleared.
  engine::RoutineHandle _enteredAreaCoroutine;
  bool _isThereItemOnTable = false;
  // Someone stands in the work zone.
  bool _isInTrigger = false;
  // A job runs.
  bool _isAnimalProgressing = false;
  // The base job time and the desk's speed bonus, in seconds.
  float _machineProgressionTime = 2.f;
  float _machineUpgradedValue = 0.f;

  static constexpr const char* kTakeMethod = "MachineStartedWorking";
  static constexpr float kFirstTakeSeconds = 1.f;
  static constexpr float kTakeEverySeconds = 0.25f;

  void MachineUpgradeAnim() override;
  [[nodiscard]] std::shared_ptr<engine::Material> CageOutMaterial() const override { return cageOutMaterial; }
  // The take step, on the repeating timer.
  virtual void MachineStartedWorking() = 0;

 protected:
  // At creation: the desk's parts, the take step's timer and the speed bonus.
  void AtCreation() override;

  // The take step's common part: the newest input animal grows, loses its cage, turns its body to
  // `bodyRotation` and hops onto the table, with the work zone switched off and on again so that
  // whoever already waits there is reported afresh. Returns the animal.
  engine::SceneObject& PutOnTable(const engine::Vector3& bodyRotation, float poseSeconds);
  // Starts the work loop of someone who just entered with empty hands.
  void StartWorkLoop(bool isPlayer);
  // One job: its kind's first step is done; this runs the rest of the first step (the animal's
  // animator, the ring, the worker, the job's visuals) and fills the ring until the finish. The
  // visuals' own handle goes to `visualsHandle` when given.
  engine::RoutineHandle RunJob(engine::Routine visuals, engine::RoutineHandle* visualsHandle = nullptr);
  // A job's start, for the player or a worker.
  virtual engine::RoutineHandle EnteredArea(bool isPlayer) = 0;
  // The finish's common part: the animal hops to the output pile one progression higher, the flags,
  // animators and work zone are reset. Returns the animal; the kind's own finishing follows.
  engine::SceneObject& SendOffTable();
  virtual void PressFinished() = 0;
  // Hides the ring and drains it.
  void ResetSlider();
  // Stops the job running, if any job was ever started here, and drains the ring.
  void StopJob();
  // The player character's animator, through the camera rig; null without a player.
  [[nodiscard]] engine::Animator* PlayerAnimator() const;

 private:
  static engine::Task StillOnTrigger(engine::Handle<TableMachine> machine, bool isPlayer);
};
