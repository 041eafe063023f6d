#pragma once
// A line through a list of points, drawn as a flat ribbon facing the camera whose width goes from
// startWidth at the first point to endWidth at the last. With world space off, the points are in the
// object's local space. The texture follows the material's scale and offset along the line.
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  // Stretch: the texture spans the whole line once. Tile: it repeats once per world unit of length
  // (before the material's texture scale).
  enum class TextureMode { Stretch, Tile };

  LineRenderer() { castsShadow = false; }

  float startWidth = 1.f;
  float endWidth = 1.f;
  Color startColor;
  Color endColor;
  bool useWorldSpace = true;
  TextureMode textureMode = TextureMode::Stretch;

  void SetPoints(std::vector<Vector3> points) { points_ = std::move(points); }
  [[nodiscard]] const std::vector<Vector3>& Points() const { return points_; }
  // Grows with points at the origin or drops points from the end.
  void SetPointCount(size_t count) { points_.resize(count, Vector3(0.f)); }
  [[nodiscard]] size_t PointCount() const { return points_.size(); }
  // Throws std::out_of_range for an index at or beyond the point count.
  void SetPoint(size_t index, const Vector3& point) { points_.at(index) = point; }
  [[nodiscard]] const Vector3& Point(size_t index) const { return points_.at(index); }

  // The points in world space, whichever space they are kept in.
  [[nodiscard]] std::vector<Vector3> WorldPoints() const;

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
