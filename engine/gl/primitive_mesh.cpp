#include "engine/gl/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Segments around y, and rings from pole to pole (an even number).
struct Tessellation {
  int segments;
  int rings;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(Tessellation tessellation) : segments_(tessellation.segments) {}

  uint32_t Vertex(const Vector3& position, const Vector3& normal) {
    mesh_.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  // Winds each triangle the way PrimitiveMesh promises, judged by its vertices' normals, so the
  // shapes below can list corners in whatever order reads best.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    const Vector3 outward = v[a].normal + v[b].normal + v[c].normal;
    const Vector3 turn = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(turn, outward) > 0.f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat square face: centre, two half-extent axes and the normal.
  void Face(const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& normal) {
    Quad(Vertex(center - u - v, normal), Vertex(center + u - v, normal), Vertex(center + u + v, normal),
         Vertex(center - u + v, normal));
  }
  // A grid of rings around y: each ring has a height, a radius and the normal's slope there.
  struct Ring {
    float y;
    float radius;
    float normalY;
    float normalXZ;
  };
  void Lathe(const std::vector<Ring>& rings) {
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (const Ring& ring : rings) {
      for (int s = 0; s <= segments_; ++s) {
        const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) / segments_;
        const float x = std::sin(angle);
        const float z = std::cos(angle);
        Vertex({x * ring.radius, ring.y, z * ring.radius},
               {x * ring.normalXZ, ring.normalY, z * ring.normalXZ});
      }
    }
    const uint32_t stride = segments_ + 1;
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments_); ++s) {
        const uint32_t a = first + r * stride + s;
        const uint32_t b = a + stride;
        // A ring of radius zero (a pole) makes degenerate triangles there; skip them.
        if (rings[r].radius > 0.f) Triangle(a, a + 1, b + 1);
        if (rings[r + 1].radius > 0.f) Triangle(a, b + 1, b);
      }
    }
  }
  // A flat disc closing a lathe at height y.
  void Cap(float y, float radius, float normalY) {
    const uint32_t center = Vertex({0.f, y, 0.f}, {0.f, normalY, 0.f});
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments_; ++s) {
      const float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) / segments_;
      Vertex({std::sin(angle) * radius, y, std::cos(angle) * radius}, {0.f, normalY, 0.f});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments_); ++s)
      Triangle(center, first + s, first + s + 1);
  }
  PrimitiveMesh Take() { return std::move(mesh_); }

 private:
  int segments_;
  PrimitiveMesh mesh_;
};

// Rings of a half ellipse from the equator to a pole: the sphere's halves and the capsule's ends.
void AddDome(std::vector<MeshBuilder::Ring>& rings, int steps, float baseY, float heightY, bool up,
             bool includeEquator) {
  const float sign = up ? 1.f : -1.f;
  for (int r = includeEquator ? 0 : 1; r <= steps; ++r) {
    const int step = up ? r : steps - r;
    const float angle = std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) / steps;
    const float radius = 0.5f * std::cos(angle);
    const float y = baseY + sign * heightY * std::sin(angle);
    // The normal of an ellipse with half-axes 0.5 (across) and heightY (along y).
    Vector3 normal(std::cos(angle) / 0.5f, sign * std::sin(angle) / heightY, 0.f);
    normal = glm::normalize(normal);
    rings.push_back({y, std::fabs(radius) < 1e-6f ? 0.f : radius, normal.y, normal.x});
  }
}

}  // namespace

PrimitiveMesh BuildPrimitiveMesh(MeshKind kind, MeshDetail detail) {
  const Tessellation tessellation = detail == MeshDetail::Fine ? Tessellation{16, 10} : Tessellation{8, 6};
  const int domeSteps = tessellation.rings / 2;
  MeshBuilder b(tessellation);
  const Vector3 x(0.5f, 0.f, 0.f);
  const Vector3 y(0.f, 0.5f, 0.f);
  const Vector3 z(0.f, 0.f, 0.5f);
  switch (kind) {
    case MeshKind::Box:
      b.Face(x, y, z, kRight);
      b.Face(-x, y, z, -kRight);
      b.Face(y, x, z, kUp);
      b.Face(-y, x, z, -kUp);
      b.Face(z, x, y, kForward);
      b.Face(-z, x, y, -kForward);
      break;
    case MeshKind::Sphere: {
      // From the south pole up.
      std::vector<MeshBuilder::Ring> rings;
      AddDome(rings, domeSteps, 0.f, 0.5f, false, true);
      AddDome(rings, domeSteps, 0.f, 0.5f, true, false);
      b.Lathe(rings);
      break;
    }
    case MeshKind::Cylinder:
      b.Lathe({{-0.5f, 0.5f, 0.f, 1.f}, {0.5f, 0.5f, 0.f, 1.f}});
      b.Cap(0.5f, 0.5f, 1.f);
      b.Cap(-0.5f, 0.5f, -1.f);
      break;
    case MeshKind::Capsule: {
      std::vector<MeshBuilder::Ring> rings;
      AddDome(rings, domeSteps, -0.25f, 0.25f, false, true);
      AddDome(rings, domeSteps, 0.25f, 0.25f, true, true);
      b.Lathe(rings);
      break;
    }
    case MeshKind::Plane:
      b.Face(Vector3(0.f), x, z, kUp);
      b.Face(Vector3(0.f), x, z, -kUp);
      break;
    case MeshKind::Quad:
      b.Face(Vector3(0.f), x, y, -kForward);
      b.Face(Vector3(0.f), x, y, kForward);
      break;
  }
  return b.Take();
}

}  // namespace engine
