#pragma once
// Base of the event assets, one kind per payload type.
#include "game_assets/game_asset.h"

class GameEvent : public GameAsset {
 protected:
  GameEvent() = default;
};
