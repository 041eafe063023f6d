#include "content/animal_templates.h"

#include <string>

#include "content/shapes.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "salon/animal_controller.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

struct Look {
  const char* name;
  bool dog;
  engine::Color fur;
  engine::Color ears;
  float size;
};

Look LookOf(AnimalType kind) {
  switch (kind) {
    case AnimalType::Cat1: return {"Cat1", false, Rgb(240, 160, 70), Rgb(200, 120, 50), 0.8f};
    case AnimalType::Cat2: return {"Cat2", false, Rgb(90, 90, 100), Rgb(60, 60, 70), 0.75f};
    case AnimalType::Cat3: return {"Cat3", false, Rgb(245, 240, 230), Rgb(250, 180, 190), 0.85f};
    case AnimalType::Dog1: return {"Dog1", true, Rgb(150, 100, 60), Rgb(100, 65, 40), 1.0f};
    case AnimalType::Dog2: return {"Dog2", true, Rgb(230, 200, 140), Rgb(190, 150, 90), 1.1f};
    case AnimalType::Dog3: return {"Dog3", true, Rgb(40, 40, 45), Rgb(200, 200, 200), 0.95f};
  }
  return {"Animal", false, engine::Color::White(), engine::Color::White(), 1.f};
}

// Hair tufts the haircut takes off one by one.
void AddHair(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& hair = Place(world, "Hair", &body, {0.f, 0.45f, 0.f});
  const Vector3 spots[] = {{-0.15f, 0.f, 0.2f}, {0.15f, 0.f, 0.2f}, {-0.15f, 0.f, -0.15f},
                           {0.15f, 0.f, -0.15f}, {0.f, 0.08f, 0.f}};
  int i = 0;
  for (const Vector3& at : spots) {
    Shape(world, "HairPiece" + std::to_string(i++), &hair, MeshKind::Sphere, at, Vector3(0.22f),
          engine::Interpolate(look.fur, engine::Color::White(), 0.35f));
  }
}

engine::SceneObject& BuildAnimal(engine::World& world, AnimalType kind, int startProgression) {
  const Look look = LookOf(kind);
  auto& root = world.CreateObject(look.name);
  auto& controller = root.AddComponent<AnimalController>();
  controller.animalType = kind;
  controller._animalProgression = startProgression;
  auto& animator = root.AddComponent<engine::Animator>();
  animator.DeclareBool(std::string(TagManager::IDLE_BOOL_ANIM));
  animator.DeclareBool(std::string(TagManager::CUTTING_BOOL_ANIM));
  animator.DeclareBool(std::string(TagManager::WASHING_BOOL_ANIM));

  // Child 0: the body holder, which the machines turn, bob and punch. It carries the kind's size:
  // the root must stay at scale 1, since the machines grow it to 1.3 on their tables and set it back
  // to 1 afterwards.
  auto& body = Place(world, "Body", &root);
  body.GetTransform().SetLocalScale(Vector3(look.size));
  Shape(world, "Cage", &body, MeshKind::Box, {0.f, 0.35f, 0.f}, {0.8f, 0.7f, 1.0f}, Rgb(180, 200, 220, 0.35f));
  AddHair(world, body, look);
  auto& wash = Shape(world, "WashOverlay", &body, MeshKind::Sphere, {0.f, 0.45f, 0.f}, {0.7f, 0.45f, 0.85f},
                     Rgb(200, 230, 255, 0.5f));
  wash.SetActiveSelf(false);
  auto& nails = Shape(world, "NailDecoration", &body, MeshKind::Box, {0.f, 0.05f, 0.32f}, {0.4f, 0.06f, 0.08f},
                      Rgb(255, 110, 170));
  nails.SetActiveSelf(false);

  auto& flame = Particles(world, "ZuvFlameAtıyor", &body, {0.f, 0.7f, 0.3f}, Rgb(255, 170, 60), 0.12f, 25.f, 20);
  flame.Find<engine::ParticleEffect>()->lifetime = 0.4f;
  flame.SetActiveSelf(false);
  Particles(world, "DirtyCloudVfx", &body, {0.f, 0.6f, 0.f}, Rgb(120, 100, 70, 0.6f), 0.18f, 6.f, 12);
  Particles(world, "BubbleStreamUnderwater", &body, {0.f, 0.6f, 0.f}, Rgb(220, 240, 255, 0.8f), 0.1f, 4.f, 10);

  // The rig the bow tie hangs from, and the skin the washing repaints.
  engine::SceneObject* bone = &Place(world, "metarig", &body);
  for (const char* name : {"spine.007", "spine.008", "spine.009", "spine.010", "spine.011"}) {
    bone = &Place(world, name, bone);
  }
  auto& bow = Shape(world, "05_Papyon", bone, MeshKind::Box, {0.f, 0.5f, 0.42f}, {0.3f, 0.12f, 0.06f},
                    Rgb(220, 30, 60));
  bow.SetActiveSelf(false);

  auto& skin = Place(world, "Skin", &body);
  auto& skinRenderer = skin.AddComponent<engine::SkinnedMeshRenderer>();
  skinRenderer.mesh = MeshKind::Capsule;
  skinRenderer.SetSharedMaterial(engine::Material::Make(std::string(look.name) + "Dirty",
                                                        engine::Interpolate(look.fur, Rgb(110, 90, 60), 0.4f)));
  skin.GetTransform().SetLocalPosition({0.f, 0.35f, 0.f});
  skin.GetTransform().SetLocalScale(look.dog ? Vector3(0.45f, 0.4f, 0.7f) : Vector3(0.38f, 0.34f, 0.55f));
  skin.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});

  auto& head = Shape(world, "Head", &body, MeshKind::Sphere, {0.f, 0.55f, look.dog ? 0.38f : 0.3f},
                     Vector3(look.dog ? 0.34f : 0.3f), look.fur);
  if (look.dog) {
    Shape(world, "Snout", &head, MeshKind::Box, {0.f, -0.15f, 0.45f}, {0.45f, 0.35f, 0.5f}, look.ears);
    Shape(world, "EarL", &head, MeshKind::Box, {-0.5f, 0.f, 0.f}, {0.15f, 0.6f, 0.35f}, look.ears);
    Shape(world, "EarR", &head, MeshKind::Box, {0.5f, 0.f, 0.f}, {0.15f, 0.6f, 0.35f}, look.ears);
  } else {
    Shape(world, "EarL", &head, MeshKind::Box, {-0.3f, 0.5f, 0.f}, {0.25f, 0.35f, 0.1f}, look.ears);
    Shape(world, "EarR", &head, MeshKind::Box, {0.3f, 0.5f, 0.f}, {0.25f, 0.35f, 0.1f}, look.ears);
  }
  Shape(world, "Tail", &body, MeshKind::Cylinder, {0.f, 0.5f, -0.4f}, {0.08f, 0.25f, 0.08f}, look.ears);
  return root;
}

std::vector<engine::Template> AllKinds(int startProgression) {
  std::vector<engine::Template> out;
  for (AnimalType kind : {AnimalType::Cat1, AnimalType::Cat2, AnimalType::Cat3, AnimalType::Dog1, AnimalType::Dog2,
                          AnimalType::Dog3}) {
    out.push_back(AnimalTemplate(kind, startProgression));
  }
  return out;
}

}  // namespace

engine::Template AnimalTemplate(AnimalType kind, int startProgression) {
  return [kind, startProgression](engine::World& world) -> engine::SceneObject& {
    return BuildAnimal(world, kind, startProgression);
  };
}

std::vector<engine::Template> WalkInAnimalTemplates() { return AllKinds(kWalkInStartProgression); }
std::vector<engine::Template> CarAnimalTemplates() { return AllKinds(kCarStartProgression); }

}  // namespace content
