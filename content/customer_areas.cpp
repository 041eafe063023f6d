#include "content/customer_areas.h"

#include <string>
#include <vector>

#include "content/customer_templates.h"
#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/customers/get_item_on_floor.h"
#include "salon/customers/get_item_on_floor_first_area.h"
#include "salon/stack/stack_so.h"
#include "salon/stack/stack_system.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

struct AreaLayout {
  const char* name;
  bool car;
  Vector3 spawn;
  Vector3 dirtyFront;      // dirty slot 0, inside the desk's volume
  Vector3 dirtyStep;       // from one dirty slot to the next, away from the desk
  int dirtySlots;
  Vector3 counter;         // the dirty desk's counter, beside slot 0
  Vector3 floorPile;       // first cell of the floor pile
  Vector3 pickUp;          // where the player stands to take the animals
  Vector3 cleanDesk;       // where the player stands to hand animals over
  Vector3 cleanPile;       // first cell of the clean desk's pile
  Vector3 cleanFront;      // clean slot 0
  Vector3 cleanStep;
  int cleanSlots;
  Vector3 exit;
  int firstAccepted;       // window of progressions the clean desk takes, the last one excluded
  int lastAccepted;
};

// The person area takes its animals from their first desk on (progressions 1 to 3: cut; cut and
// washed; cut, washed and dried), each paying more than the last, so that a salon with its haircut
// desk alone already earns and no order of purchases leaves the player without income. The car area
// takes animals whose nails and ribbon are done (progression 6). An area holds no more customers than
// its clean line has slots, so each clean line has a slot for every dirty one.
const AreaLayout kWalkIn{"PersonArea", false,
                         {-6.f, 0.f, -24.f}, {-6.f, 0.f, -6.f}, {0.f, 0.f, -1.6f}, 4,
                         {-7.8f, 0.5f, -6.f}, {-4.4f, 0.f, -4.6f}, {-3.2f, 0.f, -6.5f},
                         {-9.f, 0.f, 6.f}, {-10.9f, 1.05f, 5.2f}, {-11.f, 0.f, 1.5f}, {0.f, 0.f, -1.6f}, 4,
                         {-3.f, 0.f, -25.f}, 1, 4};
const AreaLayout kCars{"CarArea", true,
                       {26.f, 0.f, -19.f}, {8.f, 0.f, -18.f}, {3.2f, 0.f, 0.f}, 4,
                       {8.f, 0.5f, -15.4f}, {6.6f, 0.f, -12.6f}, {8.6f, 0.f, -11.6f},
                       {10.f, 0.f, 5.f}, {11.9f, 1.05f, 4.2f}, {5.f, 0.f, -17.f}, {-3.f, 0.f, 0.f}, 4,
                       {-26.f, 0.f, -22.f}, 6, 7};

// Zones show as their "player outside" colour until the player first steps in.
const engine::Color kRedOutside = Rgb(235, 70, 70, 0.35f);
const engine::Color kBlueOutside = Rgb(70, 140, 235, 0.35f);

engine::SceneObject& Marker(engine::World& world, std::string name, engine::SceneObject* parent, const Vector3& at) {
  auto& marker = world.CreateObject(std::move(name), parent);
  marker.GetTransform().SetPosition(at);
  return marker;
}

void AddVolume(engine::SceneObject& zone, const Vector3& size) {
  zone.AddComponent<engine::BoxCollider>(size, Vector3(0.f, 0.5f * size.y, 0.f)).SetTrigger(true);
}

// The coloured square on the floor that shows where a zone is.
engine::Image& Highlight(engine::World& world, engine::SceneObject& zone, const Vector3& size, engine::Color colour) {
  auto& image = FloorCanvas(world, "Highlight", zone, 0.02f).AddComponent<engine::Image>();
  image.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {size.x * 100.f, size.z * 100.f});
  image.color = colour;
  return image;
}

StackSystem& Pile(engine::World& world, std::string name, engine::SceneObject* parent, const Vector3& firstCell) {
  auto& pile = world.CreateObject(std::move(name), parent);
  auto& cell = Marker(world, "DropPos", &pile, firstCell);
  auto& grid = pile.AddComponent<StackSystem>();
  grid.materialDropPos = engine::HandleTo(&cell.GetTransform());
  grid.stackData = world.GetAssets().Find<StackSO>("PileSpacing");
  grid._x = 1;
  grid._y = 1;
  return grid;
}

std::vector<engine::Handle<engine::Transform>> Slots(engine::World& world, engine::SceneObject& parent,
                                                      const char* name, Vector3 front, Vector3 step, int count) {
  std::vector<engine::Handle<engine::Transform>> slots;
  for (int i = 0; i < count; ++i) {
    auto& slot = Marker(world, std::string(name) + std::to_string(i), &parent, front + step * static_cast<float>(i));
    slots.push_back(engine::HandleTo(&slot.GetTransform()));
  }
  return slots;
}

void BuildArea(engine::World& world, const AreaLayout& at) {
  auto& area = world.CreateObject(at.name);
  const engine::Color counterColour = at.car ? Rgb(120, 170, 210) : Rgb(200, 140, 90);

  auto& clean = Marker(world, "CleanDesk", &area, at.cleanDesk);
  AddVolume(clean, {2.2f, 2.f, 2.2f});
  SolidBox(world, "CleanCounter", &area, at.cleanPile + Vector3(0.f, -0.55f, 0.4f), {1.6f, 1.0f, 2.4f},
           Rgb(250, 250, 250));
  auto& cleanLine = clean.AddComponent<CleanLineController>();
  cleanLine.stackSystem = engine::HandleTo(&Pile(world, "CleanPile", &clean, at.cleanPile));
  cleanLine.cleanLinePositions = Slots(world, area, "CleanSlot", at.cleanFront, at.cleanStep, at.cleanSlots);
  cleanLine.animalProgressionTreshold = at.firstAccepted;
  cleanLine.max_animalProgressionTreshold = at.lastAccepted;
  cleanLine.isCar = at.car;
  cleanLine.bluEnterArea = engine::HandleTo(&Highlight(world, clean, {2.2f, 0.f, 2.2f}, kBlueOutside));
  Marker(world, "Exit", &area, at.exit);

  auto& desk = Marker(world, "DirtyDesk", &area, at.dirtyFront);
  AddVolume(desk, {1.4f, 2.f, 1.4f});
  SolidBox(world, "DirtyCounter", &area, at.counter, at.car ? Vector3(3.f, 1.f, 1.2f) : Vector3(1.2f, 1.f, 2.4f),
           counterColour);
  auto& spawner = Marker(world, "Spawner", &desk, at.dirtyFront);
  auto& spawn = Marker(world, "SpawnPoint", &spawner, at.spawn);
  auto& customers = spawner.AddComponent<CustomerSpawnerController>();
  customers.isCarPlace = at.car;
  customers.customerPrefab = at.car ? CarCustomerTemplate() : WalkInCustomerTemplate();
  customers.customerCreatePosition = engine::HandleTo(&spawn.GetTransform());
  customers.customerDirtLinePositions = Slots(world, area, "DirtySlot", at.dirtyFront, at.dirtyStep, at.dirtySlots);
  customers._cleanLineController = engine::HandleTo(&cleanLine);

  auto& floorPile = Pile(world, "FloorPile", &desk, at.floorPile);
  auto& pickUp = Marker(world, "FloorPickUp", &desk, at.pickUp);
  AddVolume(pickUp, {2.f, 2.f, 2.f});
  auto& pickUpLight = Highlight(world, pickUp, {2.f, 0.f, 2.f}, kRedOutside);
  (void)floorPile;
  if (at.car) {
    desk.AddComponent<CarDirtyLineController>()._clc = engine::HandleTo(&cleanLine);
    pickUp.AddComponent<GetItemOnFloor>().redEnterArea = engine::HandleTo(&pickUpLight);
  } else {
    auto& dirty = desk.AddComponent<DirtyLineController>();
    dirty._clc = engine::HandleTo(&cleanLine);
    dirty.redEnterArea = engine::HandleTo(&Highlight(world, desk, {1.4f, 0.f, 1.4f}, kRedOutside));
    pickUp.AddComponent<GetItemOnFloorFirstArea>().redEnterArea = engine::HandleTo(&pickUpLight);
  }
}

}  // namespace

void BuildCustomerAreas(engine::World& world) {
  BuildArea(world, kWalkIn);
  BuildArea(world, kCars);
}

}  // namespace content
