/*
 * Stores placement relative to the parent and derives world values from it on demand. World
 * position and rotation are cached with the change count at which they were worked out, and are
 * reused until this transform or an ancestor carries a later changedAt_. The world setters convert
 * back to local values and touch only this transform, so descendants find out on their next read.
 */
#include "engine/core/transform.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// Most parents are unscaled, and dividing by one changes nothing. Otherwise a zero scale divides by
// one and drops the quotient: selects instead of branches, so the divisions can run side by side.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
  if (s.x == 1.f && s.y == 1.f && s.z == 1.f) return v;
  auto div = [](float a, float b) {
    const float q = a / (b == 0.f ? 1.f : b);
    return b == 0.f ? 0.f : q;
  };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  if (!parent) return localPosition_;
  // With positionAt_ at 7, an ancestor changed at 9 forces a new result, stamped with the current
  // count. A stamp of 0 always recomputes.
  if (positionAt_ == 0 || ChangedSince(positionAt_)) {
    worldPosition_ = parent->PointToWorld(localPosition_);
    positionAt_ = *changeCount_;
  }
  return worldPosition_;
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  if (!parent) return localRotation_;
  if (rotationAt_ == 0 || ChangedSince(rotationAt_)) {
    // Normalised so that rounding errors do not build up along a deep chain.
    worldRotation_ = glm::normalize(parent->Rotation() * localRotation_);
    rotationAt_ = *changeCount_;
  }
  return worldRotation_;
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  // Multiplied axis by axis without regard to rotation: 2 on the parent's x and 3 on the child's
  // give 6 even if the child is turned.
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

bool Transform::ChangedSince(uint64_t count) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t->changedAt_ > count) return true;
  }
  return false;
}

// The target is taken back through the parent's offset, turn and scale. Under an unrotated root
// parent at x = 10 with scale 2, world x = 16 becomes local 3; with scale 0 it becomes 0, which
// places the object at the parent's x.
void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = Parent();
  Vector3 local;
  if (!parent) {
    local = world;
  } else if (!parent->Parent()) {
    // A parent at the root, as most moved objects have: its local values are its world ones.
    local = SafeDivide(glm::conjugate(parent->localRotation_) * (world - parent->localPosition_),
                       parent->localScale_);
  } else {
    local = parent->PointToLocal(world);
  }
  // Writing what is already there is no change: a still object stays measured.
  if (local == localPosition_) return;
  localPosition_ = local;
  Touch();
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parent = Parent();
  // The conjugate undoes the parent's turn only because rotations are kept at unit length.
  const Quaternion local = glm::normalize(parent ? glm::conjugate(parent->Rotation()) * world : world);
  if (local == localRotation_) return;
  localRotation_ = local;
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::EulerAngles() const { return EulerFromRotation(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(RotationFromEuler(degrees)); }
Vector3 Transform::LocalEulerAngles() const { return EulerFromRotation(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation_ = RotationFromEuler(degrees);
  Touch();
}

Vector3 Transform::Forward() const { return Rotation() * kForward; }
Vector3 Transform::Right() const { return Rotation() * kRight; }
Vector3 Transform::Up() const { return Rotation() * kUp; }

Vector3 Transform::PointToWorld(const Vector3& local) const {
  // Scale, then turn, then offset: with scale 2, a yaw of 90 and position (10, 0, 0), the point
  // (3, 0, 0) goes to (6, 0, 0), (0, 0, -6) and (10, 0, -6).
  Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* parent = Parent();
  return parent ? parent->PointToWorld(inParent) : inParent;
}

Vector3 Transform::PointToLocal(const Vector3& world) const {
  const Transform* parent = Parent();
  // Ancestors are undone from the root down before this transform's own offset, turn and scale,
  // the reverse of PointToWorld.
  Vector3 inParent = parent ? parent->PointToLocal(world) : world;
  return SafeDivide(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

// Only rotation applies, so the length is kept whatever the scale.
Vector3 Transform::DirectionToWorld(const Vector3& local) const { return Rotation() * local; }

}  // namespace engine
