#pragma once
// The part every grooming desk's machine shares: the input pile, the table, the output grid, the busy
// flag, the desk's animator and the two zones, with the steps that move an animal between them.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "salon/stack/stack_system.h"
#include "salon/stations/i_machine_controller.h"

class AddMaterialToMachine;
class GetMaterialFromMachine;

class MachineController : public engine::Component, public IMachineController {
 public:
  // The input pile, oldest first: the input zone appends, the machine takes the last.
  std::vector<engine::Handle<engine::SceneObject>> convertedMaterials;
  // The table the machine jumps its animal to.
  engine::Handle<engine::Transform> material_machine_enter_pos;
  // The output pile's grid, on the machine's own object.
  engine::Handle<StackSystem> _stackSystem;
  bool isMachineWorking = false;
  engine::Handle<engine::Animator> anim;
  engine::Handle<AddMaterialToMachine> _addMaterialToMachine;
  engine::Handle<GetMaterialFromMachine> _getMaterialFromMachine;
  float animStartValue = 0.f;

  // Machines that wait for their output pile to be collected take nothing while it holds more.
  static constexpr size_t kOutputPileWaitAbove = 8;

  void StartWashing() override {}
  void Press_Finished() override {}
  void MachineUpgradeAnim() override {}
  void WashingEffects(engine::SceneObject& childObje) override = 0;
  [[nodiscard]] virtual std::shared_ptr<engine::Material> CageOutMaterial() const = 0;

  // The desk animator's "anim_speed" follows the desk's speed level.
  void MachineUpgradeUpdate(int currentLevel);

 protected:
  // At creation: the output grid on this object (added when the desk was built without one) and the
  // first input and output zones on it or below it.
  void FindDeskParts();
  [[nodiscard]] bool OutputPileWaiting() const;
  // Takes the newest animal off the input pile and steps the input grid back onto its cell.
  engine::Handle<engine::SceneObject> TakeNewestInput();
  // Sends a finished animal hopping onto the output grid's drop cell, where it joins the output pile
  // when it lands; the drop cell moves on at once.
  void SendToOutputPile(engine::SceneObject& animal, float jumpPower, float jumpSeconds);
  // The speed bonus in seconds kept under the machine object's own name by the desk speed upgrade.
  [[nodiscard]] float StoredSpeedBonus() const;
};
