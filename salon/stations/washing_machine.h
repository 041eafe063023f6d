#pragma once
// The washing desk's machine, which works by itself: on a repeating timer it tips the newest input
// animal into the tub, carries it along the wash run, gives it the clean look of its kind on the way
// and hops it onto the output pile with its progression one higher, 2.95 s from take to landing.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "salon/animal_type.h"
#include "salon/stations/machine_controller.h"

class WashingMachine : public MachineController {
 public:
  engine::Vector3 lastRotation{0.f};
  // The end and the middle of the wash run.
  engine::Handle<engine::Transform> toGoLastPostion;
  engine::Handle<engine::Transform> middlePosition;
  float jumpPower = 0.25f;
  std::shared_ptr<engine::Material> cageOutMaterial;
  engine::Handle<engine::SceneObject> _convertingItem;
  engine::Handle<engine::Animator> _anim;
  // The bubble spray, on while an animal is washed.
  engine::Handle<engine::SceneObject> bubblesPuskurtme;
  // The clean skin of each kind, in AnimalType order.
  std::vector<std::shared_ptr<engine::Material>> cleanMaterials;

  static constexpr float kFirstTakeSeconds = 1.f;
  static constexpr float kTakeEverySeconds = 0.25f;
  static constexpr float kIntoTubSeconds = 0.65f;
  static constexpr float kToMiddleSeconds = 1.15f;
  static constexpr float kToEndSeconds = 1.f;
  static constexpr float kLandingSeconds = 0.15f;

  void WashingEffects(engine::SceneObject& childObje) override;
  [[nodiscard]] std::shared_ptr<engine::Material> CageOutMaterial() const override { return cageOutMaterial; }
  [[nodiscard]] const std::shared_ptr<engine::Material>& CleanMaterial(AnimalType animalType) const;
  // The take and the wash, on the repeating timer.
  void MachineStartedWorking();

 protected:
  void AtCreation() override;

 private:
  void PressFinished();
  void Land();

  // The body holder carries the kind's size; the wash gives it back afterwards.
  engine::Vector3 bodyScale_{1.f};
};
