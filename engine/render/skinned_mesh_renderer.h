#pragma once
// Draws a character's body: a primitive shape with a list of materials, one per part of the model.
// The skin is slot 0, so SetSharedMaterial changes the skin and leaves the other parts alone.
#include "engine/render/mesh_kind.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  MeshKind mesh = MeshKind::Capsule;
};

}  // namespace engine
