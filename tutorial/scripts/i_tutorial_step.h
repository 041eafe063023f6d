#pragma once
// One step of the step tutorial, as its controller runs it: the controller files each step under its
// Id, starts the current one through Init, asks it each frame whether it is done, and ends it when the
// next one starts.
#include "engine/core/transform.h"

namespace Packs::Tutorial::Scripts {

class ITutorialStep {
 public:
  virtual ~ITutorialStep() = default;

  // The step's place in the tutorial, from 0.
  [[nodiscard]] virtual int Id() const = 0;
  // The step starts itself when the current step is its own.
  virtual void Init(int currentStepId) = 0;
  virtual void NotCurrentStep() = 0;
  virtual void CurrentStepStart() = 0;
  // Asked each frame while the step is current: true once it is done.
  virtual bool Execute() = 0;
  virtual void ConditionTrue() = 0;
  virtual void ConditionFalse() = 0;
  [[nodiscard]] virtual bool Condition() const = 0;
  virtual void ExitStep() = 0;
  // The place the step leads the player to; null when it has none.
  [[nodiscard]] virtual engine::Transform* Destination() const = 0;
};

}  // namespace Packs::Tutorial::Scripts
