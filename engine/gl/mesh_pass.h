#pragma once
// Draws the gathered mesh instances: one instanced draw per shape for the shadow map (with the coarse
// meshes) and one or two per shape for the view (coarse and fine), so the cost grows with the kinds
// of shapes, not the number of things; see-through instances follow, far to near, one draw per run of
// one shape. Lighting is one directional light
// with sky and ground ambient, and shadows from a map fitted to the part of the view near the camera.
#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/gl/draw_settings.h"
#include "engine/gl/frame_scene.h"
#include "engine/gl/gl_program.h"

namespace engine {

class Camera;

class MeshPass {
 public:
  explicit MeshPass(const DrawSettings& settings);
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;
  ~MeshPass();

  // Uploads the frame's instances and fits the shadow map to the camera's view.
  void Prepare(const FrameScene& scene, const Camera& camera, float aspect);
  // Renders the shadow map; leaves the framebuffer and viewport as they were. Returns draw calls:
  // none when the casters and the light's view are exactly as the map last drew them, as the map
  // already holds that picture.
  int DrawShadows();
  // With the view's framebuffer bound and cleared.
  int DrawOpaque();
  int DrawSeeThrough();

  [[nodiscard]] const glm::mat4& LightViewProjection() const { return lightViewProjection_; }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  // Where one shape's instances lie in the instance buffer, and the detail to draw them with.
  struct Range {
    MeshKind mesh;
    MeshDetail detail;
    GLint first;
    GLsizei count;
  };

  void PointInstancesAt(const GpuMesh& mesh, GLint first) const;
  int DrawRange(const Range& range) const;
  void SetLighting(const GlProgram& program) const;
  void FitShadows(const Camera& camera, float aspect);

  DrawSettings settings_;
  [[nodiscard]] const GpuMesh& MeshFor(MeshKind kind, MeshDetail detail) const;

  std::array<GpuMesh, kMeshKindCount> fine_;
  std::array<GpuMesh, kMeshKindCount> coarse_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<MeshInstance> staging_;
  std::vector<Range> casterRanges_;
  std::vector<Range> opaqueRanges_;
  std::vector<Range> seeThroughRanges_;

  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> depth_;
  GLuint shadowTexture_ = 0;
  GLuint shadowFramebuffer_ = 0;
  glm::mat4 viewProjection_{1.f};
  glm::mat4 lightViewProjection_{1.f};
  float shadowTexelWorld_ = 0.f;

  // What the shadow map holds: the casters' instances in drawing order, their runs and the light's
  // view. Kept to tell whether a frame's map would come out the same.
  struct DrawnShadows {
    std::vector<MeshInstance> instances;
    std::vector<Range> ranges;
    glm::mat4 lightViewProjection{1.f};
    bool valid = false;
    [[nodiscard]] bool Same(const DrawnShadows& other) const;
  };
  DrawnShadows shadowsNow_;
  DrawnShadows shadowsInMap_;
};

}  // namespace engine
