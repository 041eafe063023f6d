#pragma once
// The walkable surface of a scene as a navigation mesh: built from floor tops with the footprints of
// solid obstacles carved out (grown by the agents' radius), and queried for nearest points and paths.
// Agents' centres stay on the mesh, so a mesh built for one radius keeps every agent of that radius
// clear of the obstacles.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/vector.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavMeshSettings {
  // Horizontal size of one voxel; the mesh's edges are this accurate.
  float cellSize = 0.1f;
  // Vertical size of one voxel.
  float cellHeight = 0.05f;
  // The clearance kept from obstacles and floor edges.
  float agentRadius = 0.35f;
  // Obstacles whose underside is higher above the floor than this are walked under.
  float agentHeight = 1.8f;
  // Steps between floor pieces up to this height are walkable.
  float maxClimb = 0.3f;
  float maxSlopeDegrees = 45.f;
};

// The top of a floor: a flat convex quad, corners in order around it (either way round).
struct NavFloorSurface {
  std::array<Vector3, 4> corners{};
};

// A solid obstacle: a convex footprint on the ground plane (x, z) and the heights it spans.
struct NavObstacleShape {
  std::vector<Vector2> footprint;
  float bottom = 0.f;
  float top = 0.f;
};

// The convex outline, on the ground plane, of a set of points (a box's corners), counter-clockwise.
[[nodiscard]] std::vector<Vector2> ConvexFootprint(const std::vector<Vector3>& points);

struct NavMeshInput {
  std::vector<NavFloorSurface> floors;
  std::vector<NavObstacleShape> obstacles;
};

class NavMesh {
 public:
  // Null when there is nothing walkable (no floors, or every floor carved away).
  static std::unique_ptr<NavMesh> Build(const NavMeshInput& input, const NavMeshSettings& settings);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The closest point of the mesh within `searchRadius` horizontally (and twice the settings' agent
  // height vertically), or nothing.
  [[nodiscard]] std::optional<Vector3> NearestPoint(const Vector3& point, float searchRadius) const;
  // The corners of the shortest path, start and end included. When `to` cannot be reached the path
  // ends at the reachable point closest to it; empty when `from` or `to` is not near the mesh.
  [[nodiscard]] std::vector<Vector3> FindPath(const Vector3& from, const Vector3& to) const;
  [[nodiscard]] int PolygonCount() const { return polygonCount_; }
  [[nodiscard]] const NavMeshSettings& Settings() const { return settings_; }

  // For the crowd that moves the agents.
  dtNavMesh& Detour() const { return *mesh_; }
  const dtQueryFilter& Filter() const { return *filter_; }
  // The nearest polygon and point, 0 when none is in reach.
  unsigned int NearestPolygon(const Vector3& point, float searchRadius, Vector3& nearest) const;

 private:
  NavMesh() = default;

  NavMeshSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int polygonCount_ = 0;
};

}  // namespace engine
