#pragma once
// Draws the meshes whose material names a texture (a running belt's stripes), one draw each, with
// the material's texture offset and scale, lit by the same light as the other meshes but without
// shadows. Their texture coordinates come from the shape itself, each face mapped across its own
// width, and repeat beyond 0 to 1, so an offset that only grows keeps the texture running.
//
// Textures are generated, not loaded: "Stripes" (light bands across a dark one, along u). A name
// without a texture draws plain white under the material's colour.
#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string_view>

#include "engine/gl/draw_settings.h"
#include "engine/gl/frame_scene.h"
#include "engine/gl/gl_program.h"

namespace engine {

class TexturedMeshPass {
 public:
  static constexpr std::string_view kStripes = "Stripes";

  explicit TexturedMeshPass(const DrawSettings& settings);
  TexturedMeshPass(const TexturedMeshPass&) = delete;
  TexturedMeshPass& operator=(const TexturedMeshPass&) = delete;
  ~TexturedMeshPass();

  // With the view's framebuffer bound, after the opaque meshes. Returns draw calls.
  int Draw(const FrameScene& scene, const glm::mat4& viewProjection);

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };

  [[nodiscard]] GLuint TextureFor(std::string_view name) const;

  DrawSettings settings_;
  std::unique_ptr<GlProgram> program_;
  std::array<GpuMesh, kMeshKindCount> meshes_;
  GLuint stripes_ = 0;
  GLuint white_ = 0;
};

}  // namespace engine
