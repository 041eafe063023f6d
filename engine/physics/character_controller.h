#pragma once
// The capsule a character walks with. Move slides it along solid colliders and never through them; it
// is also the body that makes its object's colliders report against trigger volumes. The capsule
// stands upright whatever its object's rotation (a character only turns about the vertical). To put a
// character somewhere without collisions, set its transform.
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
 public:
  // A move is cut into steps of at most this fraction of the radius, so that no step can carry the
  // capsule's core past the near face of a wall, however thin.
  static constexpr float kStepPerRadius = 0.5f;
  // Protects the frame from a wild displacement; a move that long may skip walls.
  static constexpr int kMaxSteps = 4096;

  explicit CharacterController(float radius = 0.5f, float height = 2.f, const Vector3& center = kZero3)
      : center(center), radius(radius), height(height) {}

  Vector3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;

  // Moves its object by the displacement, stopping at solid colliders and sliding along them: at each
  // contact the capsule is pushed out along the surface's normal and the rest of the move loses the
  // part that goes into the surface. Triggers don't stop it, nor do the colliders of its own object and
  // of its descendants (what the character carries). A disabled controller does not move.
  void Move(const Vector3& displacement);

  [[nodiscard]] WorldShape ShapeAt(const WorldPose& pose) const override;

 protected:
  [[nodiscard]] bool IsBody() const override { return true; }

 private:
  std::vector<WorldShape> solids_;
};

}  // namespace engine
