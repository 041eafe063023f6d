/*
 * Switches a pad's collider and leading children together, and answers from the preferences
 * whether the pad was bought; built without the buy-place header, Bought is false for every pad.
 */
#include "salon/stations/worker_pad.h"

#include "engine/physics/box_collider.h"
#if __has_include("salon/economy/buy_place.h")
#include "salon/economy/buy_place.h"
#define SALON_HAS_BUY_PLACE 1
#endif

namespace worker_pad {

namespace {
void SetShown(engine::SceneObject& pad, bool shown) {
  if (auto* volume = pad.Find<engine::BoxCollider>()) volume->SetEnabled(shown);
  // The pad object itself stays active, and children from the third on keep their state.
  for (size_t child = 0; child < 2 && child < pad.ChildCount(); ++child) pad.Child(child).SetActiveSelf(shown);
}
}  // namespace

void Show(engine::SceneObject& pad) { SetShown(pad, true); }
void Hide(engine::SceneObject& pad) { SetShown(pad, false); }

bool Bought(const engine::SceneObject& pad, const engine::Preferences& prefs) {
#ifdef SALON_HAS_BUY_PLACE
  const BuyPlace* place = pad.Find<BuyPlace>();
  // A pad with no BuyPlace counts as not bought.
  return place && prefs.Has(place->SaveName());
#else
  (void)pad;
  (void)prefs;
  return false;
#endif
}

}  // namespace worker_pad
