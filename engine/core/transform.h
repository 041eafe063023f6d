#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent, with the
// world values derived through the parents on every read (hierarchies here are a few levels deep).
#include "engine/core/vector.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }
  Transform* Parent() const;

  // Local values.
  const Vector3& LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  void SetLocalRotation(const Quaternion& r) { localRotation_ = glm::normalize(r); }
  // For a rotation the caller already keeps at unit length, as a tween's turn does every frame.
  void SetLocalUnitRotation(const Quaternion& r) { localRotation_ = r; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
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

 private:
  SceneObject* owner_;
  Vector3 localPosition_{0.f};
  Quaternion localRotation_ = IdentityRotation();
  Vector3 localScale_{1.f};
};

}  // namespace engine
