/*
 * Makes templates that, each time they are called, create an object with a one-shot particle burst
 * and schedule its removal.
 */
#include "content/effects.h"

#include "content/shapes.h"
#include "engine/render/particle_effect.h"

namespace content {

namespace {

// The template keeps `name` as a bare pointer, so pass a string that outlives it, such as a
// literal.
engine::Template Burst(const char* name, engine::Color color, float size, int count) {
  return [=](engine::World& world) -> engine::SceneObject& {
    auto& object = world.CreateObject(name);
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    effect.startColor = color;
    effect.startSize = size;
    effect.burstCount = count;
    effect.maxParticles = count;
    effect.emissionRate = 0.f;
    effect.looping = false;
    effect.lifetime = 0.8f;
    effect.startSpeed = 3.f;
    effect.spreadAngle = 180.f;
    // Later than the 0.8 lifetime, so the particles fade before removal.
    world.Destroy(object, 2.f);
    return object;
  };
}

}  // namespace

engine::Template SmokeExplosionTemplate() { return Burst("SmokeExplosion", Rgb(230, 230, 230, 0.8f), 0.5f, 30); }
engine::Template WorkerUpgradeEffectTemplate() { return Burst("AIUpgradeVfx", Rgb(255, 220, 90), 0.25f, 40); }

}  // namespace content
