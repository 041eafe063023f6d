#pragma once
// Walks the salon's player as a player would: by pushing the on-screen stick toward the next point of
// a route, frame by frame, as the camera sees it, until the character stands there.
#include <initializer_list>

#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "tests/support/test_world.h"

namespace salon_test {

// The stick that walks a character standing `at` toward `point`, as the main camera sees the floor:
// full in the longest direction, easing off within the last `slowWithin`. Zero without a camera.
engine::Vector2 StickToward(engine::World& world, const engine::Vector3& at, const engine::Vector3& point,
                            float slowWithin);

class PlayerSteering {
 public:
  PlayerSteering(TestWorld& world, engine::SceneObject& player) : world_(world), player_(player) {}

  // Walks through the points in turn (heights ignored) and lets go of the stick at the last one.
  // False when a point was not reached within `secondsPerPoint`.
  bool WalkTo(std::initializer_list<engine::Vector3> route, double secondsPerPoint = 8.0);

 private:
  bool Reach(const engine::Vector3& point, double seconds);
  void Push(engine::Vector2 stick);

  TestWorld& world_;
  engine::SceneObject& player_;
};

}  // namespace salon_test
