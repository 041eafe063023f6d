#pragma once
// Marks the top of a box on this object as floor that navigation agents walk on. The navigation mesh
// is built from every enabled floor of the scene when the scene loads: a floor brings the world's
// navigation into being as it is created, so that the build happens in the load and not in the
// frame of the first agent.
#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavFloor : public Component {
 public:
  // The box in the object's local space; its top face (local +y) is the walkable surface.
  Vector3 center{0.f};
  Vector3 size{1.f};

  // The top face placed in the world by the object's transform.
  [[nodiscard]] NavFloorSurface WorldSurface() const;

 protected:
  void AtCreation() override;
};

}  // namespace engine
