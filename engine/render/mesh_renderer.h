#pragma once
// Draws one primitive shape at its object's transform with the material of slot 0.
#include "engine/render/mesh_kind.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshKind mesh = MeshKind::Box;
};

}  // namespace engine
