/*
 * Reduces a chain of transforms to one world pose, builds boxes and capsules, and answers overlap,
 * push-out and ray questions about them. A test of a box against a capsule or ray first moves the
 * other into the box's frame, where the box is simply [-h, h] on each axis; two boxes are compared
 * by separating axes. Two capsules are compared by their core segments, with the radii added
 * afterwards. No state is kept between calls.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {

// Below this squared distance a segment counts as reaching into the other shape, where the closest
// points no longer give a direction.
constexpr float kInsideSquared = 1e-12f;
// Added to the box-box rotation terms so that near-parallel edges cannot make the cross-product axes
// report a false gap from rounding.
constexpr float kParallelSlack = 1e-6f;
constexpr int kMaxParentDepth = 32;

// Sums the squared overshoot on each axis, so a point inside or on a face gives 0. With h = (1, 1,
// 1), p = (3, 0, -2) gives 4 + 0 + 1 = 5.
float PointBoxDistanceSquared(const Vector3& p, const Vector3& h) {
  float d2 = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -h[i]) {
      d2 += (p[i] + h[i]) * (p[i] + h[i]);
    } else if (p[i] > h[i]) {
      d2 += (p[i] - h[i]) * (p[i] - h[i]);
    }
  }
  return d2;
}

struct SegmentBoxClosest {
  float t = 0.f;
  float distanceSquared = 0.f;
};

// The point of segment a + t d (t in [0, 1]) nearest to the box [-h, h], in the box's frame. The
// squared distance is a quadratic in t between the places where the segment crosses a face plane, so
// the minimum is found exactly, piece by piece.
SegmentBoxClosest ClosestOnSegmentToBox(const Vector3& a, const Vector3& d, const Vector3& h) {
  std::array<float, 8> ts{};
  int n = 0;
  ts[n++] = 0.f;
  ts[n++] = 1.f;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to these faces never crosses them, and the division below would have a
    // zero divisor.
    if (d[i] == 0.f) continue;
    for (float side : {-h[i], h[i]}) {
      float t = (side - a[i]) / d[i];
      if (t > 0.f && t < 1.f) ts[n++] = t;
    }
  }
  // At most eight values: an insertion sort.
  for (int k = 1; k < n; ++k) {
    for (int m = k; m > 0 && ts[m - 1] > ts[m]; --m) std::swap(ts[m - 1], ts[m]);
  }
  SegmentBoxClosest best{0.f, PointBoxDistanceSquared(a, h)};
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = ts[k];
    const float t1 = ts[k + 1];
    if (!(t1 > t0)) continue;
    // No face plane lies strictly inside a piece, so the side the midpoint is on, axis by axis,
    // holds for the whole piece.
    const float mid = 0.5f * (t0 + t1);
    float quadratic = 0.f;
    float linear = 0.f;
    for (int i = 0; i < 3; ++i) {
      const float x = a[i] + mid * d[i];
      float face;
      if (x < -h[i]) {
        face = -h[i];
      } else if (x > h[i]) {
        face = h[i];
      } else {
        continue;
      }
      quadratic += d[i] * d[i];
      linear += 2.f * d[i] * (a[i] - face);
    }
    // Lowest point of the piece's quadratic; with no slope at all the distance is constant and t0
    // will do. Example: h = (1, 1, 1), a = (-3, 0, 0), d = (4, 4, 0). On the piece [0.25, 0.5]
    // quadratic is 32 and linear is -24, so t = 0.375 and the squared distance is 0.5.
    const float t = quadratic > 0.f ? std::clamp(-linear / (2.f * quadratic), t0, t1) : t0;
    const float d2 = PointBoxDistanceSquared(a + t * d, h);
    if (d2 < best.distanceSquared) best = {t, d2};
  }
  return best;
}

// The part [t0, t1] of segment a + t d inside the box [-h, h]; false when it misses.
bool ClipSegmentToBox(const Vector3& a, const Vector3& d, const Vector3& h, float& t0, float& t1) {
  // Intersects [0, 1] with the interval spent between each pair of faces: a.x = -2, d.x = 4, h.x =
  // 1 leaves [0.25, 0.75]. After a miss t0 and t1 hold a half-finished range and must not be used.
  t0 = 0.f;
  t1 = 1.f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(a[i]) > h[i]) return false;
      continue;
    }
    float u0 = (-h[i] - a[i]) / d[i];
    float u1 = (h[i] - a[i]) / d[i];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

// The transpose undoes the rotation only because the axes are orthonormal; a matrix that carries
// scale, such as WorldPose::linear, must not end up in axes.
Vector3 ToBoxFrame(const WorldShape& box, const Vector3& world) {
  return glm::transpose(box.axes) * (world - box.a);
}

// Tries fifteen axes: three face directions of each box and nine cross products of their edges.
// The boxes are apart as soon as the centre distance along one axis exceeds the sum of both
// half-widths on it, and overlap when no axis shows a gap.
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(A.axes[i], B.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  }
  const Vector3 tw = B.a - A.a;
  const Vector3 t(glm::dot(tw, A.axes[0]), glm::dot(tw, A.axes[1]), glm::dot(tw, A.axes[2]));
  const Vector3& ea = A.halfExtents;
  const Vector3& eb = B.halfExtents;
  for (int i = 0; i < 3; ++i) {
    // Half-width of B along axis i of A. Half extents of 1 turned 45 degrees about y give about
    // 0.707 + 0.707 = 1.414 on x, so against an A of half extent 1 the gap starts at 2.414.
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  // Boxes can pass edge to edge with a gap that no face direction shows. The crossed axis is not
  // normalised, since both sides of the comparison grow with its length.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxCapsuleOverlap(const WorldShape& box, const WorldShape& capsule) {
  const Vector3 a = ToBoxFrame(box, capsule.a);
  const Vector3 b = ToBoxFrame(box, capsule.b);
  return ClosestOnSegmentToBox(a, b - a, box.halfExtents).distanceSquared <= capsule.radius * capsule.radius;
}

// Needs a unit direction, which makes the leading coefficient 1 and the near root -b - sqrt(b * b
// - c). A sphere of radius 1 centred five units ahead gives b = -5, c = 24, disc = 1 and a hit at
// 4.
std::optional<float> RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                               float radius) {
  const Vector3 m = origin - center;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.f) return 0.f;
  // The origin is outside and the centre lies behind it, so the ray only moves away.
  if (b > 0.f) return std::nullopt;
  const float disc = b * b - c;
  if (disc < 0.f) return std::nullopt;
  return std::max(0.f, -b - std::sqrt(disc));
}

// Narrows [0, maxDistance] by the interval the ray spends between each pair of faces. Starting at
// 0 makes an origin inside return 0 and rules out a box behind the ray.
std::optional<float> RayBox(const Vector3& origin, const Vector3& direction, const WorldShape& box,
                            float maxDistance) {
  const Vector3 o = ToBoxFrame(box, origin);
  const Vector3 d = glm::transpose(box.axes) * direction;
  const Vector3& h = box.halfExtents;
  float tMin = 0.f;
  float tMax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h[i]) return std::nullopt;
      continue;
    }
    float u0 = (-h[i] - o[i]) / d[i];
    float u1 = (h[i] - o[i]) / d[i];
    if (u0 > u1) std::swap(u0, u1);
    tMin = std::max(tMin, u0);
    tMax = std::min(tMax, u1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

// Takes the earliest hit on the cylinder side and the two end spheres. The direction must be of
// unit length, and no distance limit applies here: RayDistance checks it on the result.
std::optional<float> RayCapsule(const Vector3& origin, const Vector3& direction, const WorldShape& capsule) {
  const Vector3 axis = capsule.b - capsule.a;
  const float length2 = glm::dot(axis, axis);
  const float r = capsule.radius;
  if (length2 <= 1e-12f) return RaySphere(origin, direction, capsule.a, r);
  const float length = std::sqrt(length2);
  const Vector3 n = axis / length;
  const Vector3 m = origin - capsule.a;
  // Inside: the origin is within the radius of the core segment.
  const float along = std::clamp(glm::dot(m, n), 0.f, length);
  if (glm::length(m - along * n) <= r) return 0.f;

  std::optional<float> best;
  auto keep = [&best](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  // The side: a cylinder of the radius around the core segment.
  const Vector3 mPerp = m - glm::dot(m, n) * n;
  const Vector3 dPerp = direction - glm::dot(direction, n) * n;
  const float qa = glm::dot(dPerp, dPerp);
  // A ray parallel to the axis can enter only through the end spheres.
  if (qa > 1e-12f) {
    const float qb = 2.f * glm::dot(mPerp, dPerp);
    const float qc = glm::dot(mPerp, mPerp) - r * r;
    const float disc = qb * qb - 4.f * qa * qc;
    if (disc >= 0.f) {
      const float t = (-qb - std::sqrt(disc)) / (2.f * qa);
      const float s = glm::dot(m + t * direction, n);
      // A negative t means the ray does not enter the endless cylinder ahead of the origin, and an
      // s outside [0, length] lies beyond the core segment; in both cases the end spheres decide.
      if (t >= 0.f && s >= 0.f && s <= length) keep(t);
    }
  }
  keep(RaySphere(origin, direction, capsule.a, r));
  keep(RaySphere(origin, direction, capsule.b, r));
  return best;
}

}  // namespace

// Collects the chain from the child up to the root, then composes it from the root down, because
// each child is placed by its parent's finished pose.
WorldPose PoseOf(const Transform& transform) {
  std::array<const Transform*, kMaxParentDepth> chain;
  int n = 0;
  for (const Transform* t = &transform; t; t = t->Parent()) {
    if (n == kMaxParentDepth) {
      // Deeper than any scene builds: ask the transform, more slowly.
      WorldPose pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
      pose.axes = glm::mat3_cast(pose.rotation);
      for (int axis = 0; axis < 3; ++axis) {
        Vector3 unit(0.f);
        unit[axis] = 1.f;
        pose.linear[axis] = transform.PointToWorld(unit) - pose.position;
      }
      return pose;
    }
    chain[n++] = t;
  }
  // Scaling the columns equals rotation times a diagonal scale matrix, so the scale acts first,
  // along the local axes.
  auto scaled = [](glm::mat3 m, const Vector3& scale) {
    for (int axis = 0; axis < 3; ++axis) m[axis] *= scale[axis];
    return m;
  };
  const Transform* root = chain[n - 1];
  WorldPose pose;
  pose.position = root->LocalPosition();
  pose.rotation = root->LocalRotation();
  pose.scale = root->LocalScale();
  pose.axes = glm::mat3_cast(pose.rotation);
  pose.linear = scaled(pose.axes, pose.scale);
  for (int i = n - 2; i >= 0; --i) {
    const Transform* t = chain[i];
    // Must come before linear is updated, since the local position is measured in the parent's
    // space. A parent at x = 10 with scale 2 puts a child at local x = 3 at 10 + 2 * 3 = 16.
    pose.position = pose.PointToWorld(t->LocalPosition());
    // Normalising at each level stops rounding from building up, as mat3_cast gives a pure
    // rotation only for a unit quaternion.
    pose.rotation = glm::normalize(pose.rotation * t->LocalRotation());
    pose.scale *= t->LocalScale();
    pose.linear = pose.linear * scaled(glm::mat3_cast(t->LocalRotation()), t->LocalScale());
  }
  if (n > 1) pose.axes = glm::mat3_cast(pose.rotation);
  return pose;
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  return Box(center, glm::mat3_cast(rotation), halfExtents);
}

// The axes must be orthonormal, as ToBoxFrame relies on it. The absolute value keeps a mirrored
// scale from producing a negative extent, which would leave [-h, h] empty.
WorldShape WorldShape::Box(const Vector3& center, const glm::mat3& axes, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.a = center;
  s.b = center;
  s.axes = axes;
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  return Capsule(center, center, radius);
}

WorldShape WorldShape::Capsule(const Vector3& end0, const Vector3& end1, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = end0;
  s.b = end1;
  // Contact reach and bounds add the radius directly, so a negative one would shrink them.
  s.radius = std::abs(radius);
  return s;
}

Bounds WorldShape::GetBounds() const {
  if (kind == Kind::Box) {
    Vector3 extent(0.f);
    // Each box axis adds its absolute world components times its half extent. Half extents (2, 1,
    // 1) turned 90 degrees about y give (1, 1, 2).
    for (int j = 0; j < 3; ++j) extent += glm::abs(axes[j]) * halfExtents[j];
    return {a - extent, a + extent};
  }
  const Vector3 r(radius);
  return {glm::min(a, b) - r, glm::max(a, b) + r};
}

WorldShape WorldShape::Translated(const Vector3& offset) const {
  WorldShape s = *this;
  s.a += offset;
  s.b += offset;
  return s;
}

// Finds s for the endless lines, clamps it, derives the best t for that s, and finds s again if t
// had to be clamped. Segments shorter than about 1e-6 count as points, which keeps a and e from
// being tiny divisors. Both s and t are set on every path.
float SegmentSegmentDistanceSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                    const Vector3& q2, float& s, float& t) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  constexpr float kPoint = 1e-12f;
  if (a <= kPoint && e <= kPoint) {
    s = t = 0.f;
  } else if (a <= kPoint) {
    s = 0.f;
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kPoint) {
      t = 0.f;
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // For parallel segments denom is zero and no single s is best on the lines, so 0 serves as
      // the start and t follows from it.
      s = denom > 0.f ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  const Vector3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(gap, gap);
}

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
  using Kind = WorldShape::Kind;
  if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxesOverlap(first, second);
  if (first.kind == Kind::Box) return BoxCapsuleOverlap(first, second);
  if (second.kind == Kind::Box) return BoxCapsuleOverlap(second, first);
  float s = 0.f;
  float t = 0.f;
  const float reach = first.radius + second.radius;
  return SegmentSegmentDistanceSquared(first.a, first.b, second.a, second.b, s, t) <= reach * reach;
}

std::optional<Contact> CapsuleContact(const WorldShape& capsule, const WorldShape& solid) {
  const float r = capsule.radius;
  if (solid.kind == WorldShape::Kind::Box) {
    const Vector3 a = ToBoxFrame(solid, capsule.a);
    const Vector3 d = ToBoxFrame(solid, capsule.b) - a;
    const Vector3& h = solid.halfExtents;
    const SegmentBoxClosest closest = ClosestOnSegmentToBox(a, d, h);
    if (closest.distanceSquared >= r * r) return std::nullopt;
    Vector3 normal(0.f);
    float depth = 0.f;
    if (closest.distanceSquared > kInsideSquared) {
      const Vector3 p = a + closest.t * d;
      const float distance = std::sqrt(closest.distanceSquared);
      // The clamped point is the box's nearest one, so the normal points from the box to the
      // capsule, be it at a face, edge or corner.
      normal = (p - glm::clamp(p, -h, h)) / distance;
      depth = r - distance;
    } else {
      // The core segment reaches into the box: leave through the face nearest to the middle of the
      // part inside.
      float t0 = 0.f;
      float t1 = 0.f;
      // Distances up to 1e-6 also come here, so the clip can still miss narrowly; the closest
      // point is used then.
      if (!ClipSegmentToBox(a, d, h, t0, t1)) t0 = t1 = closest.t;
      const Vector3 p = a + 0.5f * (t0 + t1) * d;
      int axis = 0;
      for (int i = 1; i < 3; ++i) {
        // Picks the face with the least way left. With h = (2, 1, 2) and p = (0.5, 0.8, 0) the
        // ways are 1.5, 0.2 and 2, so the push goes along +y with depth r + 0.2.
        if (h[i] - std::abs(p[i]) < h[axis] - std::abs(p[axis])) axis = i;
      }
      normal[axis] = p[axis] < 0.f ? -1.f : 1.f;
      depth = r + h[axis] - std::abs(p[axis]);
    }
    return Contact{glm::normalize(solid.axes * normal), depth};
  }
  float s = 0.f;
  float t = 0.f;
  const float d2 = SegmentSegmentDistanceSquared(capsule.a, capsule.b, solid.a, solid.b, s, t);
  const float reach = r + solid.radius;
  if (d2 >= reach * reach) return std::nullopt;
  if (d2 > kInsideSquared) {
    const Vector3 c1 = capsule.a + s * (capsule.b - capsule.a);
    const Vector3 c2 = solid.a + t * (solid.b - solid.a);
    const float distance = std::sqrt(d2);
    return Contact{(c1 - c2) / distance, reach - distance};
  }
  // The core segments meet: push sideways, away from the other's middle.
  Vector3 away = 0.5f * (capsule.a + capsule.b) - 0.5f * (solid.a + solid.b);
  // Dropping y keeps the push level. When the middles lie above one another nothing is left to
  // normalise, so kRight is used.
  away.y = 0.f;
  const float length = glm::length(away);
  return Contact{length > 1e-6f ? away / length : kRight, reach};
}

std::optional<float> RayDistance(const Ray& ray, const WorldShape& shape, float maxDistance) {
  const float length = glm::length(ray.direction);
  // Written as a negation so that a NaN length is refused along with zero. Dividing by the length
  // afterwards makes t a world distance.
  if (!(length > 0.f) || maxDistance < 0.f) return std::nullopt;
  const Vector3 direction = ray.direction / length;
  std::optional<float> t = shape.kind == WorldShape::Kind::Box
                               ? RayBox(ray.origin, direction, shape, maxDistance)
                               : RayCapsule(ray.origin, direction, shape);
  if (t && *t > maxDistance) return std::nullopt;
  return t;
}

}  // namespace engine
