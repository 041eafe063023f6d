/*
 * Tests the exact collision geometry by comparing the engine's answers with ones worked out
 * another way. Hand-measured tables drive the turned box and the ray distances, while seeded
 * random boxes, balls and capsules are checked against slow reference functions defined here.
 * Those references bring a point into a box's own frame first, which leaves plain comparisons per
 * axis. The placement tests check the poses and sizes that colliders take from the transforms of
 * their object and its parents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/world_shape.h"
#include "tests/engine/physics_report_log.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Quaternion;
using engine::RotationFromEuler;
using engine::Vector3;
using engine::WorldShape;

// A 2 m cube turned 45 degrees about the vertical: its corners stick out to 1.414 m along x and z,
// its faces lie 1 m from the centre along the diagonals, and its bounds are a 2.83 m square.
struct TurnedBoxCase {
  const char* name;
  // Centre of a ball of radius 0.2. On the diagonal it overlaps when less than 1.2 m out: (0.85,
  // 0.85) lies at 1.202 and misses, (0.84, 0.84) at 1.188 and overlaps. On the x axis the limit is
  // 1.414 + 0.2 = 1.614, between 1.55 and 1.65.
  Vector3 ballAt;
  bool overlaps;
};

void PrintTo(const TurnedBoxCase& c, std::ostream* os) {
  *os << c.name;
}

const TurnedBoxCase kTurnedBoxCases[] = {
    {"InsideTheBoundsButOffTheDiagonalFace", {1.2f, 0.f, 1.2f}, false},
    {"JustOutsideTheDiagonalFace", {0.85f, 0.f, 0.85f}, false},
    {"JustInsideTheDiagonalFace", {0.84f, 0.f, 0.84f}, true},
    {"AtTheCornerOnTheXAxis", {1.55f, 0.f, 0.f}, true},
    {"BeyondTheCornerOnTheXAxis", {1.65f, 0.f, 0.f}, false},
    {"AboveTheTop", {0.f, 1.25f, 0.f}, false},
};

class TurnedBox : public testing::TestWithParam<TurnedBoxCase> {};

TEST_P(TurnedBox, OverlapsFollowItsFacesNotItsBounds) {
  const TurnedBoxCase& c = GetParam();
  salon_test::TestWorld tw;
  physics_test::Log log;
  auto& zone = tw->CreateObject("zone");
  zone.GetTransform().SetEulerAngles({0.f, 45.f, 0.f});
  auto& trigger = zone.AddComponent<BoxCollider>(Vector3(2.f));
  trigger.SetTrigger(true);
  zone.AddComponent<physics_test::ReportLog>(log, "zone");
  auto& ball = tw->CreateObject("ball");
  auto& sphere = ball.AddComponent<engine::SphereCollider>(0.2f);
  ball.AddComponent<engine::KinematicBody>();
  ball.GetTransform().SetPosition(c.ballAt);

  EXPECT_EQ(trigger.Overlaps(sphere), c.overlaps);
  tw.RunFrames(2);
  // Only the zone carries a log, so an overlap leaves a single line, the entry in frame 2. A third
  // frame would add a stay and break the count.
  EXPECT_EQ(log.size(), c.overlaps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, TurnedBox, testing::ValuesIn(kTurnedBoxCases),
                         [](const testing::TestParamInfo<TurnedBoxCase>& info) {
                           return std::string(info.param.name);
                         });

// Independent references for the exact tests: brute sampling for distances, and for two boxes the
// rule that convex solids meet only if a corner of one lies in the other or an edge of one passes
// through the other.
std::array<Vector3, 8> Corners(const WorldShape& box) {
  std::array<Vector3, 8> out{};
  // Each bit of i picks the sign of one axis: i = 5 is binary 101 and gives +x, -y, +z. The edge
  // loop in ReferenceBoxesMeet depends on this numbering.
  for (int i = 0; i < 8; ++i) {
    Vector3 local((i & 1 ? 1.f : -1.f) * box.halfExtents.x, (i & 2 ? 1.f : -1.f) * box.halfExtents.y,
                  (i & 4 ? 1.f : -1.f) * box.halfExtents.z);
    out[i] = box.a + box.axes * local;
  }
  return out;
}

// The transpose undoes the rotation only because the box's axes are perpendicular and of unit
// length; for the same reason lengths measured in the result are still world lengths.
Vector3 InBox(const WorldShape& box, const Vector3& p) {
  return glm::transpose(box.axes) * (p - box.a);
}

bool PointInBox(const WorldShape& box, const Vector3& p) {
  const Vector3 l = InBox(box, p);
  return std::abs(l.x) <= box.halfExtents.x && std::abs(l.y) <= box.halfExtents.y &&
         std::abs(l.z) <= box.halfExtents.z;
}

bool SegmentThroughBox(const WorldShape& box, const Vector3& p, const Vector3& q) {
  const Vector3 a = InBox(box, p);
  const Vector3 d = InBox(box, q) - a;
  float lo = 0.f;
  float hi = 1.f;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // Parallel to this pair of faces the divisions below would be by zero; the segment is then
    // outside the pair along its whole length or not limited by it.
    if (d[i] == 0.f) {
      if (std::abs(a[i]) > h) return false;
      continue;
    }
    const float u = (-h - a[i]) / d[i];
    const float v = (h - a[i]) / d[i];
    // With a negative d the segment reaches the +h face first and v is the smaller, hence the min
    // and max.
    lo = std::max(lo, std::min(u, v));
    hi = std::min(hi, std::max(u, v));
  }
  return lo <= hi;
}

// The corner loops alone would miss two bars crossed like a plus sign, where neither has a corner
// inside the other; the edge loop finds those.
bool ReferenceBoxesMeet(const WorldShape& a, const WorldShape& b) {
  const auto ca = Corners(a);
  const auto cb = Corners(b);
  for (const Vector3& p : ca) {
    if (PointInBox(b, p)) return true;
  }
  for (const Vector3& p : cb) {
    if (PointInBox(a, p)) return true;
  }
  // Corners i and j share an edge when they differ in one bit.
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      const int j = i | bit;
      if (j == i) continue;
      if (SegmentThroughBox(b, ca[i], ca[j]) || SegmentThroughBox(a, cb[i], cb[j])) return true;
    }
  }
  return false;
}

float PointBoxDistance(const WorldShape& box, const Vector3& p) {
  const Vector3 l = InBox(box, p);
  // Clamping gives the box's nearest point to l, or l itself when it is inside, so the distance is
  // zero there and never negative.
  return glm::length(l - glm::clamp(l, -box.halfExtents, box.halfExtents));
}

float PointSegmentDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Equal ends, as Round makes for balls, leave len2 at zero; t = 0 then measures to a instead of
  // dividing by zero.
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + t * ab));
}

// Distance between the core of a round shape and the other shape's core, by sampling the first core.
float SampledCoreDistance(const WorldShape& round, const WorldShape& other) {
  constexpr int kSamples = 20000;
  float best = 1e30f;
  for (int i = 0; i <= kSamples; ++i) {
    // Both ends are included. The cores Round makes are at most 2.6 m long, so samples lie about
    // 0.13 mm apart, and apart from rounding the result can only err by being slightly too large.
    const Vector3 p = round.a + (round.b - round.a) * (float(i) / kSamples);
    best = std::min(best, other.kind == WorldShape::Kind::Box ? PointBoxDistance(other, p)
                                                              : PointSegmentDistance(p, other.a, other.b));
  }
  return best;
}

class RandomShapes {
 public:
  // A fixed seed brings a failing pair number back with the same build. Another compiler or
  // standard library may draw other shapes, as neither the distribution's algorithm nor the
  // evaluation order of function arguments is fixed.
  explicit RandomShapes(uint32_t seed) : random_(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
  Vector3 Point(float spread) {
    return {Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread)};
  }
  Quaternion Rotation() {
    return RotationFromEuler({Uniform(0.f, 360.f), Uniform(0.f, 360.f), Uniform(0.f, 360.f)});
  }
  WorldShape Box() {
    return WorldShape::Box(Point(2.f), Rotation(),
                           {Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.05f, 1.f)});
  }
  WorldShape Round() {
    const Vector3 a = Point(2.f);
    const bool sphere = Uniform(0.f, 1.f) < 0.3f;
    return WorldShape::Capsule(a, sphere ? a : a + Point(1.5f), Uniform(0.05f, 1.f));
  }

 private:
  std::mt19937 random_;
};

TEST(ExactShapeTests, BoxesAgreeWithCornersAndEdges) {
  RandomShapes r(11);
  int meeting = 0;
  for (int i = 0; i < 4000; ++i) {
    const WorldShape a = r.Box();
    const WorldShape b = r.Box();
    const bool expected = ReferenceBoxesMeet(a, b);
    meeting += expected;
    ASSERT_EQ(engine::ShapesOverlap(a, b), expected) << "pair " << i;
    ASSERT_EQ(engine::ShapesOverlap(b, a), expected) << "pair " << i;
  }
  // Both outcomes are well represented.
  EXPECT_GT(meeting, 400);
  EXPECT_LT(meeting, 3600);
}

TEST(ExactShapeTests, RoundShapesAgreeWithSampledDistances) {
  RandomShapes r(12);
  int meeting = 0;
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const WorldShape round = r.Round();
    const WorldShape other = i % 2 ? r.Box() : r.Round();
    // Round shapes are a core with a radius around it, so they meet when the cores are closer than
    // the radii together; a box is its own core and adds nothing.
    const float reach = round.radius + (other.kind == WorldShape::Kind::Box ? 0.f : other.radius);
    const float distance = SampledCoreDistance(round, other);
    // Sampling is only good to about a millimetre.
    if (std::abs(distance - reach) < 2e-3f) continue;
    ++compared;
    const bool expected = distance < reach;
    meeting += expected;
    ASSERT_EQ(engine::ShapesOverlap(round, other), expected) << "pair " << i;
    ASSERT_EQ(engine::ShapesOverlap(other, round), expected) << "pair " << i;
  }
  // At most 99 of the 3000 pairs may fall in the skipped band, and over 300 must land on each
  // side, so the loop cannot pass by comparing too little.
  EXPECT_GT(compared, 2900);
  EXPECT_GT(meeting, 300);
  EXPECT_LT(meeting, compared - 300);
}

TEST(ExactShapeTests, ACapsuleIsPushedOutToExactlyTouching) {
  RandomShapes r(13);
  int shallow = 0;
  for (int i = 0; i < 500; ++i) {
    const WorldShape capsule = r.Round();
    const WorldShape solid = i % 2 ? r.Box() : r.Round();
    const std::optional<engine::Contact> contact = engine::CapsuleContact(capsule, solid);
    ASSERT_TRUE(!contact || engine::ShapesOverlap(capsule, solid)) << "pair " << i;
    if (!contact) continue;
    EXPECT_NEAR(glm::length(contact->normal), 1.f, 1e-4f);
    // While the cores are apart, one push along the normal is exactly enough (the closest points of
    // two convex shapes bound a slab between them); deeper overlaps take the controller several.
    const float reach = capsule.radius + (solid.kind == WorldShape::Kind::Box ? 0.f : solid.radius);
    // For a ball of radius 0.5 against one of 0.3, reach is 0.8; centres 0.6 m apart need a push
    // of 0.2, and the depth gets to 0.8 only when the centres meet. The small margin allows for
    // rounding.
    if (contact->depth >= reach - 1e-5f) continue;
    ++shallow;
    // A millimetre past the depth has to separate the shapes and a millimetre short has to leave
    // them overlapping, which pins the depth from both sides.
    const WorldShape out = capsule.Translated(contact->normal * (contact->depth + 1e-3f));
    EXPECT_FALSE(engine::ShapesOverlap(out, solid)) << "pair " << i;
    EXPECT_TRUE(engine::ShapesOverlap(capsule.Translated(contact->normal * (contact->depth - 1e-3f)), solid));
  }
  EXPECT_GT(shallow, 50);
}

// World placement through parents: one walk up must give what the transform reports.
TEST(WorldPlacement, FollowsTurnedAndScaledParents) {
  salon_test::TestWorld tw;
  auto& root = tw->CreateObject("root");
  root.GetTransform().SetPositionAndRotation({3.f, 1.f, -2.f}, RotationFromEuler({0.f, 30.f, 0.f}));
  // Uneven scale above turned children makes the order of scaling and turning matter; with equal
  // scales a wrong order could go unnoticed.
  root.GetTransform().SetLocalScale({2.f, 1.f, 0.5f});
  auto& middle = tw->CreateObject("middle", &root);
  middle.GetTransform().SetLocalPosition({1.f, 0.f, 4.f});
  middle.GetTransform().SetLocalRotation(RotationFromEuler({10.f, 0.f, 20.f}));
  auto& leaf = tw->CreateObject("leaf", &middle);
  leaf.GetTransform().SetLocalPosition({0.f, 2.f, 1.f});
  leaf.GetTransform().SetLocalScale({1.f, 3.f, 1.f});
  auto& box = leaf.AddComponent<BoxCollider>(Vector3(1.f, 0.5f, 2.f), Vector3(0.5f, 0.f, 0.f));

  const engine::Transform& t = leaf.GetTransform();
  const engine::WorldPose pose = engine::PoseOf(t);
  EXPECT_TRUE(engine::ApproximatelyEqual(pose.position, t.Position()));
  EXPECT_TRUE(engine::RotationsMatch(pose.rotation, t.Rotation()));
  EXPECT_TRUE(engine::ApproximatelyEqual(pose.scale, t.LossyScale()));
  EXPECT_TRUE(engine::ApproximatelyEqual(box.Shape().a, t.PointToWorld({0.5f, 0.f, 0.f})));
}

TEST(WorldPlacement, ScaleStretchesEachShape) {
  salon_test::TestWorld tw;
  auto& o = tw->CreateObject("o");
  // A different scale on each axis shows which one each shape uses: the ball of radius 1 takes 3
  // and is 6 m across, the capsule takes 2 for its radius of 0.5 and 3 for its height of 2.
  o.GetTransform().SetLocalScale({2.f, 3.f, 0.5f});
  auto& box = o.AddComponent<BoxCollider>(Vector3(1.f));
  auto& ball = o.AddComponent<engine::SphereCollider>(1.f);
  auto& capsule = o.AddComponent<engine::CapsuleCollider>(0.5f, 2.f);
  EXPECT_TRUE(engine::ApproximatelyEqual(box.WorldBounds().Size(), {2.f, 3.f, 0.5f}));
  // The largest scale for a ball; the larger sideways scale for a capsule's radius, y for its height.
  EXPECT_TRUE(engine::ApproximatelyEqual(ball.WorldBounds().Size(), Vector3(6.f)));
  EXPECT_TRUE(engine::ApproximatelyEqual(capsule.WorldBounds().Size(), {2.f, 6.f, 2.f}));
}

struct RayCase {
  const char* name;
  WorldShape shape;
  engine::Ray ray;
  float maxDistance;
  std::optional<float> expected;
};

void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.name;
}

const float kRoot2 = std::sqrt(2.f);

// Distances are in metres whatever the length of the direction: the one of length 10 still gives
// 4, not 0.4. In the last row the ray passes 0.3 m beyond the core's end at x = 2, where a cap of
// radius 0.5 is sqrt(0.25 - 0.09) = 0.4 m deep, so it is hit at 4.6.
const RayCase kRayCases[] = {
    {"BoxFace",
     WorldShape::Box({0.f, 0.f, 5.f}, engine::IdentityRotation(), Vector3(1.f)),
     {{0, 0, 0}, {0, 0, 1}},
     100.f,
     4.f},
    {"TurnedBoxCorner",
     WorldShape::Box({0.f, 0.f, 5.f}, RotationFromEuler({0.f, 45.f, 0.f}), Vector3(1.f)),
     {{0, 0, 0}, {0, 0, 1}},
     100.f,
     5.f - kRoot2},
    {"LongDirection",
     WorldShape::Box({0.f, 0.f, 5.f}, engine::IdentityRotation(), Vector3(1.f)),
     {{0, 0, 0}, {0, 0, 10}},
     100.f,
     4.f},
    {"FromInside",
     WorldShape::Box({0.f, 0.f, 0.f}, engine::IdentityRotation(), Vector3(1.f)),
     {{0, 0, 0}, {0, 0, 1}},
     100.f,
     0.f},
    {"BoxBehind",
     WorldShape::Box({0.f, 0.f, -5.f}, engine::IdentityRotation(), Vector3(1.f)),
     {{0, 0, 0}, {0, 0, 1}},
     100.f,
     std::nullopt},
    {"BoxBeyondTheLimit",
     WorldShape::Box({0.f, 0.f, 5.f}, engine::IdentityRotation(), Vector3(1.f)),
     {{0, 0, 0}, {0, 0, 1}},
     3.9f,
     std::nullopt},
    {"Sphere", WorldShape::Sphere({0.f, 0.f, 5.f}, 1.f), {{0, 0, 0}, {0, 0, 1}}, 100.f, 4.f},
    {"SphereMissed", WorldShape::Sphere({0.f, 1.01f, 5.f}, 1.f), {{0, 0, 0}, {0, 0, 1}}, 100.f, std::nullopt},
    {"CapsuleSide",
     WorldShape::Capsule({-2.f, 0.f, 5.f}, {2.f, 0.f, 5.f}, 0.5f),
     {{0, 0, 0}, {0, 0, 1}},
     100.f,
     4.5f},
    {"CapsuleCapFromAbove",
     WorldShape::Capsule({0.f, -0.5f, 5.f}, {0.f, 0.5f, 5.f}, 0.5f),
     {{0, 5, 5}, {0, -1, 0}},
     100.f,
     4.f},
    {"CapsuleCapFromTheSideBeyondTheCore",
     WorldShape::Capsule({-2.f, 0.f, 5.f}, {2.f, 0.f, 5.f}, 0.5f),
     {{2.3f, 0, 0}, {0, 0, 1}},
     100.f,
     5.f - 0.4f},
};

class RayDistances : public testing::TestWithParam<RayCase> {};

TEST_P(RayDistances, MeasureToTheFirstSurface) {
  const RayCase& c = GetParam();
  const std::optional<float> t = engine::RayDistance(c.ray, c.shape, c.maxDistance);
  // Must stop the test on a mismatch, since the comparison below reads c.expected whenever t has a
  // value.
  ASSERT_EQ(t.has_value(), c.expected.has_value());
  if (t) {
    EXPECT_NEAR(*t, *c.expected, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, RayDistances, testing::ValuesIn(kRayCases),
                         [](const testing::TestParamInfo<RayCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
