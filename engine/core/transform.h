#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent, with the
// world values derived through the parents on every read (hierarchies here are a few levels deep).
#include <cstdint>

#include "engine/core/vector.h"

namespace engine {

class SceneObject;

// Every change of a transform's local values, or of its parent, is counted by its world; a transform
// keeps the count of its last change, so a system that measured something at count N can later tell
// whether that placement may have moved without deriving it again.
class Transform {
 public:
  Transform(SceneObject& owner, uint64_t& changeCount) : changeCount_(&changeCount), owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }
  Transform* Parent() const { return parent_; }

  // Local values.
  const Vector3& LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const Quaternion& r) {
    localRotation_ = glm::normalize(r);
    Touch();
  }
  // For a rotation the caller already keeps at unit length, as a tween's turn does every frame.
  void SetLocalUnitRotation(const Quaternion& r) {
    localRotation_ = r;
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  // World values.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& world);
  void SetRotation(const Quaternion& world);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // Axes of the world rotation.
  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  // Between this transform's local space and the world.
  Vector3 PointToWorld(const Vector3& local) const;
  Vector3 PointToLocal(const Vector3& world) const;
  Vector3 DirectionToWorld(const Vector3& local) const;

  void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }

  // Whether this transform or one of its parents changed after the world's change count was `count`
  // (or it changed parents): whether its world placement may differ from what it was then.
  [[nodiscard]] bool ChangedSince(uint64_t count) const;
  // The count at this transform's own last change (its parents' not included).
  [[nodiscard]] uint64_t LastChange() const { return changedAt_; }
  // The world's count of transform changes so far.
  [[nodiscard]] uint64_t ChangeCount() const { return *changeCount_; }

 private:
  friend class SceneObject;
  friend class World;
  void Touch() { changedAt_ = ++*changeCount_; }

  // What every read and write touches comes first, so it shares a cache line or two.
  Vector3 localPosition_{0.f};
  Quaternion localRotation_ = IdentityRotation();
  Vector3 localScale_{1.f};
  // The parent object's transform, kept by the object as it changes parents: every derived value
  // walks this chain, and reading it through the objects cost a cache line per link.
  Transform* parent_ = nullptr;
  uint64_t changedAt_ = 0;
  uint64_t* changeCount_;
  SceneObject* owner_;
  // The world position and rotation as derived at the change counts below (0: not yet): most
  // objects stand still between reads, and deriving them walks every parent.
  mutable Vector3 worldPosition_{0.f};
  mutable Quaternion worldRotation_ = IdentityRotation();
  mutable uint64_t positionAt_ = 0;
  mutable uint64_t rotationAt_ = 0;
};

}  // namespace engine
