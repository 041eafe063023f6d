#pragma once
// The cell spacing of a pile grid, shared by every pile laid out with it.
#include "engine/core/data_asset.h"

class StackSO : public engine::DataAsset {
 public:
  // Distance between neighbouring columns, along the world x axis.
  float x = 0.f;
  // Distance between neighbouring layers, along the world y axis.
  float y = 0.f;
  // Distance between neighbouring lines, along the world z axis.
  float z = 0.f;

  [[nodiscard]] float X() const { return x; }
  [[nodiscard]] float Y() const { return y; }
  [[nodiscard]] float Z() const { return z; }
};
