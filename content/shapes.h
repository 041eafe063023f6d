#pragma once
// Small builders for the scenes and templates: coloured primitive meshes, colliders and widgets,
// so a scene reads as a list of named things and where they stand.
#include <string>

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/mesh_kind.h"
#include "engine/ui/screen_rect.h"

namespace content {

// An empty object at a local position under `parent`.
engine::SceneObject& Place(engine::World& world, std::string name, engine::SceneObject* parent,
                           const engine::Vector3& localPosition = engine::Vector3(0.f));

// A visible primitive: `size` is its local scale, the mesh spans one unit per axis.
engine::SceneObject& Shape(engine::World& world, std::string name, engine::SceneObject* parent, engine::MeshKind mesh,
                           const engine::Vector3& localPosition, const engine::Vector3& size, engine::Color color);

// A solid box that blocks the character and carves the navigation mesh.
engine::SceneObject& SolidBox(engine::World& world, std::string name, engine::SceneObject* parent,
                              const engine::Vector3& localPosition, const engine::Vector3& size, engine::Color color);

// A screen-space canvas (reference size 1080 x 1920, portrait like the phones the layout was made for).
engine::SceneObject& ScreenCanvas(engine::World& world, std::string name, engine::SceneObject* parent, int sortOrder = 0);

// A world-space canvas lying flat on the floor, `height` above its parent's origin, at one hundred
// canvas pixels a unit: the ground for floor markings, rings and signs.
engine::SceneObject& FloorCanvas(engine::World& world, std::string name, engine::SceneObject& parent, float height);

// A looping particle effect: `rate` particles a second of `size`, at most `most` alive.
engine::SceneObject& Particles(engine::World& world, std::string name, engine::SceneObject* parent,
                               const engine::Vector3& localPosition, engine::Color color, float size, float rate,
                               int most);

// A coloured panel on a canvas with one centred line of text on it.
engine::SceneObject& Banner(engine::World& world, std::string name, engine::SceneObject& canvas,
                            const engine::ScreenRect& rect, engine::Color color, std::string text, float fontSize);

engine::ScreenRect Rect(engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);

engine::Color Rgb(int r, int g, int b, float alpha = 1.f);

}  // namespace content
