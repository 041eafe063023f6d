#pragma once
// A target for a desk's animation events, passing them on to the desk's machine.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class MachineController;

class AnimationsFunctionController : public engine::Component {
 public:
  void PressFinished();

 protected:
  void AtStart() override;

 private:
  engine::Handle<MachineController> machineController;
};
