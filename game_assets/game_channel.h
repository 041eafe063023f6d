#pragma once
// Base kept for channel assets; the game defines none yet.
#include "game_assets/game_asset.h"

class GameChannel : public GameAsset {
 protected:
  GameChannel() = default;
};
