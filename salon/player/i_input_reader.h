#pragma once
// Where the player wants to go this frame.
#include "engine/core/vector.h"

class IInputReader {
 public:
  virtual ~IInputReader() = default;
  // Computed afresh on every read.
  [[nodiscard]] virtual engine::Vector3 MoveDirection() const = 0;
};
