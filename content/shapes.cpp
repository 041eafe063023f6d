/*
 * Implements the builders that scenes and panels are put together from. Place creates and
 * positions the object for the others, which then add a mesh, collider, canvas, effect or widgets
 * and return the object for further work. SolidBox goes one step further and builds on Shape. Rect
 * and Rgb are plain value helpers that touch no world.
 */
#include "content/shapes.h"

#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace content {

// With a null parent the local position is the world position.
engine::SceneObject& Place(engine::World& world, std::string name, engine::SceneObject* parent,
                           const engine::Vector3& localPosition) {
  engine::SceneObject& object = world.CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

engine::SceneObject& Shape(engine::World& world, std::string name, engine::SceneObject* parent, engine::MeshKind mesh,
                           const engine::Vector3& localPosition, const engine::Vector3& size, engine::Color color) {
  // `name` is copied here and moved only at the end, because the material takes the same name as
  // the object.
  engine::SceneObject& object = Place(world, name, parent, localPosition);
  // The size is the object's own scale, so anything parented to a shape is stretched with it. Hang
  // children from an unscaled object instead, as the entrance sign does with its board and text.
  object.GetTransform().SetLocalScale(size);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.SetSharedMaterial(engine::Material::Make(std::move(name), color));
  return object;
}

engine::SceneObject& SolidBox(engine::World& world, std::string name, engine::SceneObject* parent,
                              const engine::Vector3& localPosition, const engine::Vector3& size, engine::Color color) {
  engine::SceneObject& object = Shape(world, std::move(name), parent, engine::MeshKind::Box, localPosition, size, color);
  auto& collider = object.AddComponent<engine::BoxCollider>();
  // The collider is measured in local units and the object's scale does the rest. Passing `size`
  // here would apply it twice: a 2.4 high pole would get a 5.76 high collider.
  collider.size = engine::Vector3(1.f);
  return object;
}

engine::SceneObject& ScreenCanvas(engine::World& world, std::string name, engine::SceneObject* parent, int sortOrder) {
  engine::SceneObject& object = Place(world, std::move(name), parent);
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::Screen;
  canvas.sortOrder = sortOrder;
  return object;
}

engine::SceneObject& FloorCanvas(engine::World& world, std::string name, engine::SceneObject& parent, float height) {
  engine::SceneObject& object = Place(world, std::move(name), &parent, {0.f, height, 0.f});
  // A quarter turn about x lays the upright canvas flat. Facing the camera is switched off below
  // so that it stays that way.
  object.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.faceCamera = false;
  canvas.worldUnitsPerPixel = 0.01f;
  return object;
}

engine::SceneObject& Particles(engine::World& world, std::string name, engine::SceneObject* parent,
                               const engine::Vector3& localPosition, engine::Color color, float size, float rate,
                               int most) {
  // Lifetime, speed and the rest keep the effect's defaults. A steady stream needs room for about
  // rate times lifetime: 10 a second living 2 seconds means 20, and a smaller `most` becomes the
  // real limit.
  engine::SceneObject& object = Place(world, std::move(name), parent, localPosition);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.startColor = color;
  effect.startSize = size;
  effect.emissionRate = rate;
  effect.maxParticles = most;
  return object;
}

engine::SceneObject& Banner(engine::World& world, std::string name, engine::SceneObject& canvas,
                            const engine::ScreenRect& rect, engine::Color color, std::string text, float fontSize) {
  engine::SceneObject& banner = Place(world, name, &canvas);
  auto& back = banner.AddComponent<engine::Image>();
  back.rect = rect;
  back.color = color;
  // The text is a child of the banner but takes the same rect, since rects are written from the
  // canvas and not from the parent widget.
  auto& label = Place(world, name + "Text", &banner).AddComponent<engine::TextLabel>();
  label.rect = rect;
  label.SetText(std::move(text));
  label.fontSize = fontSize;
  return banner;
}

engine::ScreenRect Rect(engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
  engine::ScreenRect rect;
  rect.anchor = anchor;
  // The pivot follows the anchor, so the offset runs between matching points. Anchor {0.5, 0.5}
  // centres the box, while {0.5, 0} with offset y 170 puts its top edge 170 pixels below the
  // canvas top.
  rect.pivot = anchor;
  rect.offset = offset;
  rect.size = size;
  return rect;
}

// Channels run from 0 to 255 but alpha from 0 to 1, and nothing is clamped. The casts come before
// the division, as 190 / 255 in integers would be 0. Constants at namespace scope call this during
// start-up, so it must not rely on other globals.
engine::Color Rgb(int r, int g, int b, float alpha) {
  return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, alpha};
}

}  // namespace content
