// The primitive shapes: each fits the unit cube, faces outward and winds its fronts as the GPU's
// culling expects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gl/primitive_mesh.h"

namespace {

using engine::MeshKind;
using engine::Vector3;

struct ShapeCase {
  MeshKind kind;
  engine::MeshDetail detail;
  const char* name;
  // The extent the shape must reach on each axis (half of it on either side).
  Vector3 extent;
  // Closed shapes have a well-defined outside; the plane and the quad are two-sided sheets.
  bool closed;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class PrimitiveMeshes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshes, FitTheUnitCubeAndFaceOutward) {
  const ShapeCase& c = GetParam();
  const engine::PrimitiveMesh mesh = engine::BuildPrimitiveMesh(c.kind, c.detail);
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);

  Vector3 min(1e9f);
  Vector3 max(-1e9f);
  for (const engine::MeshVertex& v : mesh.vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(max[axis], c.extent[axis] * 0.5f, 1e-4f) << c.name << " axis " << axis;
    EXPECT_NEAR(min[axis], -c.extent[axis] * 0.5f, 1e-4f) << c.name << " axis " << axis;
  }

  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& d = mesh.vertices[mesh.indices[i + 2]];
    const Vector3 turn = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::length(turn), 0.f) << c.name << ": a degenerate triangle at " << i / 3;
    const Vector3 outward = a.normal + b.normal + d.normal;
    // Seen from outside the corners turn clockwise in the left-handed frame: the right-handed
    // cross product points in.
    EXPECT_LT(glm::dot(turn, outward), 0.f) << c.name << ": triangle " << i / 3 << " winds the wrong way";
    if (c.closed) {
      const Vector3 center = (a.position + b.position + d.position) / 3.f;
      EXPECT_GE(glm::dot(outward, center), -1e-4f) << c.name << ": triangle " << i / 3 << " faces in";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveMeshes,
    ::testing::Values(
        ShapeCase{MeshKind::Box, engine::MeshDetail::Fine, "box", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Sphere, engine::MeshDetail::Fine, "sphere", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Sphere, engine::MeshDetail::Coarse, "coarse_sphere", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Cylinder, engine::MeshDetail::Fine, "cylinder", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Cylinder, engine::MeshDetail::Coarse, "coarse_cylinder", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Capsule, engine::MeshDetail::Fine, "capsule", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Capsule, engine::MeshDetail::Coarse, "coarse_capsule", {1.f, 1.f, 1.f}, true},
        ShapeCase{MeshKind::Plane, engine::MeshDetail::Fine, "plane", {1.f, 0.f, 1.f}, false},
        ShapeCase{MeshKind::Quad, engine::MeshDetail::Fine, "quad", {1.f, 1.f, 0.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshes, CoarseRoundShapesHaveAtMostThreeFifthsOfTheVertices) {
  for (MeshKind kind : {MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule}) {
    const size_t fine = engine::BuildPrimitiveMesh(kind, engine::MeshDetail::Fine).vertices.size();
    const size_t coarse = engine::BuildPrimitiveMesh(kind, engine::MeshDetail::Coarse).vertices.size();
    EXPECT_LT(coarse * 5, fine * 3) << static_cast<int>(kind);
  }
  EXPECT_EQ(engine::BuildPrimitiveMesh(MeshKind::Box, engine::MeshDetail::Coarse).vertices.size(),
            engine::BuildPrimitiveMesh(MeshKind::Box, engine::MeshDetail::Fine).vertices.size());
}

TEST(PrimitiveMeshes, CapsuleIsStraightInItsMiddleHalf) {
  // A pill, not an egg: every vertex between a quarter below and a quarter above the middle lies on
  // the full radius, with a level normal.
  const engine::PrimitiveMesh mesh = engine::BuildPrimitiveMesh(MeshKind::Capsule);
  int middle = 0;
  for (const engine::MeshVertex& v : mesh.vertices) {
    if (std::fabs(v.position.y) > 0.25f + 1e-4f) continue;
    ++middle;
    EXPECT_NEAR(std::hypot(v.position.x, v.position.z), 0.5f, 1e-4f);
    EXPECT_NEAR(v.normal.y, 0.f, 1e-4f);
  }
  EXPECT_GT(middle, 0);
}

}  // namespace
