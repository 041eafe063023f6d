#pragma once
// The pointer (a mouse or a finger) over the world: a press and a release at screen points become
// picks along the main camera's rays through them, so a press released over the same collider taps
// it. Screen points are in pixels from the top-left corner, y growing downward.
#include <optional>

#include "engine/core/vector.h"
#include "engine/physics/ray.h"

namespace engine {

class World;

class Pointer {
 public:
  // The ray from the world's main camera through the screen point; nothing without a main camera.
  [[nodiscard]] static std::optional<Ray> RayFromMainCamera(World& world, Vector2 screenPixels,
                                                            Vector2 screenSize);
  // Hand the press or release to the world's physics. False, and nothing happens, when the world has
  // no main camera or no physics (nothing could be tapped).
  static bool PressAt(World& world, Vector2 screenPixels, Vector2 screenSize);
  static bool ReleaseAt(World& world, Vector2 screenPixels, Vector2 screenSize);
};

}  // namespace engine
