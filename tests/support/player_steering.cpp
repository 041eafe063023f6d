#include "tests/support/player_steering.h"

#include <algorithm>
#include <cmath>

#include "engine/input/joystick.h"
#include "engine/render/camera.h"

namespace salon_test {

namespace {
// Close enough to stand in a zone; a little slack for the frame's last step.
constexpr float kArrived = 0.2f;
// Slows down near the point so the last step does not overshoot it.
constexpr float kSlowWithin = 0.8f;
}  // namespace

engine::Vector2 StickToward(engine::World& world, const engine::Vector3& at, const engine::Vector3& point,
                            float slowWithin) {
  const engine::Vector2 toPoint(point.x - at.x, point.z - at.z);
  const engine::Camera* camera = engine::Camera::Main(world);
  const float distance = glm::length(toPoint);
  if (!camera || distance <= 0.f) return engine::Vector2(0.f);
  // The stick moves the character along the camera's right and forward, flattened: undo both.
  const engine::Vector3 right = camera->Right();
  const engine::Vector3 forward = camera->Forward();
  const engine::Vector2 r(right.x, right.z);
  const engine::Vector2 f(forward.x, forward.z);
  engine::Vector2 stick(glm::dot(toPoint, r) / glm::dot(r, r), glm::dot(toPoint, f) / glm::dot(f, f));
  const float longest = std::max(std::fabs(stick.x), std::fabs(stick.y));
  return stick * (std::min(1.f, distance / slowWithin) / longest);
}

bool PlayerSteering::WalkTo(std::initializer_list<engine::Vector3> route, double secondsPerPoint) {
  for (const engine::Vector3& point : route) {
    if (!Reach(point, secondsPerPoint)) {
      Push(engine::Vector2(0.f));
      return false;
    }
  }
  Push(engine::Vector2(0.f));
  world_.RunFrames(1);
  return true;
}

bool PlayerSteering::Reach(const engine::Vector3& point, double seconds) {
  return world_.RunUntil(
      [&] {
        const engine::Vector3 at = player_.GetTransform().Position();
        const engine::Vector2 toPoint(point.x - at.x, point.z - at.z);
        const float distance = glm::length(toPoint);
        if (distance < kArrived) return true;
        const engine::Vector2 stick = StickToward(world_.World(), at, point, kSlowWithin);
        Push(stick);
        return false;
      },
      seconds);
}

void PlayerSteering::Push(engine::Vector2 stick) {
  if (auto* joystick = world_->FindFirst<engine::Joystick>()) joystick->SetInput(stick);
}

}  // namespace salon_test
