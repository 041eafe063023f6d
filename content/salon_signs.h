#pragma once
// The salon's world labels and signs: labels over places that keep facing the camera, the turning
// sign at the entrance, the footprints the groomer leaves and the gauge of how trodden the floor is.
#include <string>

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"

namespace content {

// A label in the world: a rounded panel with one line of text, `width` canvas pixels wide (100 to a
// metre). The billboard that turns it goes on the returned holder; the text sits on a child turned
// half round, so it reads the right way on the side that the billboard turns to the camera.
engine::SceneObject& WorldLabel(engine::World& world, std::string name, engine::SceneObject* parent,
                                const engine::Vector3& localPosition, std::string text, float width,
                                engine::Color panel);

// Prints left on the ground behind `walker`: still particles of `colour` that fade over `seconds`,
// at most `most` at a time, laid `delta` apart and `gap` to each side of its path. The walker's own
// renderer `mark` shows, with the prints, whether they are the selected ones (a tap selects them).
struct PrintTrail {
  const char* name;
  engine::Color colour;
  float size;
  float seconds;
  int most;
  float delta;
  float gap;
  engine::Color mark;
};
engine::ParticleEffect& AddPrintTrail(engine::World& world, engine::SceneObject& walker, const PrintTrail& trail,
                                      engine::Renderer& mark);

// The turning sign at the entrance, the groomer's footprints and their gauge by the door.
void BuildSalonSigns(engine::World& world);

}  // namespace content
