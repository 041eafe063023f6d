#pragma once
// A one-shot hint: a trigger zone that runs its event list the first time the player walks in, and
// never again. That it fired is kept in the preferences under the hint object's own name; a hint can
// wait behind another key (the hint before it), and at a later start it runs its after-hint list so
// the scene shows what the hint led to.
//
// Not the step tutorial's controller (Packs::Tutorial::Scripts::TutorialController); the two only
// share the short name.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/event_list.h"

class TutorialController : public engine::Component {
 public:
  // The key that must exist before this hint may fire, when isBionceki is set.
  std::string biOnceki;
  bool isBionceki = false;
  // Run when the player walks in and the hint fires.
  engine::EventList a;
  // Run at start when the hint has fired in an earlier run.
  engine::EventList ifAlreadyBought;

 protected:
  void AtStart() override;
  void OnTriggerEntry(engine::Collider& other) override;
};
