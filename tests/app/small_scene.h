#pragma once
// A small world to draw: a green floor, a blue capsule for the player, a red box that casts a
// shadow, and a main camera. Colours are far apart so a pixel tells what it shows.
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace salon_test {

inline constexpr engine::Color kFloorColor{0.3f, 0.7f, 0.3f, 1.f};
inline constexpr engine::Color kPlayerColor{0.2f, 0.3f, 0.95f, 1.f};
inline constexpr engine::Color kBoxColor{0.9f, 0.2f, 0.15f, 1.f};

inline engine::SceneObject& AddShape(engine::World& world, const char* name, engine::MeshKind mesh,
                                     const engine::Vector3& position, const engine::Vector3& size,
                                     engine::Color color) {
  engine::SceneObject& object = world.CreateObject(name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(size);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.SetSharedMaterial(engine::Material::Make(name, color));
  return object;
}

struct SmallScene {
  engine::SceneObject* floor;
  engine::SceneObject* player;
  engine::SceneObject* box;
  engine::Camera* camera;
};

// The camera looks at the origin from `cameraPosition`.
inline SmallScene BuildSmallScene(engine::World& world, const engine::Vector3& cameraPosition) {
  SmallScene scene{};
  scene.floor =
      &AddShape(world, "Floor", engine::MeshKind::Box, {0.f, -0.1f, 0.f}, {24.f, 0.2f, 24.f}, kFloorColor);
  scene.player =
      &AddShape(world, "Player", engine::MeshKind::Capsule, {0.f, 1.f, 0.f}, {1.f, 2.f, 1.f}, kPlayerColor);
  scene.box = &AddShape(world, "Box", engine::MeshKind::Box, {-4.f, 1.f, 0.f}, {1.f, 2.f, 1.f}, kBoxColor);
  engine::SceneObject& eye = world.CreateObject("Main Camera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.GetTransform().SetPositionAndRotation(cameraPosition,
                                            engine::RotationLookingAt(cameraPosition, engine::Vector3(0.f)));
  scene.camera = &eye.AddComponent<engine::Camera>();
  return scene;
}

}  // namespace salon_test
