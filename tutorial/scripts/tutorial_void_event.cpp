#include "tutorial/scripts/tutorial_void_event.h"

#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "tutorial/line_positions.h"
#include "tutorial/scripts/tutorial_controller.h"

namespace Packs::Tutorial::Scripts {

void TutorialVoidEvent::AtCreation() {
  _tutorialController = engine::HandleTo(Object().FindInAncestors<TutorialController>());
}

void TutorialVoidEvent::Init(int currentStepId) {
  if (currentStepId == id) CurrentStepStart();
}

void TutorialVoidEvent::CurrentStepStart() {
  if (isAutoPass) condition = true;
  LinePositions* guide = LinePositions::instance.Raw();
  if (guide) guide->Object().SetActiveSelf(true);
  if (followEvent) {
    // Taken off first, so a step started twice still leaves a single listener for the disable hook
    // to remove: the asset outlives this component.
    followEvent->RemoveListener(Listener());
    followEvent->AddListener(Listener());
  }
  if (guide) guide->pos1 = destinationObj;
  if (isCameraPlace && camToShow && CameraController::instance)
    CameraController::instance->ShowThisCameraFor3Sec(*camToShow);
  if (isWait && guide) guide->Object().SetActiveSelf(false);
}

bool TutorialVoidEvent::Execute() {
  if (condition) return true;
  ConditionFalse();
  return false;
}

void TutorialVoidEvent::ConditionFalse() {
  if (isWait && WaitIsOver()) condition = true;
}

void TutorialVoidEvent::WhenDisabled() {
  if (followEvent) followEvent->RemoveListener(Listener());
}

EventScripts::GameAssets::GameEvents::VoidEvent::Listener TutorialVoidEvent::Listener() {
  return EventScripts::GameAssets::GameEvents::VoidEvent::Listener::Of(this,
                                                                       &TutorialVoidEvent::EventActivated);
}

bool TutorialVoidEvent::WaitIsOver() const {
  return WaitSituationObject && UIManager::instance && UIManager::instance->Score() > moneyNeedForContinou &&
         WaitSituationObject->ActiveWithParents();
}

}  // namespace Packs::Tutorial::Scripts
