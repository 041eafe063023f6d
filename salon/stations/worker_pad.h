#pragma once
// A desk's worker pad as its machine sees it: a buy pad shown by its box collider and its first two
// children, bought once its save name is a key of the store.
#include "engine/core/scene_object.h"
#include "engine/platform/preferences.h"

namespace worker_pad {

void Show(engine::SceneObject& pad);
void Hide(engine::SceneObject& pad);
[[nodiscard]] bool Bought(const engine::SceneObject& pad, const engine::Preferences& prefs);

}  // namespace worker_pad
