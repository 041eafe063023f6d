/*
 * Builds small navigation meshes straight from floor rectangles and obstacle footprints, with no
 * world, frames or agents, and checks the paths and nearest points they give. The first helpers
 * make the input for the build, and the path helpers measure what comes back. Where a mesh is
 * expected, a test asserts that it is not null before querying it, since a build with nothing
 * walkable returns null. Many limits are written in terms of the settings' agent radius and cell
 * size, so they move with those values.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/engine/nav_test_scene.h"

namespace {

using engine::NavFloorSurface;
using engine::NavMesh;
using engine::NavMeshInput;
using engine::NavMeshSettings;
using engine::NavObstacleShape;
using engine::Vector3;
using nav_test::FootprintDistance;

// The corners run round the rectangle, so neighbours in the list share an edge; swapping two of
// them would make the outline cross itself.
NavFloorSurface Floor(float y, float minX, float minZ, float maxX, float maxZ) {
  return {{Vector3(minX, y, minZ), Vector3(maxX, y, minZ), Vector3(maxX, y, maxZ), Vector3(minX, y, maxZ)}};
}

// A box of `size` around `center`, turned about the vertical by `yaw` degrees.
NavObstacleShape Box(const Vector3& center, const Vector3& size, float yaw = 0.f) {
  const engine::Quaternion turn = engine::RotationFromEuler({0.f, yaw, 0.f});
  std::vector<Vector3> corners;
  // These loops give the corners in zigzag order, not round the outline; ConvexFootprint puts them
  // in order.
  for (float x : {-0.5f, 0.5f}) {
    for (float z : {-0.5f, 0.5f})
      corners.push_back(center + engine::Rotate(turn, Vector3(x * size.x, 0.f, z * size.z)));
  }
  // The centre is at mid-height: y 0.5 with a height of 1 spans 0 to 1.
  return {engine::ConvexFootprint(corners), center.y - size.y * 0.5f, center.y + size.y * 0.5f};
}

// The smallest ground-plane distance from the path's segments to the box's footprint.
float Clearance(const std::vector<Vector3>& path, const Vector3& center, const Vector3& size, float yaw) {
  // A path with fewer than two points has no segment and returns infinity, which would pass a
  // minimum check, so the caller asserts the path's size first.
  float closest = INFINITY;
  for (size_t i = 1; i < path.size(); ++i) {
    // Samples 101 points per segment, both ends included, so the result is approximate: on a 6 m
    // segment they lie 6 cm apart.
    for (int step = 0; step <= 100; ++step) {
      const Vector3 p = engine::Interpolate(path[i - 1], path[i], static_cast<float>(step) / 100.f);
      closest = std::min(closest, FootprintDistance(p, center, size, yaw));
    }
  }
  return closest;
}

// Zero for an empty path or a single point. The carving test compares it with the straight 12 m
// plus both sides of the box, so under 18 m for WideDesk.
float Length(const std::vector<Vector3>& path) {
  float length = 0.f;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

struct CarveCase {
  std::string name;
  Vector3 size;
  float yaw;
};
// GoogleTest finds this overload by the argument's type and prints the name when a case fails.
void PrintTo(const CarveCase& c, std::ostream* os) {
  *os << c.name;
}

class NavMeshCarving : public ::testing::TestWithParam<CarveCase> {};

// The path from one side of the box to the other goes round it, and no point of it comes closer to the
// box than the agents' radius (less half a voxel of rounding).
TEST_P(NavMeshCarving, PathGoesRoundTheObstacleAtTheAgentRadius) {
  const CarveCase& c = GetParam();
  NavMeshSettings settings;
  const Vector3 center(0.f, 0.5f, 0.f);
  auto mesh = NavMesh::Build({{Floor(0.f, -10, -10, 10, 10)}, {Box(center, c.size, c.yaw)}}, settings);
  ASSERT_NE(mesh, nullptr);

  const std::vector<Vector3> path = mesh->FindPath({0.f, 0.f, -6.f}, {0.f, 0.f, 6.f});
  // A straight walk has just a start and an end; going round the box needs at least one corner
  // between them.
  ASSERT_GE(path.size(), 3u) << "a straight path would cross the box";
  EXPECT_NEAR(glm::distance(path.back(), Vector3(0.f, 0.f, 6.f)), 0.f, 0.01f);
  EXPECT_GE(Clearance(path, center, c.size, c.yaw), settings.agentRadius - settings.cellSize * 0.5f);
  // Round it, not a long way about.
  EXPECT_LT(Length(path), 12.f + c.size.x + c.size.z);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NavMeshCarving,
                         ::testing::Values(CarveCase{"Square", {2.f, 1.f, 2.f}, 0.f},
                                           CarveCase{"WideDesk", {5.f, 1.f, 1.f}, 0.f},
                                           CarveCase{"TurnedDesk", {4.f, 1.f, 1.f}, 30.f},
                                           CarveCase{"Diamond", {2.f, 1.f, 2.f}, 45.f},
                                           CarveCase{"ThinWall", {6.f, 2.f, 0.1f}, 0.f}),
                         [](const auto& info) { return info.param.name; });

struct HeightCase {
  std::string name;
  // Both heights are measured from the floor's top, not from the world's zero.
  float bottom;
  float top;
  bool blocks;
};
void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name;
}

class NavMeshObstacleHeight : public ::testing::TestWithParam<HeightCase> {};

// Only what stands between the floor and the agents' heads blocks the way.
TEST_P(NavMeshObstacleHeight, BlocksOnlyBetweenFloorAndHeadHeight) {
  const HeightCase& c = GetParam();
  // A floor away from zero shows that heights are judged relative to it: ShelfBelowHeadHeight
  // spans 1.87 to 2.87 here.
  const float floorTop = 0.37f;
  // The zero height is overwritten just below. The wall is 8 m wide on a 20 m floor, so there is a
  // way round it and a path exists in the blocked cases too.
  NavObstacleShape wall = Box({0.f, 0.f, 0.f}, {8.f, 0.f, 1.f});
  wall.bottom = floorTop + c.bottom;
  wall.top = floorTop + c.top;
  NavMeshSettings settings;
  auto mesh = NavMesh::Build({{Floor(floorTop, -10, -10, 10, 10)}, {wall}}, settings);
  ASSERT_NE(mesh, nullptr);

  const std::vector<Vector3> path = mesh->FindPath({0.f, floorTop, -5.f}, {0.f, floorTop, 5.f});
  ASSERT_GE(path.size(), 2u);
  // Two points mean a straight walk through; more mean it had to bend.
  EXPECT_EQ(path.size() > 2, c.blocks);
}

// The cases put head height above 1.5 m and at most 2 m. A top level with the floor does not
// block, while a 0.1 m kerb does, even though floors 0.15 m apart join.
INSTANTIATE_TEST_SUITE_P(Heights, NavMeshObstacleHeight,
                         ::testing::Values(HeightCase{"StandingOnTheFloor", 0.f, 1.f, true},
                                           HeightCase{"LowKerb", 0.f, 0.1f, true},
                                           HeightCase{"ShelfBelowHeadHeight", 1.5f, 2.5f, true},
                                           HeightCase{"ShelfAboveHeadHeight", 2.f, 3.f, false},
                                           HeightCase{"SlabUnderTheFloor", -0.3f, 0.f, false},
                                           HeightCase{"BuriedBelowTheFloor", -2.f, -1.f, false}),
                         [](const auto& info) { return info.param.name; });

TEST(NavMesh, SurfaceIsAtTheFloorsOwnHeight) {
  for (float y : {0.f, 0.37f, -2.5f, 12.04f}) {
    auto mesh = NavMesh::Build({{Floor(y, -5, -5, 5, 5)}, {}}, NavMeshSettings{});
    ASSERT_NE(mesh, nullptr);
    // The query starts half a metre above the floor, so only y should change.
    auto point = mesh->NearestPoint({1.f, y + 0.5f, 2.f}, 1.f);
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->y, y, 0.005f) << "floor at " << y;
    EXPECT_NEAR(point->x, 1.f, 1e-4f);
    EXPECT_NEAR(point->z, 2.f, 1e-4f);
  }
}

TEST(NavMesh, NearestPointOfACarvedPlaceLiesOutsideTheGrownFootprint) {
  NavMeshSettings settings;
  const Vector3 center(0.f, 0.5f, 0.f);
  const Vector3 size(2.f, 1.f, 2.f);
  auto mesh = NavMesh::Build({{Floor(0.f, -10, -10, 10, 10)}, {Box(center, size)}}, settings);
  ASSERT_NE(mesh, nullptr);

  // This point is inside the box, 0.3 m from its face at x = 1.
  auto inside = mesh->NearestPoint({0.7f, 0.f, 0.2f}, 3.f);
  ASSERT_TRUE(inside.has_value());
  EXPECT_GE(FootprintDistance(*inside, center, size), settings.agentRadius - settings.cellSize * 0.5f);
  EXPECT_LT(FootprintDistance(*inside, center, size), settings.agentRadius + settings.cellSize * 1.5f);

  EXPECT_FALSE(mesh->NearestPoint({30.f, 0.f, 0.f}, 3.f).has_value()) << "beyond the search";
}

TEST(NavMesh, UnreachableGoalGivesAPathToTheClosestReachablePoint) {
  // A wall from edge to edge splits the floor in two.
  NavMeshSettings settings;
  // The wall is 22 m wide on a 20 m floor, so it overhangs both edges and leaves no way round. Its
  // near face is at z = -0.25.
  auto mesh =
      NavMesh::Build({{Floor(0.f, -10, -10, 10, 10)}, {Box({0.f, 1.f, 0.f}, {22.f, 2.f, 0.5f})}}, settings);
  ASSERT_NE(mesh, nullptr);

  const std::vector<Vector3> path = mesh->FindPath({2.f, 0.f, -5.f}, {2.f, 0.f, 5.f});
  // An unreachable goal still gives a path, so only its last point tells whether the goal was
  // reached.
  ASSERT_FALSE(path.empty());
  EXPECT_LT(path.back().z, -0.25f) << "it stays on its own side of the wall";
  EXPECT_NEAR(path.back().x, 2.f, 0.05f);
  EXPECT_GT(path.back().z, -0.25f - settings.agentRadius - settings.cellSize * 2.f) << "as near as it gets";
}

TEST(NavMesh, FloorsJoinAcrossASmallStepButNotAcrossAGap) {
  NavMeshSettings settings;
  // Side by side, the second one step up.
  auto stepped = NavMesh::Build({{Floor(0.f, -10, -5, 0, 5), Floor(0.15f, 0, -5, 10, 5)}, {}}, settings);
  ASSERT_NE(stepped, nullptr);
  std::vector<Vector3> path = stepped->FindPath({-5.f, 0.f, 0.f}, {5.f, 0.15f, 0.f});
  ASSERT_FALSE(path.empty());
  // A path that failed to cross the step would end near x = 0.
  EXPECT_NEAR(path.back().x, 5.f, 0.05f);

  // A metre apart.
  auto apart = NavMesh::Build({{Floor(0.f, -10, -5, -0.5f, 5), Floor(0.f, 0.5f, -5, 10, 5)}, {}}, settings);
  ASSERT_NE(apart, nullptr);
  path = apart->FindPath({-5.f, 0.f, 0.f}, {5.f, 0.f, 0.f});
  ASSERT_FALSE(path.empty());
  EXPECT_LT(path.back().x, -0.5f);
}

TEST(NavMesh, NothingWalkableGivesNoMesh) {
  NavMeshSettings settings;
  EXPECT_EQ(NavMesh::Build({}, settings), nullptr);
  EXPECT_EQ(NavMesh::Build({{Floor(0.f, -2, -2, 2, 2)}, {Box({0.f, 0.5f, 0.f}, {5.f, 1.f, 5.f})}}, settings),
            nullptr)
      << "an obstacle covers the whole floor";
  // Half a metre of floor leaves nothing once the agents' radius is kept from its edges.
  EXPECT_EQ(NavMesh::Build({{Floor(0.f, 0, 0, 0.5f, 0.5f)}, {}}, settings), nullptr)
      << "narrower than an agent";
}

TEST(NavMeshFootprint, ConvexOutlineOfPointsCounterClockwise) {
  // A cube's corners and its centre collapse to its square outline.
  std::vector<Vector3> points;
  // Each ground position occurs twice, at y 0 and 2, so the outline must drop duplicates as well
  // as the inner point.
  for (float x : {-1.f, 1.f}) {
    for (float y : {0.f, 2.f}) {
      for (float z : {-1.f, 1.f}) points.emplace_back(x, y, z);
    }
  }
  points.emplace_back(0.f, 1.f, 0.f);
  const std::vector<engine::Vector2> outline = engine::ConvexFootprint(points);
  ASSERT_EQ(outline.size(), 4u);
  float twiceArea = 0.f;
  // The shoelace sum, with j one corner behind i and starting at the last to close the loop. Each
  // edge of the 2 by 2 square adds 2, giving 8; a clockwise outline would give -8.
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    twiceArea += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
  }
  EXPECT_FLOAT_EQ(twiceArea, 8.f);
}

}  // namespace
