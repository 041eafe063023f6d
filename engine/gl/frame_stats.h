#pragma once
// What drawing one frame took.
#include <cstddef>

namespace engine {

struct FrameStats {
  int drawCalls = 0;
  int shadowDrawCalls = 0;
  int screenDrawCalls = 0;
  size_t meshInstances = 0;
  size_t overlayTriangles = 0;
  size_t screenWidgets = 0;
  bool hadCamera = false;
};

}  // namespace engine
