#pragma once
// The carried stack of a character entering a zone. The player's object must carry one; when it
// does not, the zone's work fails as its task would, through the unobserved-error report, and the
// game goes on.
#include <string_view>

#include "engine/core/scene_object.h"
#include "salon/stack/i_item_list.h"

IItemList* CarriedStackOf(engine::SceneObject& entrant, std::string_view zone);
