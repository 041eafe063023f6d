#pragma once
// Makes a belt look as if it runs, by scrolling the texture of one of its renderer's materials.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/skinned_mesh_renderer.h"

class UVAnimationMachine : public engine::Component {
 public:
  engine::Handle<engine::SkinnedMeshRenderer> belt;
  float scrollSpeed = 1.f;
  int index_material = 0;
  // Only grows: the texture repeats, so the offset needs no wrapping.
  float offSet = 0.f;

 protected:
  void EachFrame() override;
};
