#pragma once
// Moves the player character.
#include "engine/core/vector.h"

class IMover {
 public:
  virtual ~IMover() = default;
  virtual void FixedTick(engine::Vector3 moveDirection) = 0;
  // Re-reads the bought speed bonus.
  virtual void SpeedUpgraded() = 0;
};
