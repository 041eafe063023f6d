#pragma once
// What the world shows from one camera in one frame, gathered on the CPU before anything is drawn:
// the primitive meshes as instances grouped by shape (the opaque ones by whether the camera sees
// them, whether they cast shadows and how much detail their size on the screen calls for; the
// see-through ones in view, sorted far to near), and the flat things as triangles on the sprite
// atlas: marks on the floor (sprites, and world widgets that do not face the camera), effects
// (particles as billboards, lines as ribbons facing the camera) and labels (world widgets facing the
// camera, far to near).
//
// Gathering reuses its buffers, so a scene of steady size allocates nothing for them frame to frame.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/core/vector.h"
#include "engine/gl/drawn_components.h"
#include "engine/gl/primitive_mesh.h"
#include "engine/gl/widget_painter.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class Canvas;
class LineRenderer;
class ParticleEffect;
class SceneObject;
class SpriteRenderer;
class World;

struct MeshInstance {
  glm::mat4 model;
  uint32_t color;
};

// The opaque instances of one shape, in the order the instance buffer keeps them, so that each pass
// draws one run: the shadow map the three casting buckets, the view the two coarse and the two fine.
enum class MeshBucket { CoarseNoShadow, CoarseCasting, UnseenCasting, FineCasting, FineNoShadow };
inline constexpr int kMeshBucketCount = 5;

struct SeeThroughInstance {
  MeshInstance instance;
  MeshKind mesh;
  float depth;
};

// A mesh whose material names a texture: drawn on its own with the material's texture placement.
struct TexturedInstance {
  glm::mat4 model;
  MeshKind mesh;
  // Alive for the frame: its renderer holds it.
  const Material* material;
};

struct OverlayVertex {
  Vector3 position;
  Vector2 uv;
  uint32_t color;
};

class FrameScene {
 public:
  // Round shapes narrower than this many pixels on the screen are drawn with their coarse mesh.
  static constexpr float kCoarseBelowPixels = 48.f;

  explicit FrameScene(const SpriteAtlas& atlas) : atlas_(atlas), painter_(atlas) {}

  // `viewport` is the size in pixels the camera's view is drawn at.
  void Gather(World& world, const Camera& camera, Vector2 viewport);

  [[nodiscard]] const std::vector<MeshInstance>& Instances(MeshKind kind, MeshBucket bucket) const {
    return opaque_[Slot(kind)][static_cast<size_t>(bucket)];
  }
  [[nodiscard]] const std::vector<SeeThroughInstance>& SeeThrough() const { return seeThrough_; }
  [[nodiscard]] const std::vector<TexturedInstance>& Textured() const { return textured_; }
  [[nodiscard]] const std::vector<OverlayVertex>& FloorMarks() const { return floor_; }
  [[nodiscard]] const std::vector<OverlayVertex>& Effects() const { return effects_; }
  [[nodiscard]] const std::vector<OverlayVertex>& Labels() const { return labels_; }
  [[nodiscard]] size_t MeshInstanceCount() const;

  [[nodiscard]] static size_t Slot(MeshKind kind) { return static_cast<size_t>(kind); }

 private:
  // Reused every frame so gathering allocates nothing.
  DrawnComponents drawn_;
  // The placements of the objects from a root down to the last item's, as a walk down the hierarchy
  // would carry them: items in hierarchy order share most of them.
  struct Placed {
    const SceneObject* object;
    glm::mat4 model;
    // The nearest canvas at or above the object: the last one on the nearest object that has any.
    const Canvas* canvas;
  };
  std::vector<Placed> placedPath_;
  std::vector<const SceneObject*> path_;
  struct WorldWidget {
    const Widget* widget;
    Vector3 origin;
    // One canvas pixel to the right and one down, in world units.
    Vector3 right;
    Vector3 down;
    float depth;
  };

  const Placed& PlaceOf(const SceneObject& object);
  void AddMesh(MeshKind kind, const glm::mat4& model, const std::shared_ptr<Material>& material,
               bool castsShadow);
  [[nodiscard]] bool InView(const Vector3& center, float radius) const;
  void AddSprite(const SpriteRenderer& sprite, const glm::mat4& model);
  void AddParticles(const ParticleEffect& effect);
  void AddLine(const LineRenderer& line, const glm::mat4& model);
  void AddWorldWidget(const Widget& widget, const glm::mat4& model, const Canvas& canvas);
  void PaintWorldWidget(const WorldWidget& placed, std::vector<OverlayVertex>& out);

  const SpriteAtlas& atlas_;
  WidgetPainter painter_;
  Vector3 cameraPosition_{0.f};
  Vector3 cameraForward_{0.f, 0.f, 1.f};
  Vector3 cameraRight_{1.f, 0.f, 0.f};
  Vector3 cameraUp_{0.f, 1.f, 0.f};
  // The view's six planes, inside where a * x + b * y + c * z + d >= 0, normals of unit length.
  std::array<Vector4, 6> planes_{};
  // Pixels on the screen per world unit of width, at a distance of one unit.
  float pixelsPerUnit_ = 1.f;

  std::array<std::array<std::vector<MeshInstance>, kMeshBucketCount>, kMeshKindCount> opaque_;
  std::vector<SeeThroughInstance> seeThrough_;
  std::vector<SeeThroughInstance> seeThroughBuffer_;
  std::vector<TexturedInstance> textured_;
  std::vector<OverlayVertex> floor_;
  std::vector<OverlayVertex> effects_;
  std::vector<OverlayVertex> labels_;
  std::vector<WorldWidget> facing_;
  std::vector<WorldWidget> facingBuffer_;
  std::vector<Vector3> linePoints_;
};

}  // namespace engine
