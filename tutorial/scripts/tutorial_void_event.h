#pragma once
// The tutorial's one kind of step: while current it points the guide line at its destination and
// waits until its event asset is raised by the salon, or passes at once, or (a waiting step) until the
// balance exceeds a threshold while a chosen object is active. It may open with a 3-second camera
// shot; a step that points at a buy pad shows the guide line only while the player can afford it.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/virtual_camera.h"
#include "game_assets/void_event.h"
#include "tutorial/scripts/i_tutorial_step.h"
#include "tutorial/scripts/tutorial_step.h"

class BuyPlace;

namespace Packs::Tutorial::Scripts {

class TutorialController;

class TutorialVoidEvent : public TutorialStep, public ITutorialStep {
 public:
  bool condition = false;
  int id = 0;
  EventScripts::GameAssets::GameEvents::VoidEvent* followEvent = nullptr;
  // Waiting step: ends on the balance and object condition, with the guide line hidden.
  bool isWait = false;
  // destinationObj is a buy pad: the guide line shows only while the balance exceeds its price left.
  bool isBuyPlace = false;
  bool isAutoPass = false;
  // JUST FOR WAIT PLACES: the object that must be active in the hierarchy.
  engine::Handle<engine::SceneObject> WaitSituationObject;
  // The balance must be strictly greater than this.
  int moneyNeedForContinou = 0;
  bool isCameraPlace = false;
  engine::Handle<engine::VirtualCamera> camToShow;
  engine::Handle<TutorialController> _tutorialController;
  engine::Handle<BuyPlace> _buyPlace;

  [[nodiscard]] int Id() const override { return id; }
  void Init(int currentStepId) override;
  void NotCurrentStep() override {}
  void CurrentStepStart() override;
  bool Execute() override;
  void ConditionTrue() override {}
  void ConditionFalse() override;
  [[nodiscard]] bool Condition() const override { return condition; }
  void ExitStep() override {}
  [[nodiscard]] engine::Transform* Destination() const override { return destinationObj.Raw(); }

 protected:
  void AtCreation() override;
  void AtStart() override;
  void WhenDisabled() override;

 private:
  void EventActivated() { condition = true; }
  [[nodiscard]] EventScripts::GameAssets::GameEvents::VoidEvent::Listener Listener();
  void ShowGuideLineWhileAffordable();
  [[nodiscard]] bool WaitIsOver() const;
};

}  // namespace Packs::Tutorial::Scripts
