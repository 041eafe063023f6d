#include "tutorial/scripts/tutorial_controller.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/world.h"

namespace Packs::Tutorial::Scripts {

namespace {

constexpr std::string_view kTrueText = "True";

// "True" or "False" in any letter case, as the finished mark may have been written by hand; anything
// else reads as not finished, so a damaged mark shows the tutorial again rather than breaking it.
bool ReadsTrue(std::string_view text) {
  return std::equal(text.begin(), text.end(), kTrueText.begin(), kTrueText.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

void TutorialController::AtCreation() {
  engine::World& world = GetWorld();
  engine::Preferences& prefs = world.GetPreferences();
  // Only the exact mark removes the objects; the flag below still reads any letter case.
  if (prefs.ReadString(CompleteKey) == kTrueText) {
    if (tutorialLineRenderer) world.Destroy(*tutorialLineRenderer);
    world.Destroy(Object());
  }
  isComplated = ReadsTrue(prefs.ReadString(CompleteKey, "false"));
  currentStep = std::max(0, prefs.ReadInt(TutorialCurrentStepKey, 0));
  CollectSteps();
}

void TutorialController::CollectSteps() {
  steps.clear();
  if (Object().ChildCount() == 0) return;
  std::vector<ITutorialStep*> found;
  size_t count = 0;
  for (engine::SceneObject* child : Object().Child(0).Children()) {
    ITutorialStep* step = child->Find<ITutorialStep>();
    if (!step) continue;
    found.push_back(step);
    count = std::max(count, found.size());
    if (step->Id() >= 0) count = std::max(count, static_cast<size_t>(step->Id()) + 1);
  }
  steps.resize(count);
  // A step with a negative Id has no place; of two with one Id, the later child keeps it.
  for (ITutorialStep* step : found) {
    if (step->Id() >= 0) steps[static_cast<size_t>(step->Id())] = engine::HandleTo(step);
  }
}

void TutorialController::AtStart() {
  for (const auto& step : steps) {
    if (ITutorialStep* s = step.Raw()) s->Init(currentStep);
  }
}

void TutorialController::Execute() {
  if (isComplated) return;
  // A stored step at or past the end means every step was done: the game stopped between saving the
  // last index and the finished mark.
  if (currentStep >= static_cast<int>(steps.size())) {
    Finish();
    return;
  }
  // An empty entry counts as done.
  ITutorialStep* step = StepAt(currentStep);
  if (step && !step->Execute()) return;
  Advance();
}

void TutorialController::Advance() {
  ++currentStep;
  GetWorld().GetPreferences().WriteInt(TutorialCurrentStepKey, currentStep);
  if (currentStep < static_cast<int>(steps.size())) {
    if (ITutorialStep* finished = StepAt(currentStep - 1)) finished->ExitStep();
    if (ITutorialStep* next = StepAt(currentStep)) next->Init(currentStep);
    return;
  }
  Finish();
}

void TutorialController::Finish() {
  isComplated = true;
  GetWorld().GetPreferences().WriteString(CompleteKey, kTrueText);
  if (tutorialLineRenderer) tutorialLineRenderer->SetActiveSelf(false);
}

ITutorialStep* TutorialController::StepAt(int index) const {
  if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
  return steps[static_cast<size_t>(index)].Raw();
}

}  // namespace Packs::Tutorial::Scripts
