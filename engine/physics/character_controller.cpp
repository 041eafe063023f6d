/*
 * Moves an upright capsule in short steps through solids gathered once at the start, pushing it
 * out of what it enters and taking the blocked part off the remaining steps. The transform is
 * written once, at the end.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Overlaps shallower than this are left alone, so that a capsule resting on a floor does not jitter.
constexpr float kSkin = 1e-4f;
// Pushes per step: enough for a corner where two or three surfaces meet.
constexpr int kPushPasses = 4;
// Keeps the step length above zero for a capsule without radius.
constexpr float kMinStepRadius = 0.01f;
}  // namespace

WorldShape CharacterController::ShapeAt(const WorldPose& pose) const {
  return CapsuleCollider::ShapeAlong(pose, center, radius, height, kUp);
}

void CharacterController::Move(const Vector3& displacement) {
  if (!ActiveAndEnabled() || !InPhysicsWorld() || !Physics()) return;
  const float distance = glm::length(displacement);
  // Written as a negation so that NaN is turned away too.
  if (!(distance > 0.f) || !std::isfinite(distance)) return;

  Transform& transform = GetTransform();
  const WorldPose pose = PoseOf(transform);
  const WorldShape start = ShapeAt(pose);
  const float stepRadius = std::max(start.radius, kMinStepRadius);
  const float stepLength = kStepPerRadius * stepRadius;
  // Radius 0.5 gives steps of 0.25, so a move of 1.1 takes 5 steps of 0.22.
  const int steps = static_cast<int>(std::clamp(std::ceil(distance / stepLength), 1.f, float(kMaxSteps)));

  const Bounds from = start.GetBounds();
  const Bounds sweep = from.Union(from.Translated(displacement)).Expanded(stepRadius);
  solids_.clear();
  Physics()->CollectSolids(sweep, Object(), solids_);

  Vector3 step = displacement / static_cast<float>(steps);
  Vector3 offset(0.f);
  for (int s = 0; s < steps; ++s) {
    offset += step;
    for (int pass = 0; pass < kPushPasses; ++pass) {
      // A push out of one solid can end inside another, so the passes repeat until one changes
      // nothing or they run out.
      bool pushed = false;
      for (const WorldShape& solid : solids_) {
        const std::optional<Contact> contact = CapsuleContact(start.Translated(offset), solid);
        if (!contact || contact->depth <= kSkin) continue;
        offset += contact->normal * contact->depth;
        // Negative means heading into the surface; a step already leaving it stays whole.
        const float into = glm::dot(step, contact->normal);
        if (into < 0.f) step -= contact->normal * into;
        pushed = true;
      }
      if (!pushed) break;
    }
  }
  transform.SetPosition(pose.position + offset);
}

}  // namespace engine
