#pragma once
// The step tutorial: runs the steps found under its first child one at a time, in Id order, from the
// step saved in the preferences; after the last one it marks the tutorial finished for good and hides
// the guide line. A finished tutorial removes itself and the guide line as the scene is created.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "tutorial/scripts/i_tutorial_step.h"

namespace Packs::Tutorial::Scripts {

class TutorialController : public engine::Component {
 public:
  // Index = Id. An Id no step carries leaves an empty entry, which the tutorial passes over.
  std::vector<engine::Handle<ITutorialStep>> steps;
  bool isComplated = false;
  int currentStep = 0;
  static constexpr std::string_view CompleteKey = "TutorialIsCompleted";
  static constexpr std::string_view TutorialCurrentStepKey = "TutorialStep";
  // The guide line's own object.
  engine::Handle<engine::SceneObject> tutorialLineRenderer;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void EachFrame() override { Execute(); }

 public:
  // The per-frame check: asks the current step whether it is done and moves on when it is.
  void Execute();

 private:
  void CollectSteps();
  void Advance();
  void Finish();
  [[nodiscard]] ITutorialStep* StepAt(int index) const;
};

}  // namespace Packs::Tutorial::Scripts
