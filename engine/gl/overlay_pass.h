#pragma once
// Draws the frame's flat things from the sprite atlas, blended over the meshes and tested against
// their depth without writing it: the floor marks (pulled toward the camera a little, so marks on a
// floor never flicker into it), then the effects, then the labels. One draw for each of the three.
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/gl/frame_scene.h"
#include "engine/gl/gl_program.h"

namespace engine {

class OverlayPass {
 public:
  OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;
  ~OverlayPass();

  // Uploads the three layers in one buffer.
  void Prepare(const FrameScene& scene, const glm::mat4& viewProjection, GLuint atlasTexture);
  int DrawFloorMarks() { return DrawLayer(floor_, true); }
  int DrawEffectsAndLabels() { return DrawLayer(effects_, false) + DrawLayer(labels_, false); }

 private:
  struct Layer {
    GLint first = 0;
    GLsizei count = 0;
  };
  int DrawLayer(const Layer& layer, bool onFloor);

  std::unique_ptr<GlProgram> program_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  size_t capacity_ = 0;
  std::vector<OverlayVertex> staging_;
  Layer floor_;
  Layer effects_;
  Layer labels_;
  glm::mat4 viewProjection_{1.f};
  GLuint atlasTexture_ = 0;
};

}  // namespace engine
