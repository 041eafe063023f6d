#include "content/salon_props.h"

#include <string>

#include "content/salon_signs.h"
#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "salon/scene/billboard_text.h"
#include "salon/scene/delivery_truck_drive.h"
#include "salon/scene/item_producer.h"
#include "salon/scene/lid_animation.h"
#include "salon/scene/look_at_camera.h"
#include "salon/scene/material_collect_point.h"
#include "salon/scene/pool_system.h"
#include "salon/scene/trash_can_controller.h"
#include "salon/stack/stack_so.h"
#include "salon/stack/stack_system.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

// In the back right corner, behind the car area's clean desk, clear of the ribbon desk's work.
const Vector3 kTrashCan{12.0f, 0.f, 8.5f};
// The left front corner, by the street; the truck pulls up at the kerb in front of it, facing down
// the street to the left, its loading door toward the salon.
const Vector3 kCollectPoint{-12.1f, 0.f, -12.2f};
const Vector3 kTruckKerb{-11.6f, 0.f, -16.2f};
constexpr float kTruckFacing = 270.f;
// Where the truck goes between trips: past the end of the street.
const Vector3 kTruckDriveAway{-18.f, 0.f, 0.f};
constexpr int kPackagesPerTrip = 10;
constexpr float kSecondsPerPickUp = 0.15f;
constexpr int kPooledPackages = 10;

const engine::Color kCardboard = Rgb(196, 150, 96);
const engine::Color kLabelPanel = Rgb(255, 250, 240, 0.92f);

void BuildTrashCan(engine::World& world) {
  auto& bin = Place(world, "TrashCan", nullptr, kTrashCan);
  bin.AddComponent<engine::BoxCollider>(Vector3(2.4f, 2.f, 2.4f), Vector3(0.f, 1.f, 0.f)).SetTrigger(true);
  SolidBox(world, "Bin", &bin, {0.f, 0.55f, 0.f}, {0.9f, 1.1f, 0.9f}, Rgb(0, 0, 0, 0.f));
  Shape(world, "Body", &bin, MeshKind::Cylinder, {0.f, 0.55f, 0.f}, {1.f, 1.1f, 1.f}, Rgb(90, 150, 120));
  Shape(world, "Band", &bin, MeshKind::Cylinder, {0.f, 0.75f, 0.f}, {1.02f, 0.12f, 1.02f}, Rgb(70, 120, 95));
  Shape(world, "Rim", &bin, MeshKind::Cylinder, {0.f, 1.1f, 0.f}, {1.08f, 0.06f, 1.08f}, Rgb(200, 205, 210));
  Shape(world, "Pedal", &bin, MeshKind::Box, {0.f, 0.08f, -0.58f}, {0.36f, 0.06f, 0.22f}, Rgb(200, 205, 210));
  // The lid swings up about its back edge.
  auto& hinge = Place(world, "LidHinge", &bin, {0.f, 1.14f, 0.54f});
  auto& anim = hinge.AddComponent<engine::Animator>();
  anim.DeclareBool(TrashCanController::kLidOpenBool);
  auto& swing = hinge.AddComponent<LidAnimation>();
  swing.animator = engine::HandleTo(&anim);
  swing.parameter = TrashCanController::kLidOpenBool;
  swing.openAngles = {105.f, 0.f, 0.f};
  Shape(world, "Lid", &hinge, MeshKind::Cylinder, {0.f, 0.04f, -0.54f}, {1.12f, 0.08f, 1.12f}, Rgb(70, 120, 95));
  Shape(world, "Knob", &hinge, MeshKind::Sphere, {0.f, 0.12f, -0.54f}, Vector3(0.18f), Rgb(200, 205, 210));
  auto& throwPoint = Place(world, "TrashPos", &bin, {0.f, 1.2f, 0.f});
  auto& controller = bin.AddComponent<TrashCanController>();
  controller.trashPos = engine::HandleTo(&throwPoint.GetTransform());
  WorldLabel(world, "TrashLabel", &bin, {0.f, 2.4f, 0.f}, "TRASH", 170.f, kLabelPanel).AddComponent<BillboardText>();
}

engine::SceneObject& Wheel(engine::World& world, engine::SceneObject& truck, const Vector3& at) {
  auto& wheel = Shape(world, "Wheel", &truck, MeshKind::Cylinder, at, {0.8f, 0.3f, 0.8f}, Rgb(40, 40, 45));
  wheel.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  Shape(world, "Hub", &wheel, MeshKind::Cylinder, {0.f, 0.f, 0.f}, {0.45f, 1.05f, 0.45f}, Rgb(190, 190, 200));
  return wheel;
}

// The truck, facing its local forward: cab in front, cargo box behind, its loading door on its right.
// Its root stands on the road, where its tyres leave their tracks; a tap on it shows them in gold.
engine::SceneObject& BuildTruck(engine::World& world) {
  auto& truck = Place(world, "DeliveryTruck", nullptr, kTruckKerb);
  truck.GetTransform().SetLocalEulerAngles({0.f, kTruckFacing, 0.f});
  // A trigger, so that it neither pushes the player nor carves the customers' paths.
  truck.AddComponent<engine::BoxCollider>(Vector3(2.3f, 2.8f, 5.6f), Vector3(0.f, 1.4f, 0.3f)).SetTrigger(true);
  auto& shadow = truck.AddComponent<engine::SpriteRenderer>();
  shadow.sprite = "RoundedBox";
  shadow.size = {2.8f, 6.2f};
  Shape(world, "Chassis", &truck, MeshKind::Box, {0.f, 0.55f, 0.3f}, {2.f, 0.3f, 5.4f}, Rgb(60, 60, 66));
  Shape(world, "Cargo", &truck, MeshKind::Box, {0.f, 1.75f, -0.7f}, {2.2f, 2.1f, 3.6f}, Rgb(245, 245, 240));
  Shape(world, "Stripe", &truck, MeshKind::Box, {0.f, 2.81f, -0.7f}, {1.2f, 0.02f, 3.4f}, Rgb(240, 90, 120));
  Shape(world, "Door", &truck, MeshKind::Box, {1.11f, 1.6f, -0.7f}, {0.04f, 1.6f, 1.1f}, Rgb(200, 200, 195));
  Shape(world, "Cab", &truck, MeshKind::Box, {0.f, 1.35f, 1.9f}, {2.1f, 1.6f, 1.4f}, Rgb(225, 70, 70));
  Shape(world, "Windscreen", &truck, MeshKind::Box, {0.f, 1.75f, 2.61f}, {1.8f, 0.6f, 0.04f}, Rgb(60, 80, 110));
  Shape(world, "Bumper", &truck, MeshKind::Box, {0.f, 0.55f, 2.66f}, {2.2f, 0.25f, 0.14f}, Rgb(190, 190, 200));
  for (float side : {-0.7f, 0.7f}) {
    Shape(world, "Headlight", &truck, MeshKind::Box, {side, 0.85f, 2.62f}, {0.4f, 0.2f, 0.04f}, Rgb(255, 240, 160));
  }
  for (float z : {1.8f, -1.7f}) {
    for (float x : {-1.05f, 1.05f}) Wheel(world, truck, {x, 0.4f, z});
  }
  AddPrintTrail(world, truck, {"TyreTracks", Rgb(50, 50, 55, 0.55f), 0.35f, 6.f, 80, 0.6f, 0.9f, Rgb(0, 0, 0, 0.2f)},
                shadow);
  return truck;
}

// The pallet the truck unloads onto: the pile grid lays two lines by three columns a layer on it.
void BuildCollectPoint(engine::World& world, engine::SceneObject& truck) {
  auto& point = Place(world, "DeliveryPoint", nullptr, kCollectPoint);
  point.AddComponent<engine::BoxCollider>(Vector3(3.4f, 2.f, 2.8f), Vector3(0.f, 1.f, 0.f)).SetTrigger(true);
  auto& floor = Place(world, "Marking", &point, {0.f, 0.01f, 0.f}).AddComponent<engine::SpriteRenderer>();
  floor.sprite = "RoundedBox";
  floor.size = {3.4f, 2.8f};
  floor.color = Rgb(250, 190, 60, 0.45f);
  Shape(world, "Pallet", &point, MeshKind::Box, {0.f, 0.07f, 0.f}, {2.6f, 0.14f, 1.7f}, Rgb(170, 120, 70));

  auto& cell = Place(world, "DropPos", &point, {-0.9f, 0.14f, -0.45f});
  auto& grid = point.AddComponent<StackSystem>();
  grid.materialDropPos = engine::HandleTo(&cell.GetTransform());
  grid.stackData = world.GetAssets().Find<StackSO>("PileSpacing");
  grid._x = 1;
  grid._y = 2;

  auto& door = Place(world, "LoadingDoor", &truck, {1.4f, 1.4f, -0.7f});
  auto& producer = point.AddComponent<ItemProducer>();
  producer.instantiatePos = engine::HandleTo(&door.GetTransform());
  producer.materialPrefab = PackageTemplate();
  producer.maxPackageCount = kPackagesPerTrip;
  point.AddComponent<MaterialCollectPoint>().timeToStack = kSecondsPerPickUp;
  truck.AddComponent<DeliveryTruckDrive>().producer = engine::HandleTo(&producer);
  truck.Find<DeliveryTruckDrive>()->driveAway = kTruckDriveAway;

  WorldLabel(world, "DeliveryLabel", &point, {0.f, 3.4f, 0.f}, "DELIVERIES", 300.f, kLabelPanel)
      .AddComponent<LookAtCamera>();
  // A package pictogram beside the label, turned to the camera itself.
  auto& icon = Place(world, "PackageIcon", &point, {1.95f, 3.4f, 0.f});
  Shape(world, "Box", &icon, MeshKind::Box, {0.f, 0.f, 0.f}, {0.5f, 0.42f, 0.08f}, kCardboard);
  Shape(world, "Tape", &icon, MeshKind::Box, {0.f, 0.f, -0.05f}, {0.1f, 0.42f, 0.02f}, Rgb(240, 225, 190));
  icon.AddComponent<BillboardText>();
}

// Ready-made packages, kept out of sight under the pool until something hands them out.
void BuildPackagePool(engine::World& world) {
  auto& pool = Place(world, "PackagePool", nullptr, {0.f, -5.f, 0.f});
  pool.AddComponent<PoolSystem>().pools.push_back({"Package", PackageTemplate(), kPooledPackages});
}

}  // namespace

engine::Template PackageTemplate() {
  return [](engine::World& world) -> engine::SceneObject& {
    auto& package = world.CreateObject("Package");
    Shape(world, "Box", &package, MeshKind::Box, {0.f, 0.21f, 0.f}, {0.62f, 0.42f, 0.62f}, kCardboard);
    Shape(world, "Tape", &package, MeshKind::Box, {0.f, 0.425f, 0.f}, {0.14f, 0.01f, 0.64f}, Rgb(240, 225, 190));
    Shape(world, "Label", &package, MeshKind::Box, {0.16f, 0.3f, -0.315f}, {0.2f, 0.12f, 0.01f}, Rgb(250, 250, 250));
    return package;
  };
}

void BuildSalonProps(engine::World& world) {
  BuildTrashCan(world);
  BuildCollectPoint(world, BuildTruck(world));
  BuildPackagePool(world);
  BuildSalonSigns(world);
}

}  // namespace content
