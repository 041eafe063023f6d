#pragma once
// Base of the game's own data assets: events, variables and the variable setter.
#include <string>

#include "engine/core/data_asset.h"

class GameAsset : public engine::DataAsset {
 public:
  // A note kept with the asset for whoever authored it; the game never reads it.
  std::string eventInfo;

 protected:
  GameAsset() = default;
};
