#pragma once
// The vertices of the primitive shapes, built on the CPU once. Every shape fits the unit cube around
// its origin, so an object's scale is its size: a box of side 1, a sphere of diameter 1, a cylinder
// of diameter 1 and height 1 along y, a capsule (a pill of diameter 1 and height 1: straight in its
// middle half, rounded in the quarter at each end), a plane of side 1 in x-z facing up and a quad of
// side 1 in x-y facing -z (toward a camera that looks along +z). The plane and the quad have a face on
// each side, so they show from both.
#include <cstdint>
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/mesh_kind.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

// Index triples. Seen from outside, a triangle's vertices turn clockwise in the world's left-handed
// frame, which the camera's projection turns into the counter-clockwise front faces the GPU expects:
// for every triangle (a, b, c), cross(b - a, c - a) points into the shape.
struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

inline constexpr MeshKind kEveryMeshKind[] = {MeshKind::Box,     MeshKind::Sphere, MeshKind::Cylinder,
                                              MeshKind::Capsule, MeshKind::Plane,  MeshKind::Quad};
inline constexpr int kMeshKindCount = 6;

// Round shapes come in two levels of detail: the fine one for what is large on the screen, the
// coarse one for small and far things and for shadows, where the software renderer's per-vertex
// work is what a crowded frame spends most on. Flat-sided shapes are the same at both.
enum class MeshDetail { Fine, Coarse };

[[nodiscard]] PrimitiveMesh BuildPrimitiveMesh(MeshKind kind, MeshDetail detail = MeshDetail::Fine);

}  // namespace engine
