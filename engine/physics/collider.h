#pragma once
// The base of every collider: a shape on a scene object that the physics world tests against the
// others. A trigger volume reports the bodies that overlap it (see physics_world.h); a solid collider
// stops character controllers. The component's enabled flag switches the collider on and off: it is in
// the physics world exactly while it is enabled on an active object.
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/world_shape.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  [[nodiscard]] bool IsTrigger() const { return trigger_; }
  // The overlaps it is in end silently; the next physics step finds them again under the new role.
  void SetTrigger(bool trigger);

  // The shape where its object stands now, and where it would stand at the given placement.
  [[nodiscard]] WorldShape Shape() const { return ShapeAt(Pose()); }
  // Its object's placement in the world, derived again only after a transform of its chain changed:
  // most colliders (desks, walls, zones) never move, and every physics step asks for them.
  [[nodiscard]] const WorldPose& Pose() const;
  [[nodiscard]] virtual WorldShape ShapeAt(const WorldPose& pose) const = 0;
  [[nodiscard]] virtual Bounds WorldBounds() const { return Shape().GetBounds(); }
  // The exact test of the two shapes where they stand now; touching counts.
  [[nodiscard]] bool Overlaps(const Collider& other) const;

  [[nodiscard]] bool InPhysicsWorld() const { return slot_ != kNoSlot; }

 protected:
  void WhenEnabled() final;
  void AtStart() final;
  void WhenDisabled() final;
  // The character controller is its own object's body.
  [[nodiscard]] virtual bool IsBody() const { return false; }
  PhysicsWorld* Physics() const { return physics_; }

 private:
  friend class PhysicsWorld;
  static constexpr size_t kNoSlot = ~size_t{0};

  bool trigger_ = false;
  // Set by the start hook: a collider reports from the first physics step after it, so that no
  // component hears of an overlap before its own start hook has run.
  bool ready_ = false;
  // Its object has a body (kept by the physics world).
  bool bodied_ = false;
  PhysicsWorld* physics_ = nullptr;
  size_t slot_ = kNoSlot;
  // Given at each switch-on, never reused: the order of reports.
  uint64_t serial_ = 0;
  // Pose() as of the world's transform change count poseAt_.
  mutable WorldPose pose_;
  mutable uint64_t poseAt_ = 0;
  mutable bool poseKnown_ = false;
};

}  // namespace engine
