#pragma once
// Test helpers for the navigation tests and benchmark: floors, solid boxes and agents in a world,
// and the ground-plane distances the tests check.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_floor.h"
#include "engine/physics/box_collider.h"

namespace nav_test {

using engine::Vector3;

constexpr float kSlabThickness = 0.2f;

// A floor slab with its top at `top`, carrying its own collider as a real floor would.
inline engine::NavFloor& AddFloor(engine::World& world, const Vector3& top, float width, float depth) {
  auto& object = world.CreateObject("floor");
  object.GetTransform().SetPosition(top - Vector3(0.f, kSlabThickness * 0.5f, 0.f));
  auto& floor = object.AddComponent<engine::NavFloor>();
  floor.size = Vector3(width, kSlabThickness, depth);
  object.AddComponent<engine::BoxCollider>(floor.size);
  return floor;
}

// A solid box standing on the ground (y = 0) around `base`, turned about the vertical by `yaw` degrees.
inline engine::BoxCollider& AddBox(engine::World& world, const Vector3& base, const Vector3& size,
                                   float yaw = 0.f, const std::string& name = "box") {
  auto& object = world.CreateObject(name);
  object.GetTransform().SetPositionAndRotation(base, engine::RotationFromEuler({0.f, yaw, 0.f}));
  return object.AddComponent<engine::BoxCollider>(size, Vector3(0.f, size.y * 0.5f, 0.f));
}

inline engine::NavAgent& AddAgent(engine::World& world, const std::string& name, const Vector3& at,
                                  float stoppingDistance = 0.1f) {
  auto& object = world.CreateObject(name);
  object.GetTransform().SetPosition(at);
  auto& agent = object.AddComponent<engine::NavAgent>();
  agent.stoppingDistance = stoppingDistance;
  return agent;
}

// On the ground plane, from a point to the footprint of a box of that size around `center` turned
// by `yaw` degrees; 0 inside it.
inline float FootprintDistance(const Vector3& point, const Vector3& center, const Vector3& size,
                               float yaw = 0.f) {
  const Vector3 local = engine::Rotate(engine::RotationFromEuler({0.f, -yaw, 0.f}), point - center);
  const float dx = std::max(std::fabs(local.x) - size.x * 0.5f, 0.f);
  const float dz = std::max(std::fabs(local.z) - size.z * 0.5f, 0.f);
  return std::hypot(dx, dz);
}

inline float FlatDistance(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

inline bool AtRest(const engine::NavAgent& agent) {
  return !agent.HasPath() && glm::length(agent.Velocity()) < 1e-4f;
}

}  // namespace nav_test
