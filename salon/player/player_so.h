#pragma once
// The player character's tuning.
#include "engine/core/data_asset.h"

class PlayerSO : public engine::DataAsset {
 public:
  // Base walking speed, in world units per second for a horizontal direction of length 1.
  float speed = 0.f;
};
