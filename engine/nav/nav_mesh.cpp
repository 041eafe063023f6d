/*
 * Builds a navigation mesh from floors and obstacles with Recast, then answers nearest-point and
 * path queries on it with Detour. Build voxelizes the floors, cuts the obstacles out, shrinks what
 * is left by the agents' radius and turns it into polygons. The queries share query_ and filter_,
 * and both public lookups go through NearestPolygon to get from a free point onto the mesh.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

// Detour can be configured with 64-bit references, which the unsigned int results would cut short;
// the build stops instead.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the engine's headers name polygons as unsigned int");

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxVertsPerPolygon = 6;
// A search that runs out of nodes gives the way to the polygon nearest the goal among those it
// reached.
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxPathCorners = 64;
// A collider whose top is within this of a floor's surface is that floor's own ground, not an obstacle.
constexpr float kGroundTolerance = 0.02f;

// Recast pairs each type with its own free function; the overloads let one deleter serve them all,
// so every early return in Build releases its stages.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Two triangles of the floor's top, wound so that their normal points up.
void AddFloor(const NavFloorSurface& floor, std::vector<float>& verts, std::vector<int>& tris) {
  // Indices count points, not floats, and start after the floors already added: the second floor's
  // base is 4.
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vector3& c : floor.corners) {
    verts.insert(verts.end(), {c.x, c.y, c.z});
  }
  const Vector3 normal = glm::cross(floor.corners[1] - floor.corners[0], floor.corners[2] - floor.corners[0]);
  // An unrotated floor has edges (1, 0, 0) and (1, 0, 1) from its first corner, whose cross
  // product is (0, -1, 0), so it takes the second branch. Recast judges the slope by this normal,
  // and a triangle facing down would not count as walkable.
  if (normal.y >= 0.f) {
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

// Shoelace sum: positive for a counter-clockwise polygon, negative for a clockwise one. The square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. An empty polygon skips the loop and gives 0.
float SignedArea(const std::vector<Vector2>& polygon) {
  float twice = 0.f;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
  }
  return twice * 0.5f;
}

// Swaps whole points from both ends inward, which flips the winding and keeps x, y, z in order
// within each point; an odd middle point stays put.
void ReverseTriples(std::vector<float>& points) {
  const size_t n = points.size() / 3;
  for (size_t i = 0; i < n / 2; ++i) {
    std::swap_ranges(points.begin() + static_cast<long>(i * 3), points.begin() + static_cast<long>(i * 3 + 3),
                     points.begin() + static_cast<long>((n - 1 - i) * 3));
  }
}

}  // namespace

// Convex outline of the points seen from above; the result's y holds the world's z. Points on one
// line collapse to two or fewer, which Build skips as an obstacle.
std::vector<Vector2> ConvexFootprint(const std::vector<Vector3>& points) {
  std::vector<Vector2> flat;
  flat.reserve(points.size());
  for (const Vector3& p : points) flat.emplace_back(p.x, p.z);
  std::sort(flat.begin(), flat.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Removes neighbours that are equal, so it relies on the sort having brought duplicates
  // together.
  flat.erase(std::unique(flat.begin(), flat.end()), flat.end());
  if (flat.size() < 3) return flat;
  // Positive for a left turn from o through a to b. The chains drop a point at a turn of 1e-9 or
  // less, so corners lying on a straight edge go too.
  auto turn = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Andrew's monotone chain: lower hull then upper hull, counter-clockwise.
  std::vector<Vector2> hull(flat.size() * 2);
  size_t k = 0;
  for (const Vector2& p : flat) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 1e-9f) --k;
    hull[k++] = p;
  }
  // Walks back from the second-last point. The bound `lower` keeps this chain from popping the
  // points that the lower hull has settled.
  for (size_t i = flat.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], flat[i]) <= 1e-9f) --k;
    hull[k++] = flat[i];
  }
  // The upper chain ends on the point the lower one began with, so the last entry is a repeat.
  hull.resize(k - 1);
  return hull;
}

NavMesh::~NavMesh() {
  // The query refers to the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Null when there are no floors, when a stage fails, or when no walkable polygon remains; callers
// must expect it.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshInput& input, const NavMeshSettings& settings) {
  if (input.floors.empty()) return nullptr;
  const float cs = settings.cellSize;
  const float ch = settings.cellHeight;

  std::vector<float> verts;
  std::vector<int> tris;
  for (const NavFloorSurface& floor : input.floors) AddFloor(floor, verts, tris);
  const int vertCount = static_cast<int>(verts.size() / 3);
  const int triCount = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = settings.maxSlopeDegrees;
  // Sizes become whole voxels, rounded to the strict side: headroom up (1.8 / 0.25 = 7.2 gives 8),
  // climb down (0.4 / 0.15 = 2.67 gives 2). The radius rounds up too, less a small slack, so that
  // a quotient of 3.0001 through float error gives 3 and not 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - 1e-3f));
  cfg.maxEdgeLen = static_cast<int>(12.f / cs);
  cfg.maxSimplificationError = 1.f;
  // Counted in cells: an isolated patch under 64 cells is dropped, which at a cell of 0.1 is 0.64
  // square units. A larger cellSize therefore loses larger patches.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPolygon;
  cfg.detailSampleDist = cs * 6.f;
  cfg.detailSampleMaxError = ch;
  rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
  // The lowest floor sits just under a voxel boundary, so its surface comes out of the voxels at its
  // true height instead of up to a voxel higher.
  cfg.bmin[1] -= ch * 0.99f;
  cfg.bmax[1] += settings.agentHeight + ch;
  // One cell of margin on each side keeps the floors' edges inside the grid.
  for (int axis : {0, 2}) {
    cfg.bmin[axis] -= cs;
    cfg.bmax[axis] += cs;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &cfg.width, &cfg.height);

  // Logging and timers are off, so a failed stage shows only as a null result.
  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
    return nullptr;
  }
  // Zero is Recast's unwalkable area; only triangles within the slope limit are marked, and
  // steeper ones keep the zero.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb)) {
    return nullptr;
  }
  // Takes away spans beside a drop greater than the climb, then those with too little headroom
  // above them.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return nullptr;
  }
  // The compact field holds all that the later stages need, so the voxels' memory can go now.
  solid.reset();

  // Obstacles are stamped out of the floor before the erosion, so the erosion grows every hole by the
  // agents' radius. Growing the footprint by half a voxel marks each voxel it touches, not only those
  // whose centre it covers.
  std::vector<float> footprint;
  std::vector<float> grown;
  // With an agent 1.8 high, an obstacle from y = 1 to y = 2 blocks floor between -0.8 and 1.98: a
  // floor at 2 is its top and stays, and one at -1 leaves room to walk beneath.
  for (const NavObstacleShape& obstacle : input.obstacles) {
    if (obstacle.footprint.size() < 3) continue;
    footprint.clear();
    for (const Vector2& p : obstacle.footprint) footprint.insert(footprint.end(), {p.x, 0.f, p.y});
    // The offset grows a polygon wound counter-clockwise in (x, z) and shrinks one wound the other way.
    if (SignedArea(obstacle.footprint) < 0.f) ReverseTriples(footprint);
    const int n = static_cast<int>(obstacle.footprint.size());
    // Each corner may become two (a bevel), and the offset wants room to spare.
    const int room = n * 3;
    grown.assign(static_cast<size_t>(room) * 3, 0.f);
    int grownCount = rcOffsetPoly(footprint.data(), n, cs * 0.5f, grown.data(), room);
    // When the offset yields no polygon, the footprint is stamped as it is, ungrown.
    const float* shape = grownCount > 0 ? grown.data() : footprint.data();
    if (grownCount <= 0) grownCount = n;
    // A floor point is blocked when the obstacle rises above it and starts below the agent's head.
    rcMarkConvexPolyArea(&ctx, shape, grownCount, obstacle.bottom - settings.agentHeight,
                         obstacle.top - kGroundTolerance, RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return nullptr;
  // The regions are grown from this distance field, so it must follow the last change to the
  // walkable area.
  if (!rcBuildDistanceField(&ctx, *compact)) return nullptr;
  if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return nullptr;
  }
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return nullptr;
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    return nullptr;
  }
  // Floors that are wholly blocked, too steep or too small end here, and a tile without polygons
  // is of no use.
  if (polys->npolys == 0) return nullptr;
  for (int i = 0; i < polys->npolys; ++i) {
    // The queries' filter lets through only polygons carrying this flag, so one left at 0 cannot
    // be walked.
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  // These are borrowed pointers; dtCreateNavMeshData copies the arrays into its own block, so
  // polys and detail may be freed when Build returns.
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, unlike the voxel counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  std::copy_n(polys->bmin, 3, params.bmin);
  std::copy_n(polys->bmax, 3, params.bmax);
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;

  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = settings;
  mesh->polygonCount_ = polys->npolys;
  mesh->mesh_ = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the block to the mesh, which frees it with the tile. That is why the
  // failure below, after a successful init, must not free it again.
  if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    // The mesh owns the data only once the tile is in.
    dtFree(data);
    return nullptr;
  }
  mesh->query_ = dtAllocNavMeshQuery();
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_, kMaxSearchNodes))) return nullptr;
  mesh->filter_ = std::make_unique<dtQueryFilter>();
  mesh->filter_->setIncludeFlags(kWalkableFlag);
  mesh->filter_->setExcludeFlags(0);
  return mesh;
}

// Returns 0 and leaves `nearest` untouched when no polygon lies in the search box. The extents are
// half sizes, and the vertical one is at least twice the agent's height: a radius of 2 and a
// height of 1.8 search 3.6 up and down. Passing &point.x relies on the vector being three packed
// floats.
unsigned int NavMesh::NearestPolygon(const Vector3& point, float searchRadius, Vector3& nearest) const {
  const float extents[3] = {searchRadius, std::max(settings_.agentHeight * 2.f, searchRadius), searchRadius};
  dtPolyRef ref = 0;
  float found[3];
  // Finding nothing still counts as success in Detour, so the reference has to be checked too.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, found)) || ref == 0) {
    return 0;
  }
  nearest = Vector3(found[0], found[1], found[2]);
  return ref;
}

std::optional<Vector3> NavMesh::NearestPoint(const Vector3& point, float searchRadius) const {
  Vector3 nearest;
  if (NearestPolygon(point, searchRadius, nearest) == 0) return std::nullopt;
  return nearest;
}

// Corner points from start to end, both moved onto the mesh; empty when either lies too far from
// it or the search fails.
std::vector<Vector3> NavMesh::FindPath(const Vector3& from, const Vector3& to) const {
  constexpr float kSearch = 2.f;
  Vector3 start;
  Vector3 end;
  const dtPolyRef startRef = NearestPolygon(from, kSearch, start);
  const dtPolyRef endRef = NearestPolygon(to, kSearch, end);
  if (startRef == 0 || endRef == 0) return {};
  dtPolyRef path[kMaxPathPolygons];
  int pathCount = 0;
  // Success covers partial results: an unreachable goal, or a way longer than 256 polygons, gives
  // a path whose last polygon is not endRef.
  if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), path, &pathCount,
                                      kMaxPathPolygons)) ||
      pathCount == 0) {
    return {};
  }
  // A path that stops short ends at the point of its last polygon nearest the goal.
  if (path[pathCount - 1] != endRef) {
    // `end` is both the point asked about and the place for the answer, so the corners below lead
    // to the moved goal.
    query_->closestPointOnPoly(path[pathCount - 1], &end.x, &end.x, nullptr);
  }
  float corners[kMaxPathCorners * 3];
  int cornerCount = 0;
  // Pulls the chain of polygons taut and keeps only the points where the way bends, with its two
  // ends. At most 64 corners fit; a longer way is cut off there and still counts as success.
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, path, pathCount, corners, nullptr, nullptr,
                                              &cornerCount, kMaxPathCorners))) {
    return {};
  }
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    out.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return out;
}

}  // namespace engine
