/*
 * Turns the world's drawn components into the lists one frame is drawn from: mesh instances sorted
 * into buckets, and triangles already placed in world space. Gather clears the lists, stores the
 * camera's axes, planes and scale in members, then walks the items in hierarchy order. PlaceOf
 * gives each item its model matrix and nearest canvas, and the Add methods read the stored camera
 * members, so those must be set before the walk. See-through meshes and widgets that face the
 * camera need sorting by depth, which happens once the walk is over.
 */
#include "engine/gl/frame_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gl/stable_sort_in.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// Translation times rotation times scale, without multiplying matrices. Scaling a column of the
// rotation acts as a scale applied first, along the object's own axes: a scale of (2, 1, 1)
// doubles column 0 and leaves the others.
glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 m = glm::mat4_cast(t.LocalRotation());
  const Vector3& s = t.LocalScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(t.LocalPosition(), 1.f);
  return m;
}

// The w of 1 lets the matrix's translation act on the point; a direction would need 0.
Vector3 PointOf(const glm::mat4& m, const Vector3& p) {
  return Vector3(m * Vector4(p, 1.f));
}

// Returns a reference, so the fallback is static: a local white would be gone by the time the
// caller reads it.
const Color& ColorOf(const std::shared_ptr<Material>& material) {
  static const Color kWhite = Color::White();
  return material ? material->color : kWhite;
}

// Lays a canvas's pixels (x right, y down) onto a plane of the world.
class WorldPaintTarget : public PaintTarget {
 public:
  WorldPaintTarget(std::vector<OverlayVertex>& out, const Vector3& origin, const Vector3& right,
                   const Vector3& down)
      : out_(out), origin_(origin), right_(right), down_(down) {}

  void Triangle(const PaintVertex& a, const PaintVertex& b, const PaintVertex& c) override {
    for (const PaintVertex* v : {&a, &b, &c}) {
      // With right (0.01, 0, 0) and down (0, -0.01, 0), pixel (10, 4) lands 0.1 to the right of
      // the origin and 0.04 below it.
      out_.push_back({origin_ + right_ * v->position.x + down_ * v->position.y, v->uv, v->color});
    }
  }

 private:
  std::vector<OverlayVertex>& out_;
  Vector3 origin_;
  Vector3 right_;
  Vector3 down_;
};

// The corners must run around the quad in order: the two triangles share the diagonal from a to c.
void PushQuad(std::vector<OverlayVertex>& out, const OverlayVertex& a, const OverlayVertex& b,
              const OverlayVertex& c, const OverlayVertex& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void FrameScene::Gather(World& world, const Camera& camera, Vector2 viewport) {
  // Clearing keeps the capacity, which is what lets a steady scene gather without allocating.
  for (auto& buckets : opaque_) {
    for (auto& list : buckets) list.clear();
  }
  seeThrough_.clear();
  textured_.clear();
  floor_.clear();
  effects_.clear();
  labels_.clear();
  facing_.clear();

  cameraPosition_ = camera.Position();
  cameraForward_ = camera.Forward();
  cameraRight_ = camera.Right();
  cameraUp_ = camera.Up();
  // A viewport without height would divide by zero, so it gets a square aspect.
  const float aspect = viewport.y > 0.f ? viewport.x / viewport.y : 1.f;
  const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  // glm stores matrices by column, so a row is picked out of the four columns.
  const auto row = [&](int i) {
    return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
  };
  // A point is in view while -w <= x, y, z <= w in clip space. Each axis gives two planes: w + x
  // >= 0 is row 3 plus row 0, and w - x >= 0 is row 3 minus row 0.
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = row(3) + row(axis);
    planes_[axis * 2 + 1] = row(3) - row(axis);
  }
  // Dividing by the normal's length makes a plane's result a distance in world units, which InView
  // compares with a radius.
  for (Vector4& plane : planes_) plane /= glm::length(Vector3(plane));
  // For a view 1080 pixels high and 60 degrees tall this is 1080 / (2 * 0.577), about 935.
  pixelsPerUnit_ = viewport.y / (2.f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));

  // Must come before the first PlaceOf, which asks drawn_ for the canvases found by this
  // gathering.
  drawn_.Gather(world);
  // Last frame's path may name the same objects with matrices from before they moved, so it cannot
  // be carried over.
  placedPath_.clear();
  for (const DrawnComponents::Item& item : drawn_.Items()) {
    // The reference points into placedPath_ and holds only until the next PlaceOf call.
    const Placed& placed = PlaceOf(*item.object);
    const Component* c = item.component;
    switch (item.kind) {
      case DrawnComponents::Kind::Mesh: {
        const auto* mesh = static_cast<const MeshRenderer*>(c);
        AddMesh(mesh->mesh, placed.model, mesh->SharedMaterial(), mesh->castsShadow);
        break;
      }
      case DrawnComponents::Kind::SkinnedMesh: {
        const auto* skinned = static_cast<const SkinnedMeshRenderer*>(c);
        AddMesh(skinned->mesh, placed.model, skinned->SharedMaterial(), skinned->castsShadow);
        break;
      }
      case DrawnComponents::Kind::Sprite:
        AddSprite(*static_cast<const SpriteRenderer*>(c), placed.model);
        break;
      case DrawnComponents::Kind::Particles:
        // Particles get no model matrix: their positions are taken as world positions.
        AddParticles(*static_cast<const ParticleEffect*>(c));
        break;
      case DrawnComponents::Kind::Line:
        AddLine(*static_cast<const LineRenderer*>(c), placed.model);
        break;
      case DrawnComponents::Kind::Widget:
        // A switched-off canvas hides its widgets, and only them: meshes under it still show.
        if (placed.canvas && placed.canvas->Enabled() && placed.canvas->space == Canvas::Space::World)
          AddWorldWidget(*static_cast<const Widget*>(c), placed.model, *placed.canvas);
        break;
    }
  }

  // Blending needs the farthest first. The sort is stable, so instances at equal depth stay in
  // hierarchy order from frame to frame and do not flicker.
  StableSortIn(seeThrough_, seeThroughBuffer_,
               [](const SeeThroughInstance& a, const SeeThroughInstance& b) { return a.depth > b.depth; });
  // Far to near; widgets at one depth (a label over its backing) keep their hierarchy order.
  StableSortIn(facing_, facingBuffer_, [](const WorldWidget& a, const WorldWidget& b) { return a.depth > b.depth; });
  for (const WorldWidget& placed : facing_) PaintWorldWidget(placed, labels_);
}

// Counts unseen shadow casters too, so the result can exceed the number of meshes in view.
size_t FrameScene::MeshInstanceCount() const {
  size_t count = seeThrough_.size() + textured_.size();
  for (const auto& buckets : opaque_) {
    for (const auto& list : buckets) count += list.size();
  }
  return count;
}

bool FrameScene::InView(const Vector3& center, float radius) const {
  for (const Vector4& plane : planes_) {
    if (glm::dot(Vector3(plane), center) + plane.w < -radius) return false;
  }
  return true;
}

// Recomputes only the part of the path that differs from the last item's. After root/A/B, asking
// for root/A/C finds two shared entries, trims B and multiplies one matrix for C.
const FrameScene::Placed& FrameScene::PlaceOf(const SceneObject& object) {
  // Several components on one object come one after another and end here.
  if (!placedPath_.empty() && placedPath_.back().object == &object) return placedPath_.back();
  path_.clear();
  // Filled from the object up to its root, so the loops below read it from the back to go
  // downwards.
  for (const SceneObject* o = &object; o; o = o->Parent()) path_.push_back(o);
  // Keep the placements shared with the last item's path, from the root down.
  size_t shared = 0;
  while (shared < placedPath_.size() && shared < path_.size() &&
         placedPath_[shared].object == path_[path_.size() - 1 - shared]) {
    ++shared;
  }
  placedPath_.resize(shared);
  for (size_t i = shared; i < path_.size(); ++i) {
    const SceneObject* o = path_[path_.size() - 1 - i];
    // One branch is a temporary, so the conditional yields a fresh matrix that the reference keeps
    // alive. It is not a view into placedPath_, which push_back may move.
    const glm::mat4& parent = placedPath_.empty() ? glm::mat4(1.f) : placedPath_.back().model;
    const Canvas* own = drawn_.LastCanvasOn(*o);
    // An object without a canvas inherits its parent's answer. A switched-off canvas still counts
    // as the nearest here; Gather checks whether it is enabled.
    const Canvas* canvas = own ? own : (placedPath_.empty() ? nullptr : placedPath_.back().canvas);
    placedPath_.push_back({o, parent * LocalMatrix(o->GetTransform()), canvas});
  }
  return placedPath_.back();
}

// Sends a mesh down one of three ways, first match wins: textured, see-through, or an opaque
// bucket. Only the last looks at castsShadow.
void FrameScene::AddMesh(MeshKind kind, const glm::mat4& model, const std::shared_ptr<Material>& material,
                         bool castsShadow) {
  const Color& color = ColorOf(material);
  if (color.a <= 0.f) return;
  if (material && !material->texture.empty()) {
    const Vector3 center(model[3]);
    const float radius = 0.5f * glm::length(Vector3(glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                                    glm::length(Vector3(model[2]))));
    if (InView(center, radius)) textured_.push_back({model, kind, material.get()});
    return;
  }
  const MeshInstance instance{model, PackColor(color)};
  const Vector3 center(model[3]);
  // The column lengths are the world sizes along the object's axes. Sizes (2, 1, 2) have a
  // diagonal of 3, so a radius of 1.5.
  const Vector3 size(glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                     glm::length(Vector3(model[2])));
  // Every shape fits the unit cube: half its diagonal bounds it.
  const float radius = 0.5f * glm::length(size);
  const bool seen = InView(center, radius);
  // Measured along the view direction, not straight to the camera, so it matches how perspective
  // shrinks things.
  const float depth = glm::dot(center - cameraPosition_, cameraForward_);
  if (color.a < 1.f) {
    if (seen) seeThrough_.push_back({instance, kind, depth});
    return;
  }
  MeshBucket bucket;
  // An opaque mesh out of view is kept only if its shadow may still fall into view.
  if (!seen) {
    if (!castsShadow) return;
    bucket = MeshBucket::UnseenCasting;
  } else {
    // At 935 pixels per unit, a radius of 1.5 covers 56 pixels at depth 50 (fine) and 47 at depth
    // 60 (coarse). A sphere can be in view with its centre beside or behind the camera; the floor
    // on depth then gives a huge size, hence the fine mesh.
    const float pixels = 2.f * radius * pixelsPerUnit_ / std::max(depth, 1e-3f);
    const bool coarse = pixels < kCoarseBelowPixels;
    bucket = castsShadow ? (coarse ? MeshBucket::CoarseCasting : MeshBucket::FineCasting)
                         : (coarse ? MeshBucket::CoarseNoShadow : MeshBucket::FineNoShadow);
  }
  opaque_[Slot(kind)][static_cast<size_t>(bucket)].push_back(instance);
}

// The sprite lies in its object's xz plane, centred on the object: a size of (2, 4) reaches 1
// along x and 2 along z to either side.
void FrameScene::AddSprite(const SpriteRenderer& sprite, const glm::mat4& model) {
  const Color color = Multiply(sprite.color, ColorOf(sprite.SharedMaterial()));
  if (color.a <= 0.f) return;
  const SpriteUv uv = atlas_.Find(sprite.sprite);
  const uint32_t packed = PackColor(color);
  const float x = sprite.size.x * 0.5f;
  const float z = sprite.size.y * 0.5f;
  // The picture's top edge is the far (+z) side, as a picture lying on the floor is seen from the
  // front.
  PushQuad(floor_, {PointOf(model, {-x, 0.f, z}), uv.At({0.f, 0.f}), packed},
           {PointOf(model, {x, 0.f, z}), uv.At({1.f, 0.f}), packed},
           {PointOf(model, {x, 0.f, -z}), uv.At({1.f, 1.f}), packed},
           {PointOf(model, {-x, 0.f, -z}), uv.At({0.f, 1.f}), packed});
}

void FrameScene::AddParticles(const ParticleEffect& effect) {
  const auto& material = effect.SharedMaterial();
  const Color& tint = ColorOf(material);
  const SpriteUv uv = atlas_.Find(material && !material->texture.empty() ? std::string_view(material->texture)
                                                                         : SpriteAtlas::kSoftDot);
  for (const Particle& particle : effect.Particles()) {
    const Color color = Multiply(particle.color, tint);
    if (color.a <= 0.f || particle.size <= 0.f) continue;
    const uint32_t packed = PackColor(color);
    // The quad is spanned by the camera's own axes, so it faces the camera whatever the object's
    // rotation.
    const Vector3 right = cameraRight_ * (particle.size * 0.5f);
    const Vector3 up = cameraUp_ * (particle.size * 0.5f);
    const Vector3& p = particle.position;
    PushQuad(effects_, {p - right + up, uv.At({0.f, 0.f}), packed},
             {p + right + up, uv.At({1.f, 0.f}), packed}, {p + right - up, uv.At({1.f, 1.f}), packed},
             {p - right - up, uv.At({0.f, 1.f}), packed});
  }
}

// Builds a ribbon with one quad per segment, or several where a textured segment crosses a repeat
// of its picture.
void FrameScene::AddLine(const LineRenderer& line, const glm::mat4& model) {
  const auto& points = line.Points();
  if (points.size() < 2) return;
  linePoints_.clear();
  for (const Vector3& p : points) linePoints_.push_back(line.useWorldSpace ? p : PointOf(model, p));
  float total = 0.f;
  for (size_t i = 1; i < linePoints_.size(); ++i) total += glm::distance(linePoints_[i - 1], linePoints_[i]);
  // stationAt divides by the total, so a line whose points all coincide must stop here.
  if (total <= 0.f) return;

  const auto& material = line.SharedMaterial();
  const Color& tint = ColorOf(material);
  const bool textured = material && atlas_.Has(material->texture);
  const SpriteUv sprite = atlas_.Find(material ? std::string_view(material->texture) : std::string_view());
  const Vector2 uvScale = material ? material->mainTextureScale : Vector2(1.f);
  const Vector2 uvOffset = material ? material->mainTextureOffset : Vector2(0.f);
  const bool tile = line.textureMode == LineRenderer::TextureMode::Tile;

  // Each point's place along the line, its colour and the side the ribbon spreads to.
  struct Station {
    Vector3 position;
    Vector3 side;
    float u;
    Color color;
  };
  const auto stationAt = [&](size_t i, float along) {
    const Vector3& p = linePoints_[i];
    // Taken from the point before to the point after, clamped at the ends. Both segments meeting
    // at a point share this one side, so the ribbon has no gap at a bend.
    const Vector3 tangent =
        linePoints_[std::min(i + 1, linePoints_.size() - 1)] - linePoints_[i > 0 ? i - 1 : 0];
    // Perpendicular to both the line and the ray from the camera, which turns the ribbon's face to
    // the viewer. The product vanishes where the line runs straight at the camera or the
    // neighbours coincide; the camera's right stands in.
    Vector3 side = glm::cross(tangent, p - cameraPosition_);
    const float length = glm::length(side);
    side = length > 1e-6f ? side / length : cameraRight_;
    const float t = along / total;
    const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    const Color color = Multiply(Interpolate(line.startColor, line.endColor, t), tint);
    const float u = (tile ? along : t) * uvScale.x + uvOffset.x;
    return Station{p, side * (width * 0.5f), u, color};
  };
  const float v0 = uvOffset.y;
  const float v1 = uvOffset.y + uvScale.y;
  const auto emit = [&](const Station& a, const Station& b, float ua, float ub) {
    const uint32_t ca = PackColor(a.color);
    const uint32_t cb = PackColor(b.color);
    PushQuad(effects_, {a.position + a.side, sprite.At({ua, v0}), ca},
             {b.position + b.side, sprite.At({ub, v0}), cb}, {b.position - b.side, sprite.At({ub, v1}), cb},
             {a.position - a.side, sprite.At({ua, v1}), ca});
  };

  float along = 0.f;
  Station previous = stationAt(0, 0.f);
  for (size_t i = 1; i < linePoints_.size(); ++i) {
    along += glm::distance(linePoints_[i - 1], linePoints_[i]);
    const Station next = stationAt(i, along);
    // Equal u at both ends would make the cut below divide by zero, so such a segment takes the
    // whole picture's width, as an untextured one does.
    if (!textured || next.u == previous.u) {
      emit(previous, next, 0.f, 1.f);
    } else {
      // A picture in the atlas cannot wrap by itself: cut the segment wherever the picture repeats.
      const auto at = [&](float u) {
        // Also holds when u falls along the line, as with a negative scale: both differences
        // change sign together.
        const float f = (u - previous.u) / (next.u - previous.u);
        return Station{previous.position + (next.position - previous.position) * f,
                       previous.side + (next.side - previous.side) * f, u,
                       Interpolate(previous.color, next.color, f)};
      };
      const float high = std::max(previous.u, next.u);
      // From u 0.3 to 2.5 the pieces are 0.3 to 1, 1 to 2 and 2 to 2.5, drawn with picture ranges
      // 0.3 to 1, 0 to 1 and 0 to 0.5.
      for (float u = std::min(previous.u, next.u); u < high;) {
        const float tileStart = std::floor(u);
        const float end = std::min(high, tileStart + 1.f);
        // Past float precision a line is one long stretch of its picture.
        if (end <= u) break;
        emit(at(u), at(end), u - tileStart, end - tileStart);
        u = end;
      }
    }
    previous = next;
  }
}

void FrameScene::AddWorldWidget(const Widget& widget, const glm::mat4& model, const Canvas& canvas) {
  const Vector3 origin(model[3]);
  const float perPixel = canvas.worldUnitsPerPixel;
  const float scaleX = glm::length(Vector3(model[0]));
  const float scaleY = glm::length(Vector3(model[1]));
  WorldWidget placed{&widget, origin, Vector3(0.f), Vector3(0.f), 0.f};
  if (canvas.faceCamera) {
    // Uses the object's scale but not its rotation: at 0.01 units per pixel and a scale of 2, a
    // pixel is 0.02 units wide.
    placed.right = cameraRight_ * (perPixel * scaleX);
    placed.down = -cameraUp_ * (perPixel * scaleY);
    placed.depth = glm::dot(origin - cameraPosition_, cameraForward_);
    facing_.push_back(placed);
  } else {
    // The model's columns already carry rotation and scale, so only the pixel size is applied.
    // Painting at once keeps these widgets in hierarchy order with the sprites in floor_.
    placed.right = Vector3(model[0]) * perPixel;
    placed.down = -Vector3(model[1]) * perPixel;
    PaintWorldWidget(placed, floor_);
  }
}

void FrameScene::PaintWorldWidget(const WorldWidget& placed, std::vector<OverlayVertex>& out) {
  WorldPaintTarget target(out, placed.origin, placed.right, placed.down);
  // A world widget's rectangle is laid out around its own object, in canvas pixels.
  painter_.PaintWidget(target, *placed.widget, placed.widget->rect.Resolve(Vector2(0.f), 1.f), 1.f);
}

}  // namespace engine
