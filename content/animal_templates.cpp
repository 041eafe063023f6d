#include "content/animal_templates.h"

#include <string>

#include "content/pose_moves.h"
#include "content/shapes.h"
#include "engine/render/animator.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"
#include "engine/render/pose_rig.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "salon/animal_controller.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::PoseRig;
using engine::Vector3;

enum class Ears { Pointed, Floppy };
enum class Tail { Raised, Fluffy, Curled, Wagging, Feathered };

// What tells one kind from another at a glance: size, build, ears, snout, tail and colours.
struct Look {
  const char* name = "Animal";
  bool dog = false;
  engine::Color fur;
  // Ears, tail tip, markings.
  engine::Color accent;
  engine::Color eyes;
  float size = 1.f;
  // The body's width, length and height.
  Vector3 build{0.3f, 0.6f, 0.3f};
  float head = 0.3f;
  Ears ears = Ears::Pointed;
  // How far the muzzle reaches out of the face; a cat's is a small button.
  float snout = 0.f;
  Tail tail = Tail::Raised;
  bool stripes = false;
  bool lightPaws = false;
  bool mask = false;
};

Look LookOf(AnimalType kind) {
  const engine::Color green = Rgb(120, 200, 80);
  const engine::Color amber = Rgb(230, 170, 40);
  const engine::Color blue = Rgb(90, 170, 240);
  const engine::Color brown = Rgb(60, 40, 25);
  switch (kind) {
    // An orange tabby: striped back, upright ears, a tail held high.
    case AnimalType::Cat1:
      return {.name = "Cat1",
              .fur = Rgb(240, 150, 60),
              .accent = Rgb(170, 90, 30),
              .eyes = green,
              .size = 0.92f,
              .build = {0.3f, 0.58f, 0.3f},
              .stripes = true};
    // A slim grey cat with white socks and a long tail.
    case AnimalType::Cat2:
      return {.name = "Cat2",
              .fur = Rgb(120, 125, 140),
              .accent = Rgb(70, 72, 85),
              .eyes = amber,
              .size = 0.86f,
              .build = {0.26f, 0.62f, 0.27f},
              .head = 0.28f,
              .lightPaws = true};
    // A round white long-hair with pink ears and a plumed tail.
    case AnimalType::Cat3:
      return {.name = "Cat3",
              .fur = Rgb(250, 246, 238),
              .accent = Rgb(245, 160, 175),
              .eyes = blue,
              .size = 0.98f,
              .build = {0.38f, 0.56f, 0.36f},
              .head = 0.34f,
              .tail = Tail::Fluffy};
    // A brown hound with long dark hanging ears, white socks and a white-tipped wagging tail.
    case AnimalType::Dog1:
      return {.name = "Dog1",
              .dog = true,
              .fur = Rgb(165, 105, 55),
              .accent = Rgb(95, 60, 30),
              .eyes = brown,
              .size = 1.12f,
              .build = {0.34f, 0.74f, 0.34f},
              .ears = Ears::Floppy,
              .snout = 0.16f,
              .tail = Tail::Wagging,
              .lightPaws = true};
    // A big golden dog: a long muzzle, soft ears, a feathered tail.
    case AnimalType::Dog2:
      return {.name = "Dog2",
              .dog = true,
              .fur = Rgb(235, 195, 110),
              .accent = Rgb(200, 150, 70),
              .eyes = brown,
              .size = 1.28f,
              .build = {0.36f, 0.8f, 0.36f},
              .head = 0.32f,
              .ears = Ears::Floppy,
              .snout = 0.15f,
              .tail = Tail::Feathered};
    // A black and white sled dog: pricked ears, a pale mask and a tail curled over its back.
    case AnimalType::Dog3:
      return {.name = "Dog3",
              .dog = true,
              .fur = Rgb(45, 45, 52),
              .accent = Rgb(235, 235, 240),
              .eyes = blue,
              .size = 1.06f,
              .build = {0.34f, 0.7f, 0.34f},
              .snout = 0.13f,
              .tail = Tail::Curled,
              .lightPaws = true,
              .mask = true};
  }
  return {};
}

const engine::Color kMud = Rgb(105, 80, 50);

// The body's measures under the holder, before the kind's size: it stands on the holder's origin,
// facing +z, in a low see-through carrier with its back, head and ears above the carrier's rim.
constexpr float kLegHeight = 0.15f;
constexpr float kCageHeight = 0.36f;

float BodyMiddle(const Look& look) {
  return kLegHeight + look.build.z * 0.5f;
}
float BodyTop(const Look& look) {
  return kLegHeight + look.build.z;
}
float HalfLength(const Look& look) {
  return look.build.y * 0.5f;
}

Vector3 LegSpot(const Look& look, int i) {
  return {(i % 2 ? 1.f : -1.f) * look.build.x * 0.35f, 0.f, (i < 2 ? 1.f : -1.f) * HalfLength(look) * 0.62f};
}

// Hair tufts the haircut takes off one by one: overgrown puffs, paler than the muddy coat they stick
// out of, along the back in two rows.
void AddHair(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& hair = Place(world, "Hair", &body, {0.f, BodyTop(look), 0.f});
  const float l = HalfLength(look);
  const float w = look.build.x * 0.28f;
  const engine::Color shaggy =
      engine::Interpolate(engine::Interpolate(look.fur, engine::Color::White(), 0.3f), kMud, 0.12f);
  int i = 0;
  for (float z : {0.6f, 0.2f, -0.2f, -0.6f}) {
    for (float x : {-w, w}) {
      Shape(world, "HairPiece" + std::to_string(i++), &hair, MeshKind::Sphere, {x, 0.f, z * l},
            {0.14f, 0.13f, 0.17f}, shaggy);
    }
  }
}

// Foam heaped on the back and head while the animal is wet.
engine::SceneObject& AddWashOverlay(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& wash = Place(world, "WashOverlay", &body, {0.f, BodyTop(look), 0.f});
  const float l = HalfLength(look);
  const Vector3 spots[] = {{0.f, 0.02f, 0.f},
                           {-0.08f, 0.f, l * 0.5f},
                           {0.09f, 0.f, -l * 0.45f},
                           {0.07f, 0.03f, l * 0.15f},
                           {0.f, 0.2f, l + 0.05f}};
  const float sizes[] = {0.24f, 0.2f, 0.21f, 0.17f, 0.17f};
  for (int i = 0; i < 5; ++i) {
    Shape(world, "Foam", &wash, MeshKind::Sphere, spots[i], Vector3(sizes[i]), Rgb(250, 252, 255, 0.92f));
  }
  return wash;
}

// Polished claws, one on each paw.
engine::SceneObject& AddNails(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& nails = Place(world, "NailDecoration", &body);
  for (int i = 0; i < 4; ++i) {
    Shape(world, "Nail", &nails, MeshKind::Box, LegSpot(look, i) + Vector3(0.f, 0.045f, 0.07f),
          {0.17f, 0.09f, 0.1f}, Rgb(255, 60, 170));
  }
  return nails;
}

// Sparks that fly from the clippers while hair comes off.
engine::SceneObject& AddFlame(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& flame = Particles(world, "ZuvFlameAtıyor", &body, {0.f, BodyTop(look) + 0.05f, 0.f},
                          Rgb(255, 220, 90), 0.22f, 40.f, 30);
  flame.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  auto& effect = *flame.Find<engine::ParticleEffect>();
  effect.lifetime = 0.45f;
  effect.startSpeed = 1.4f;
  effect.spreadAngle = 35.f;
  effect.colorOverLifetime =
      engine::Gradient({{Rgb(255, 240, 140), 0.f}, {Rgb(255, 140, 40), 0.5f}, {Rgb(220, 50, 30), 1.f}},
                       {{1.f, 0.f}, {0.f, 1.f}});
  flame.SetActiveSelf(false);
  return flame;
}

// Dust puffing off a dirty coat, rising clear of the animal so it hides none of it.
void AddDirtCloud(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& cloud = Particles(world, "DirtyCloudVfx", &body, {0.f, BodyTop(look) + 0.1f, 0.f}, Rgb(110, 82, 48),
                          0.2f, 7.f, 12);
  cloud.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  auto& effect = *cloud.Find<engine::ParticleEffect>();
  effect.lifetime = 1.4f;
  effect.startSpeed = 0.45f;
  effect.spreadAngle = 50.f;
  effect.colorOverLifetime = engine::Gradient({}, {{0.f, 0.f}, {0.8f, 0.25f}, {0.f, 1.f}});
}

// Bubbles rising off the animal in the tub; the washing pose plays them.
engine::ParticleEffect& AddBubbles(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& bubbles = Particles(world, "BubbleStreamUnderwater", &body, {0.f, BodyTop(look), 0.f},
                            Rgb(215, 240, 255, 0.95f), 0.17f, 14.f, 24);
  bubbles.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  auto& effect = *bubbles.Find<engine::ParticleEffect>();
  effect.lifetime = 1.2f;
  effect.startSpeed = 0.7f;
  effect.spreadAngle = 45.f;
  effect.playWhenEnabled = false;
  effect.SetSharedMaterial(engine::Material::Make("Bubble", engine::Color::White(), "Ring"));
  return effect;
}

// A bow tie at the throat, on the rig's last spine bone.
void AddBowTie(engine::World& world, engine::SceneObject& body, const Look& look) {
  engine::SceneObject* bone = &Place(world, "metarig", &body);
  for (const char* name : {"spine.007", "spine.008", "spine.009", "spine.010", "spine.011"}) {
    bone = &Place(world, name, bone);
  }
  const engine::Color red = Rgb(225, 25, 60);
  // Where the neck meets the back, so it shows from above as well as from in front.
  auto& bow = Place(world, "05_Papyon", bone, {0.f, BodyTop(look) + 0.03f, HalfLength(look) * 0.55f});
  bow.GetTransform().SetLocalEulerAngles({-60.f, 0.f, 0.f});
  for (float side : {-1.f, 1.f}) {
    auto& wing =
        Shape(world, "Wing", &bow, MeshKind::Box, {side * 0.1f, 0.f, 0.f}, {0.17f, 0.14f, 0.05f}, red);
    wing.GetTransform().SetLocalEulerAngles({0.f, 0.f, side * 20.f});
  }
  Shape(world, "Knot", &bow, MeshKind::Sphere, {0.f, 0.f, 0.01f}, Vector3(0.08f), Rgb(255, 210, 60));
  bow.SetActiveSelf(false);
}

// The coat the washing repaints: the first skinned renderer under the body holder.
void AddSkin(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& skin = Place(world, "Skin", &body, {0.f, BodyMiddle(look), 0.f});
  auto& renderer = skin.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.mesh = MeshKind::Capsule;
  renderer.SetSharedMaterial(
      engine::Material::Make(std::string(look.name) + "Dirty", engine::Interpolate(look.fur, kMud, 0.5f)));
  // The capsule's long axis is its y: pitched to lie along the body.
  skin.GetTransform().SetLocalScale(look.build);
  skin.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
}

void AddLegs(engine::World& world, engine::SceneObject& body, const Look& look) {
  const engine::Color paws = look.lightPaws ? Rgb(245, 245, 245) : look.fur;
  for (int i = 0; i < 4; ++i) {
    Shape(world, "Leg", &body, MeshKind::Cylinder, LegSpot(look, i) + Vector3(0.f, kLegHeight * 0.6f, 0.f),
          {0.11f, kLegHeight * 1.3f, 0.11f}, look.fur);
    Shape(world, "Paw", &body, MeshKind::Sphere, LegSpot(look, i) + Vector3(0.f, 0.03f, 0.02f),
          {0.1f, 0.06f, 0.12f}, paws);
  }
}

void AddMarkings(engine::World& world, engine::SceneObject& body, const Look& look) {
  if (!look.stripes) return;
  for (float z : {-0.16f, -0.04f, 0.08f}) {
    Shape(world, "Stripe", &body, MeshKind::Box, {0.f, BodyTop(look) - 0.01f, z},
          {look.build.x * 0.8f, 0.03f, 0.045f}, look.accent);
  }
}

// The head on its neck joint: face, muzzle, eyes and the ears that tell cats from dogs.
engine::SceneObject& AddHead(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& neck = Place(world, "Neck", &body, {0.f, BodyTop(look) - 0.04f, HalfLength(look) * 0.85f});
  const float r = look.head * 0.5f;
  Shape(world, "Head", &neck, MeshKind::Sphere, {0.f, r * 0.8f, r * 0.4f}, Vector3(look.head), look.fur);
  const float face = r * 1.3f;
  if (look.mask) {
    Shape(world, "Mask", &neck, MeshKind::Sphere, {0.f, r * 0.55f, r * 0.75f},
          {look.head * 0.8f, look.head * 0.6f, look.head * 0.7f}, Rgb(240, 240, 240));
  }
  if (look.dog) {
    Shape(world, "Snout", &neck, MeshKind::Capsule, {0.f, r * 0.45f, face + look.snout * 0.4f},
          {0.17f, look.snout + 0.1f, 0.14f}, look.mask ? Rgb(240, 240, 240) : look.fur)
        .GetTransform()
        .SetLocalEulerAngles({90.f, 0.f, 0.f});
    Shape(world, "Nose", &neck, MeshKind::Sphere, {0.f, r * 0.55f, face + look.snout * 0.95f}, Vector3(0.06f),
          Rgb(25, 20, 20));
  } else {
    Shape(world, "Muzzle", &neck, MeshKind::Sphere, {0.f, r * 0.4f, face - 0.02f}, {0.13f, 0.08f, 0.07f},
          Rgb(250, 240, 235));
    Shape(world, "Nose", &neck, MeshKind::Sphere, {0.f, r * 0.55f, face - 0.005f}, Vector3(0.035f),
          Rgb(240, 120, 140));
  }
  for (float side : {-1.f, 1.f}) {
    Shape(world, "Eye", &neck, MeshKind::Sphere, {side * r * 0.45f, r * 1.05f, r * 1.2f}, Vector3(0.055f),
          look.eyes);
    if (look.ears == Ears::Pointed) {
      // A square turned on its corner, half sunk into the head: a pricked, pointed ear.
      const float ear = look.dog ? 0.13f : 0.12f;
      auto& e = Shape(world, "Ear", &neck, MeshKind::Box, {side * r * 0.6f, r * 1.65f, r * 0.2f},
                      {ear, ear * (look.dog ? 1.3f : 1.f), 0.07f}, look.accent);
      // Turned a little outward, so the point shows from the side as well as from the front.
      e.GetTransform().SetLocalEulerAngles({0.f, side * 30.f, 45.f + side * 8.f});
    } else {
      auto& e = Shape(world, "Ear", &neck, MeshKind::Capsule, {side * (r + 0.02f), r * 0.55f, r * 0.25f},
                      {0.07f, look.head * 0.95f, look.head * 0.45f}, look.accent);
      e.GetTransform().SetLocalEulerAngles({0.f, 0.f, side * 12.f});
    }
  }
  return neck;
}

engine::SceneObject& AddTail(engine::World& world, engine::SceneObject& body, const Look& look) {
  auto& root = Place(world, "TailRoot", &body, {0.f, BodyTop(look) - 0.04f, -HalfLength(look) * 0.95f});
  switch (look.tail) {
    case Tail::Raised:
    case Tail::Fluffy: {
      auto& tail = Shape(world, "Tail", &root, MeshKind::Capsule, {0.f, 0.17f, -0.05f}, {0.07f, 0.4f, 0.07f},
                         look.tail == Tail::Fluffy ? look.fur : look.accent);
      tail.GetTransform().SetLocalEulerAngles({-18.f, 0.f, 0.f});
      if (look.tail == Tail::Fluffy) {
        Shape(world, "Plume", &root, MeshKind::Sphere, {0.f, 0.36f, -0.1f}, {0.16f, 0.22f, 0.16f}, look.fur);
      }
      break;
    }
    case Tail::Curled:
      Shape(world, "Tail", &root, MeshKind::Sphere, {0.f, 0.09f, 0.04f}, {0.14f, 0.16f, 0.2f}, look.accent);
      Shape(world, "TailTip", &root, MeshKind::Sphere, {0.f, 0.14f, 0.1f}, Vector3(0.08f), look.fur);
      break;
    case Tail::Wagging: {
      auto& tail = Shape(world, "Tail", &root, MeshKind::Capsule, {0.f, 0.12f, -0.06f}, {0.08f, 0.3f, 0.08f},
                         look.fur);
      tail.GetTransform().SetLocalEulerAngles({-30.f, 0.f, 0.f});
      Shape(world, "TailTip", &root, MeshKind::Sphere, {0.f, 0.25f, -0.13f}, Vector3(0.07f),
            Rgb(245, 245, 245));
      break;
    }
    case Tail::Feathered: {
      auto& tail = Shape(world, "Tail", &root, MeshKind::Capsule, {0.f, 0.05f, -0.18f}, {0.12f, 0.42f, 0.1f},
                         look.accent);
      tail.GetTransform().SetLocalEulerAngles({-62.f, 0.f, 0.f});
      break;
    }
  }
  return root;
}

// Content on the table wags and looks about; the clippers and the nail file keep it still with its
// head down; the tub makes it shake.
void AddPoses(PoseRig& rig, int head, int tail, engine::ParticleEffect& bubbles) {
  rig.AddPose(Pose("", 0.5f, {Swing(tail, {0.f, 12.f, 0.f}), Swing(head, {3.f, 0.f, 0.f})}));
  rig.AddPose(Pose(TagManager::IDLE_BOOL_ANIM, 1.6f,
                   {Swing(tail, {0.f, 35.f, 0.f}), Swing(head, {0.f, 0.f, 10.f}, 0.f, {-8.f, 0.f, 0.f})}));
  rig.AddPose(Pose(TagManager::CUTTING_BOOL_ANIM, 0.7f,
                   {Swing(tail, {0.f, 6.f, 0.f}, 0.f, {20.f, 0.f, 0.f}),
                    Swing(head, {0.f, 12.f, 0.f}, 0.f, {14.f, 0.f, 0.f})}));
  rig.AddPose(Pose(TagManager::TRIMING_BOOL_ANIM, 0.7f,
                   {Swing(tail, {0.f, 6.f, 0.f}, 0.f, {20.f, 0.f, 0.f}),
                    Swing(head, {6.f, 0.f, 0.f}, 0.f, {20.f, 0.f, 0.f})}));
  PoseRig::Pose washing =
      Pose(TagManager::WASHING_BOOL_ANIM, 3.5f,
           {Swing(tail, {0.f, 10.f, 0.f}, 0.f, {35.f, 0.f, 0.f}), Swing(head, {0.f, 22.f, 0.f})});
  washing.effect = engine::HandleTo(&bubbles);
  rig.AddPose(std::move(washing));
}

engine::SceneObject& BuildAnimal(engine::World& world, AnimalType kind, int startProgression) {
  const Look look = LookOf(kind);
  auto& root = world.CreateObject(look.name);
  auto& controller = root.AddComponent<AnimalController>();
  controller.animalType = kind;
  controller._animalProgression = startProgression;
  auto& animator = root.AddComponent<engine::Animator>();
  for (auto name : {TagManager::IDLE_BOOL_ANIM, TagManager::CUTTING_BOOL_ANIM, TagManager::WASHING_BOOL_ANIM,
                    TagManager::TRIMING_BOOL_ANIM}) {
    animator.DeclareBool(std::string(name));
  }

  // Child 0: the body holder, which the machines turn, bob and punch. It carries the kind's size:
  // the root must stay at scale 1, since the machines grow it to 1.3 on their tables and set it back
  // to 1 afterwards. Its first four children keep their places: cage, hair, wash overlay, nails.
  auto& body = Place(world, "Body", &root);
  body.GetTransform().SetLocalScale(Vector3(look.size));
  // A see-through carrier, low enough that the head and ears show above its rim.
  Shape(world, "Cage", &body, MeshKind::Box, {0.f, kCageHeight * 0.5f, 0.f},
        {look.build.x + 0.3f, kCageHeight, look.build.y + 0.3f}, Rgb(190, 215, 235, 0.22f));
  AddHair(world, body, look);
  AddWashOverlay(world, body, look).SetActiveSelf(false);
  AddNails(world, body, look).SetActiveSelf(false);
  AddFlame(world, body, look);
  AddDirtCloud(world, body, look);
  auto& bubbles = AddBubbles(world, body, look);
  AddBowTie(world, body, look);
  AddSkin(world, body, look);
  AddLegs(world, body, look);
  AddMarkings(world, body, look);
  auto& head = AddHead(world, body, look);
  auto& tail = AddTail(world, body, look);

  auto& rig = root.AddComponent<PoseRig>();
  rig.animator = engine::HandleTo(&animator);
  AddPoses(rig, rig.AddJoint(head.GetTransform()), rig.AddJoint(tail.GetTransform()), bubbles);
  return root;
}

std::vector<engine::Template> AllKinds(int startProgression) {
  std::vector<engine::Template> out;
  for (AnimalType kind : {AnimalType::Cat1, AnimalType::Cat2, AnimalType::Cat3, AnimalType::Dog1,
                          AnimalType::Dog2, AnimalType::Dog3}) {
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

engine::Color AnimalFur(AnimalType kind) {
  return LookOf(kind).fur;
}

std::vector<engine::Template> WalkInAnimalTemplates() {
  return AllKinds(kWalkInStartProgression);
}
std::vector<engine::Template> CarAnimalTemplates() {
  return AllKinds(kCarStartProgression);
}

}  // namespace content
