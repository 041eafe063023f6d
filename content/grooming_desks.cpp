#include "content/grooming_desks.h"

#include <memory>
#include <string>
#include <vector>

#include "content/buy_pads.h"
#include "content/figures.h"
#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "salon/save_progression.h"
#include "salon/stack/stack_so.h"
#include "salon/stack/stack_system.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/custom_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/nail_trimming_machines.h"
#include "salon/stations/uv_animation_machine.h"
#include "salon/stations/washing_machine.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

// Where each desk's table stands. The person area's road runs from its dirty desk (front left) to
// the haircut beside it, the washing in the middle of the room and the drying at the back left, near
// its clean desk; the car area's from the car pick-up (front right) up the right side to its clean
// desk at the back right. The cashiers and their money areas keep the space between.
const Vector3 kHaircutDesk{-4.3f, 0.f, -2.2f};
const Vector3 kWashingDesk{1.0f, 0.f, 2.8f};
const Vector3 kDryingDesk{-4.3f, 0.f, 9.0f};
const Vector3 kNailDesk{5.5f, 0.f, -6.5f};
const Vector3 kRibbonDesk{10.0f, 0.f, -3.0f};

// The progression each desk accepts: the walk-in animals start at the haircut (0), the car animals
// at the nails (4).
constexpr int kHaircutLevel = 0;
constexpr int kWashingLevel = 1;
constexpr int kDryingLevel = 2;
constexpr int kNailLevel = 4;
constexpr int kRibbonLevel = 5;

// The desk's parts around its table, in the desk's own frame: the player works from behind the
// table (+z), facing the camera; animals come in on the left and leave on the right.
const Vector3 kTableSize{2.0f, 0.9f, 1.2f};
constexpr float kTableTop = 0.9f;
const Vector3 kWorkZone{0.f, 0.f, 1.5f};
const Vector3 kWorkZoneSize{1.8f, 2.f, 1.4f};
const Vector3 kInputZone{-3.0f, 0.f, 1.0f};
const Vector3 kInputPile{-3.4f, 0.f, -1.3f};
const Vector3 kOutputZone{3.0f, 0.f, 1.0f};
const Vector3 kOutputPile{2.5f, 0.f, -1.3f};
const Vector3 kZoneSize{1.6f, 2.f, 1.6f};
const Vector3 kRingAt{0.f, 2.6f, 0.f};
const Vector3 kWorkerPad{0.5f, 0.f, 3.6f};
// A worker earns its price back in a few rounds of the road: dearer than the desk it works.
constexpr int kHaircutWorkerPrice = 300;
constexpr int kDryingWorkerPrice = 500;
// Animals face the camera on the piles and lie across the table while worked.
const Vector3 kFacingCamera{0.f, 180.f, 0.f};
const Vector3 kAcrossTheTable{0.f, 90.f, 0.f};

const engine::Color kRedOutside = Rgb(235, 70, 70, 0.35f);
const engine::Color kBlueOutside = Rgb(70, 140, 235, 0.35f);
const engine::Color kTableWood = Rgb(196, 150, 110);
const engine::Color kTableTopColour = Rgb(245, 245, 250);
const engine::Color kSteel = Rgb(170, 178, 190);
const engine::Color kPileMat = Rgb(222, 206, 184);

struct DeskFrame {
  engine::SceneObject* root = nullptr;
  engine::Transform* table = nullptr;
  engine::Animator* model = nullptr;
};

engine::SpriteRenderer& FloorMark(engine::World& world, engine::SceneObject& zone, engine::Color colour) {
  auto& mark = Place(world, "Marking", &zone, {0.f, 0.02f, 0.f});
  auto& sprite = mark.AddComponent<engine::SpriteRenderer>();
  sprite.size = {kZoneSize.x, kZoneSize.z};
  sprite.sprite = "RoundedBox";
  sprite.color = colour;
  return sprite;
}

StackSystem& PileGrid(engine::World& world, engine::SceneObject& owner, const char* cellName,
                      const Vector3& firstCell) {
  auto& cell = Place(world, cellName, &owner, firstCell);
  auto& grid = owner.AddComponent<StackSystem>();
  grid.materialDropPos = engine::HandleTo(&cell.GetTransform());
  grid.stackData = world.GetAssets().Find<StackSO>("PileSpacing");
  grid._x = 1;
  grid._y = 1;
  return grid;
}

void Trigger(engine::SceneObject& object, const Vector3& size, const Vector3& at = Vector3(0.f)) {
  object.AddComponent<engine::BoxCollider>(size, at + Vector3(0.f, 0.5f * size.y, 0.f)).SetTrigger(true);
}

// A low mat the piles stand on, so the waiting animals read as the desk's own.
void PileMat(engine::World& world, engine::SceneObject& root, const char* name, const Vector3& firstCell,
             engine::Color colour) {
  Shape(world, name, &root, MeshKind::Box, firstCell + Vector3(0.45f, 0.02f, 0.45f), {1.9f, 0.04f, 1.9f},
        colour);
}

// The parts every desk has: the machine object with its output grid, the animator of its model,
// the input and output zones with their piles and floor markings.
DeskFrame Frame(engine::World& world, const char* name, const Vector3& at, int level, SaveProgression desk) {
  DeskFrame frame;
  auto& root = Place(world, name, nullptr, at);
  frame.root = &root;
  PileGrid(world, root, "OutputDropPos", kOutputPile);
  auto& model = Place(world, "Model", &root);
  frame.model = &model.AddComponent<engine::Animator>();
  frame.model->DeclareFloat(std::string(TagManager::ANIM_SPEED_FLOAT));
  frame.model->DeclareTrigger("upgrade");
  frame.model->DeclareBool(std::string(TagManager::WORKING_BOOL_ANIM));
  frame.table = &Place(world, "TablePos", &root, {0.f, kTableTop, 0.f}).GetTransform();

  auto& input = Place(world, "InputZone", &root, kInputZone);
  Trigger(input, kZoneSize);
  PileGrid(world, input, "InputDropPos", kInputPile - kInputZone);
  auto& adder = input.AddComponent<AddMaterialToMachine>();
  adder.level = level;
  adder.outRotation = kFacingCamera;
  adder._saveProgression = desk;
  adder.redEnterArea = engine::HandleTo(&FloorMark(world, input, kRedOutside));
  PileMat(world, root, "InputMat", kInputPile, kPileMat);

  auto& output = Place(world, "OutputZone", &root, kOutputZone);
  Trigger(output, kZoneSize);
  auto& getter = output.AddComponent<GetMaterialFromMachine>();
  getter._saveProgression = desk;
  getter.outRotation = kFacingCamera;
  getter.bluEnterArea = engine::HandleTo(&FloorMark(world, output, kBlueOutside));
  PileMat(world, root, "OutputMat", kOutputPile, kPileMat);
  return frame;
}

// A grooming table on four legs; solid, so the player walks round it.
void GroomingTable(engine::World& world, engine::SceneObject& model, engine::Color accent) {
  auto& table = SolidBox(world, "Table", &model, {0.f, kTableTop - 0.06f, 0.f},
                         {kTableSize.x, 0.12f, kTableSize.z}, kTableTopColour);
  table.Find<engine::BoxCollider>()->size = Vector3(1.f, kTableTop / 0.12f, 1.f);
  table.Find<engine::BoxCollider>()->center = Vector3(0.f, -0.5f * kTableTop / 0.12f + 0.5f, 0.f);
  Shape(world, "Apron", &model, MeshKind::Box, {0.f, kTableTop - 0.2f, -0.55f}, {kTableSize.x, 0.16f, 0.06f},
        accent);
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-0.5f, 0.5f}) {
      Shape(world, "Leg", &model, MeshKind::Cylinder, {x, 0.42f, z}, {0.1f, 0.84f, 0.1f}, kSteel);
    }
  }
}

// The ring over the table that fills while a job runs.
engine::Slider& Ring(engine::World& world, engine::SceneObject& root) {
  auto& board = Place(world, "RingCanvas", &root, kRingAt);
  auto& canvas = board.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.worldUnitsPerPixel = 0.01f;
  auto& ring = Place(world, "Ring", &board);
  auto& slider = ring.AddComponent<engine::Slider>();
  slider.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {170.f, 26.f});
  ring.SetActiveSelf(false);
  return slider;
}

// The desk's worker, standing in the work zone behind the table with the desk's tool in hand; it
// works while its animator's "isWorking" is set.
engine::Animator& WorkerFigure(engine::World& world, engine::SceneObject& root, engine::Color shirt,
                               engine::Color tool) {
  auto& worker = Place(world, "Worker", &root, kWorkZone);
  worker.GetTransform().SetLocalEulerAngles(kFacingCamera);
  worker.SetTag(std::string(TagManager::WORKER_TAG));
  worker.AddComponent<engine::CapsuleCollider>(0.35f, 1.8f, Vector3(0.f, 0.9f, 0.f));
  worker.AddComponent<engine::KinematicBody>();
  const PersonFigure figure = BuildWorkerFigure(world, worker, shirt);
  Shape(world, "Tool", figure.rightHand, MeshKind::Box, {0.f, 0.f, 0.15f}, {0.12f, 0.12f, 0.35f}, tool);
  return *worker.Find<engine::Animator>();
}

// The worker pad behind the desk, hidden until the machine offers it after the desk's first finish;
// buying it brings the worker to the desk.
engine::SceneObject& WorkerPad(engine::World& world, engine::SceneObject& root, engine::SceneObject& worker,
                               const char* saveName, int price) {
  BuyPadSpec pad;
  pad.saveName = saveName;
  pad.price = price;
  pad.caption = "Worker";
  pad.position = root.GetTransform().Position() + kWorkerPad;
  pad.place = &worker;
  pad.worker = true;
  return BuildBuyPad(world, pad, &root);
}

std::shared_ptr<engine::Material> CageOut(const char* name, engine::Color colour) {
  return engine::Material::Make(name, colour.WithAlpha(0.35f));
}

// The washed skins, in AnimalType order: the fur colours of the six kinds, fresh.
std::vector<std::shared_ptr<engine::Material>> CleanSkins() {
  const engine::Color fur[] = {Rgb(250, 175, 85), Rgb(120, 120, 135), Rgb(255, 252, 245),
                               Rgb(170, 118, 75), Rgb(245, 218, 160), Rgb(60, 60, 68)};
  const char* names[] = {"Cat1Clean", "Cat2Clean", "Cat3Clean", "Dog1Clean", "Dog2Clean", "Dog3Clean"};
  std::vector<std::shared_ptr<engine::Material>> skins;
  for (int i = 0; i < 6; ++i) skins.push_back(engine::Material::Make(names[i], fur[i]));
  return skins;
}

engine::BoxCollider& WorkZone(engine::SceneObject& root) {
  auto& zone = root.AddComponent<engine::BoxCollider>(kWorkZoneSize,
                                                      kWorkZone + Vector3(0.f, 0.5f * kWorkZoneSize.y, 0.f));
  zone.SetTrigger(true);
  return zone;
}

// What every desk worked at its table is wired to: the table, the model, the ring and the work zone.
void WireTable(engine::World& world, const DeskFrame& frame, TableMachine& machine, const char* cageName,
               engine::Color accent) {
  machine.material_machine_enter_pos = engine::HandleTo(frame.table);
  machine.anim = engine::HandleTo(frame.model);
  machine.lastRotation = kFacingCamera;
  machine.circleSlider = engine::HandleTo(&Ring(world, *frame.root));
  machine.workerCollider = engine::HandleTo(&WorkZone(*frame.root));
  machine.cageOutMaterial = CageOut(cageName, accent);
}

// The haircut and drying desks share their machine's wiring.
CustomMachine& WorkedByHand(engine::World& world, const DeskFrame& frame, bool drying, engine::Color accent,
                            engine::Color shirt, engine::Color tool, const char* padName, int padPrice) {
  auto& machine = frame.root->AddComponent<CustomMachine>();
  machine.isDryingMachine = drying;
  WireTable(world, frame, machine, drying ? "DriedCage" : "CutCage", accent);
  machine.animalInProgressRotation = kAcrossTheTable;
  engine::Animator& worker = WorkerFigure(world, *frame.root, shirt, tool);
  machine.workerAnimation = engine::HandleTo(&worker);
  machine.aiBuyingOption = WorkerPad(world, *frame.root, worker.Object(), padName, padPrice).GetHandle();
  if (drying) machine.cleanMaterials = CleanSkins();
  return machine;
}

void BuildHaircutDesk(engine::World& world) {
  const engine::Color accent = Rgb(120, 200, 150);
  const DeskFrame frame =
      Frame(world, "HairCutMachine", kHaircutDesk, kHaircutLevel, SaveProgression::haircutDesk);
  engine::SceneObject& model = frame.model->Object();
  GroomingTable(world, model, accent);
  // Clippers and a comb on the table, a mirror at its end.
  Shape(world, "Clippers", &model, MeshKind::Box, {0.7f, kTableTop + 0.06f, -0.35f}, {0.16f, 0.12f, 0.42f},
        Rgb(50, 50, 55));
  Shape(world, "ClipperBlade", &model, MeshKind::Box, {0.7f, kTableTop + 0.06f, -0.1f}, {0.2f, 0.05f, 0.08f},
        kSteel);
  Shape(world, "Comb", &model, MeshKind::Box, {-0.7f, kTableTop + 0.02f, -0.35f}, {0.45f, 0.03f, 0.1f},
        Rgb(240, 110, 150));
  Shape(world, "MirrorStand", &model, MeshKind::Cylinder, {-1.25f, 0.8f, 0.1f}, {0.08f, 1.6f, 0.08f}, kSteel);
  Shape(world, "Mirror", &model, MeshKind::Box, {-1.25f, 1.75f, 0.1f}, {0.08f, 0.7f, 0.5f},
        Rgb(200, 230, 245));
  WorkedByHand(world, frame, false, accent, Rgb(120, 200, 150), Rgb(50, 50, 55), "HairCutWorker", kHaircutWorkerPrice);
}

void BuildDryingDesk(engine::World& world) {
  const engine::Color accent = Rgb(250, 200, 80);
  const DeskFrame frame =
      Frame(world, "DryingMachine", kDryingDesk, kDryingLevel, SaveProgression::DryAreaDesk);
  engine::SceneObject& model = frame.model->Object();
  GroomingTable(world, model, accent);
  // A dryer hood on a pole, hanging over the table.
  Shape(world, "HoodPole", &model, MeshKind::Cylinder, {-1.2f, 1.1f, 0.45f}, {0.1f, 2.2f, 0.1f}, kSteel);
  Shape(world, "HoodArm", &model, MeshKind::Box, {-0.6f, 2.2f, 0.45f}, {1.3f, 0.08f, 0.08f}, kSteel);
  Shape(world, "Hood", &model, MeshKind::Sphere, {0.f, 2.0f, 0.2f}, {1.1f, 0.55f, 0.9f}, Rgb(250, 160, 190));
  Shape(world, "HoodRim", &model, MeshKind::Cylinder, {0.f, 1.82f, 0.2f}, {1.12f, 0.06f, 0.92f},
        Rgb(220, 120, 160));
  Shape(world, "Hose", &model, MeshKind::Cylinder, {-1.2f, 0.3f, 0.45f}, {0.35f, 0.6f, 0.35f},
        Rgb(120, 120, 130));
  WorkedByHand(world, frame, true, accent, Rgb(250, 170, 80), Rgb(230, 80, 80), "DryingWorker", kDryingWorkerPrice);
}

void BuildWashingDesk(engine::World& world) {
  const DeskFrame frame =
      Frame(world, "WashingMachine", kWashingDesk, kWashingLevel, SaveProgression::WashingDesk);
  engine::SceneObject& root = *frame.root;
  engine::SceneObject& model = frame.model->Object();
  // The tub the animals are tipped into.
  const Vector3 tub{-1.2f, 0.f, 0.f};
  auto& tubBody = SolidBox(world, "TubBase", &model, tub + Vector3(0.f, 0.3f, 0.f), {1.3f, 0.6f, 1.3f},
                           Rgb(90, 150, 210));
  tubBody.Find<engine::MeshRenderer>()->mesh = MeshKind::Cylinder;
  Shape(world, "TubRim", &model, MeshKind::Cylinder, tub + Vector3(0.f, 0.62f, 0.f), {1.45f, 0.08f, 1.45f},
        Rgb(240, 245, 250));
  Shape(world, "Water", &model, MeshKind::Cylinder, tub + Vector3(0.f, 0.6f, 0.f), {1.2f, 0.04f, 1.2f},
        Rgb(140, 210, 250));
  auto& bubbles = Particles(world, "BubbleSpray", &root, tub + Vector3(0.f, 0.8f, 0.f),
                            Rgb(235, 248, 255, 0.9f), 0.16f, 30.f, 60);
  auto& spray = *bubbles.Find<engine::ParticleEffect>();
  spray.gravity = {0.f, 1.5f, 0.f};
  spray.spreadAngle = 50.f;
  spray.lifetime = 0.9f;
  bubbles.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  bubbles.SetActiveSelf(false);

  // The belt that carries them from the tub to the output pile.
  const float beltTop = 0.72f;
  SolidBox(world, "BeltFrame", &model, {0.9f, 0.33f, 0.f}, {2.6f, 0.66f, 1.0f}, Rgb(110, 115, 125));
  auto& belt = Place(world, "Belt", &model, {0.9f, beltTop - 0.03f, 0.f});
  belt.GetTransform().SetLocalScale({2.6f, 0.06f, 0.85f});
  auto& beltSkin = belt.AddComponent<engine::SkinnedMeshRenderer>();
  beltSkin.mesh = MeshKind::Box;
  auto stripes = engine::Material::Make("BeltStripes", engine::Color::White(), "Stripes");
  stripes->mainTextureScale = {2.f, 1.f};
  beltSkin.SetSharedMaterial(stripes);
  for (float x : {-0.4f, 2.2f}) {
    auto& roller = Shape(world, "Roller", &model, MeshKind::Cylinder, {x, beltTop - 0.05f, 0.f},
                         {0.16f, 0.9f, 0.16f}, Rgb(60, 60, 65));
    roller.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  }
  auto& scroll = belt.AddComponent<UVAnimationMachine>();
  scroll.belt = engine::HandleTo(&beltSkin);
  // The texture runs the way the animals ride: toward +x.
  scroll.scrollSpeed = -3.f;

  auto& machine = root.AddComponent<WashingMachine>();
  frame.table->SetLocalPosition(tub + Vector3(0.f, 0.55f, 0.f));
  machine.material_machine_enter_pos = engine::HandleTo(frame.table);
  machine.anim = engine::HandleTo(frame.model);
  machine.middlePosition =
      engine::HandleTo(&Place(world, "RunMiddle", &root, {0.8f, beltTop, 0.f}).GetTransform());
  machine.toGoLastPostion =
      engine::HandleTo(&Place(world, "RunEnd", &root, {2.0f, beltTop, 0.f}).GetTransform());
  machine.lastRotation = kFacingCamera;
  machine.bubblesPuskurtme = bubbles.GetHandle();
  machine.cageOutMaterial = CageOut("WashedCage", Rgb(120, 190, 250));
  machine.cleanMaterials = CleanSkins();
}

// The nail and ribbon desks share their machine's wiring.
NailTrimmingMachines& WorkedByThePlayer(engine::World& world, const DeskFrame& frame, bool nails,
                                        engine::Color accent, engine::Color sparkle) {
  auto& machine = frame.root->AddComponent<NailTrimmingMachines>();
  machine.isNailTrimingMachine = nails;
  WireTable(world, frame, machine, nails ? "NailCage" : "RibbonCage", accent);
  // No worker here: the desk's own model works while the player does.
  machine.workerAnimation = engine::HandleTo(frame.model);
  auto& effect =
      Particles(world, "Sparkles", frame.root, {0.f, kTableTop + 0.6f, 0.f}, sparkle, 0.12f, 24.f, 40);
  auto& ps = *effect.Find<engine::ParticleEffect>();
  ps.playWhenEnabled = false;
  ps.spreadAngle = 80.f;
  ps.lifetime = 0.6f;
  effect.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  machine.ps = engine::HandleTo(&ps);
  return machine;
}

void BuildNailDesk(engine::World& world) {
  const engine::Color accent = Rgb(245, 120, 180);
  const DeskFrame frame = Frame(world, "NailMachine", kNailDesk, kNailLevel, SaveProgression::NailDesk);
  engine::SceneObject& model = frame.model->Object();
  GroomingTable(world, model, accent);
  // A paw cushion, a nail file and a row of polish bottles.
  Shape(world, "Cushion", &model, MeshKind::Cylinder, {0.f, kTableTop + 0.03f, 0.f}, {1.0f, 0.06f, 0.8f},
        Rgb(250, 200, 220));
  Shape(world, "NailFile", &model, MeshKind::Box, {0.75f, kTableTop + 0.02f, -0.35f}, {0.08f, 0.03f, 0.45f},
        kSteel);
  const engine::Color polish[] = {Rgb(230, 40, 90), Rgb(150, 60, 200), Rgb(40, 160, 220)};
  for (int i = 0; i < 3; ++i) {
    Shape(world, "Polish", &model, MeshKind::Cylinder,
          {-0.85f + 0.2f * static_cast<float>(i), kTableTop + 0.1f, -0.4f}, {0.12f, 0.2f, 0.12f}, polish[i]);
  }
  WorkedByThePlayer(world, frame, true, accent, Rgb(255, 150, 200));
}

void BuildRibbonDesk(engine::World& world) {
  const engine::Color accent = Rgb(230, 50, 70);
  const DeskFrame frame =
      Frame(world, "RibbonMachine", kRibbonDesk, kRibbonLevel, SaveProgression::RibbonDesk);
  engine::SceneObject& model = frame.model->Object();
  GroomingTable(world, model, Rgb(250, 210, 80));
  // Ribbon spools on a rail, and a big bow over the desk.
  const engine::Color ribbons[] = {Rgb(230, 50, 70), Rgb(60, 130, 230), Rgb(250, 200, 60)};
  for (int i = 0; i < 3; ++i) {
    auto& spool = Shape(world, "Spool", &model, MeshKind::Cylinder,
                        {-0.7f + 0.3f * static_cast<float>(i), kTableTop + 0.12f, -0.38f},
                        {0.22f, 0.16f, 0.22f}, ribbons[i]);
    spool.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  }
  Shape(world, "BowPole", &model, MeshKind::Cylinder, {1.25f, 1.0f, 0.1f}, {0.07f, 2.0f, 0.07f}, kSteel);
  Shape(world, "BowLeft", &model, MeshKind::Box, {1.05f, 2.1f, 0.1f}, {0.4f, 0.3f, 0.08f}, accent);
  Shape(world, "BowRight", &model, MeshKind::Box, {1.45f, 2.1f, 0.1f}, {0.4f, 0.3f, 0.08f}, accent);
  Shape(world, "BowKnot", &model, MeshKind::Sphere, {1.25f, 2.1f, 0.1f}, Vector3(0.16f), Rgb(180, 30, 50));
  WorkedByThePlayer(world, frame, false, accent, Rgb(255, 220, 90));
}

}  // namespace

void BuildGroomingDesks(engine::World& world) {
  BuildHaircutDesk(world);
  BuildWashingDesk(world);
  BuildDryingDesk(world);
  BuildNailDesk(world);
  BuildRibbonDesk(world);
}

}  // namespace content
