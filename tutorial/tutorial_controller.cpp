#include "tutorial/tutorial_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "salon/tag_manager.h"

namespace {
// Only presence is read.
constexpr int kFiredValue = 0;
}  // namespace

void TutorialController::AtStart() {
  if (GetWorld().GetPreferences().Has(Object().Name())) ifAlreadyBought.Invoke();
}

void TutorialController::OnTriggerEntry(engine::Collider& other) {
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (isBionceki && !prefs.Has(biOnceki)) return;
  if (prefs.Has(Object().Name())) return;
  // A worker or customer passing through leaves the hint armed: it is the player's to see.
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  a.Invoke();
  prefs.WriteInt(Object().Name(), kFiredValue);
}
