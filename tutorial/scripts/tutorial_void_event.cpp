/*
 * Each way a step can finish meets in one flag, condition: an auto-pass sets it at the start, the
 * event listener when the event is raised, and the wait test during the per-frame poll. Execute
 * reports that flag and, while it is false, lets ConditionFalse update the guide line and test the
 * wait. Nothing here clears the flag, so a finished step stays finished.
 */
#include "tutorial/scripts/tutorial_void_event.h"

#include "salon/economy/buy_place.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "tutorial/line_positions.h"
#include "tutorial/scripts/tutorial_controller.h"

namespace Packs::Tutorial::Scripts {

void TutorialVoidEvent::AtCreation() {
  _tutorialController = engine::HandleTo(Object().FindInAncestors<TutorialController>());
}

void TutorialVoidEvent::AtStart() {
  // Without a pad found here, the affordability check returns early and leaves the line as it was.
  if (isBuyPlace && destinationObj) _buyPlace = engine::HandleTo(destinationObj->Object().Find<BuyPlace>());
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
  // Must follow the activation above, or a waiting step would show the line.
  if (isWait && guide) guide->Object().SetActiveSelf(false);
}

bool TutorialVoidEvent::Execute() {
  // A wait that ends inside ConditionFalse is reported on the next call.
  if (condition) return true;
  ConditionFalse();
  return false;
}

void TutorialVoidEvent::ConditionFalse() {
  if (isBuyPlace) ShowGuideLineWhileAffordable();
  if (isWait && WaitIsOver()) condition = true;
}

void TutorialVoidEvent::WhenDisabled() {
  // ExitStep removes nothing, so a finished step keeps listening until this runs.
  if (followEvent) followEvent->RemoveListener(Listener());
}

EventScripts::GameAssets::GameEvents::VoidEvent::Listener TutorialVoidEvent::Listener() {
  return EventScripts::GameAssets::GameEvents::VoidEvent::Listener::Of(this,
                                                                       &TutorialVoidEvent::EventActivated);
}

// Equal is not enough: the line shows only while the balance is above the price left.
void TutorialVoidEvent::ShowGuideLineWhileAffordable() {
  if (!_buyPlace || !UIManager::instance || !_tutorialController) return;
  if (engine::SceneObject* guide = _tutorialController->tutorialLineRenderer.Raw())
    guide->SetActiveSelf(UIManager::instance->Score() > _buyPlace->_MoneyForBuy());
}

bool TutorialVoidEvent::WaitIsOver() const {
  // With a threshold of 100, a balance of 100 keeps waiting and 101 can pass.
  return WaitSituationObject && UIManager::instance && UIManager::instance->Score() > moneyNeedForContinou &&
         WaitSituationObject->ActiveWithParents();
}

}  // namespace Packs::Tutorial::Scripts
