/*
 * Builds salon scenes in code for gameplay tests, from single props up to a whole road area.
 * Animals and customers are returned as templates, closures that make a fresh object tree whenever
 * they are run, while the player, piles, floors and areas are put into the given world during the
 * call. CreateCustomerArea joins the smaller builders: slots first, then the clean desk, then the
 * dirty desk, whose spawner and line controller point at the clean line. The order in which
 * children are created matters, since parts of these trees are promised by child index.
 */
#include "tests/support/salon_fixtures.h"

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_floor.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/kinematic_body.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "salon/animal_controller.h"
#include "engine/ui/image.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/car_customer_animation.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/customers/get_item_on_floor.h"
#include "salon/customers/get_item_on_floor_first_area.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_so.h"
#include "salon/stack/stack_system.h"
#include "salon/tag_manager.h"

namespace salon_test {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

// Both arguments are captured by value, because the closure runs after this function has returned,
// possibly many times. Body is made first to be child 0 of the root; Cage, Hair, WashOverlay and
// NailDecoration follow in that order to be its children 0 to 3. A new child belongs after them,
// or those indices shift.
engine::Template AnimalTemplate(int progression, AnimalType type) {
  return [progression, type](World& w) -> SceneObject& {
    SceneObject& root = w.CreateObject("Animal");
    SceneObject& body = w.CreateObject("Body", &root);
    w.CreateObject("Cage", &body).AddComponent<engine::MeshRenderer>();
    SceneObject& hair = w.CreateObject("Hair", &body);
    for (int i = 0; i < 3; ++i) w.CreateObject("HairPiece" + std::to_string(i), &hair);
    w.CreateObject("WashOverlay", &body).SetActiveSelf(false);
    w.CreateObject("NailDecoration", &body).SetActiveSelf(false);
    w.CreateObject("ZuvFlameAtıyor", &body).SetActiveSelf(false);
    w.CreateObject("DirtyCloudVfx", &body);
    w.CreateObject("BubbleStreamUnderwater", &body);
    // The pointer moves down with each pass, so the names nest into one chain,
    // metarig/spine.007/spine.008 and on to spine.011, where 05_Papyon hangs. Parenting them all
    // to metarig would break a lookup by that path.
    SceneObject* bone = &w.CreateObject("metarig", &body);
    for (const char* name : {"spine.007", "spine.008", "spine.009", "spine.010", "spine.011"}) {
      bone = &w.CreateObject(name, bone);
    }
    w.CreateObject("05_Papyon", bone).SetActiveSelf(false);
    w.CreateObject("Skin", &body).AddComponent<engine::SkinnedMeshRenderer>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.DeclareBool(std::string(TagManager::IDLE_BOOL_ANIM));
    animator.DeclareBool(std::string(TagManager::CUTTING_BOOL_ANIM));
    animator.DeclareBool(std::string(TagManager::WASHING_BOOL_ANIM));
    auto& animal = root.AddComponent<AnimalController>();
    animal.animalType = type;
    animal._animalProgression = progression;
    return root;
  };
}

// Both lists are filled in the numeric order of AnimalType, so index and type agree: entry 3 of
// either list builds an animal whose type is static_cast<AnimalType>(3). The lists differ only in
// the progression their animals start with.
UIManager& CreateUIManager(World& world, int dirtyProgression, int cleanProgression) {
  SceneObject& canvas = world.CreateObject("Canvas");
  auto& ui = canvas.AddComponent<UIManager>();
  for (int kind = 0; kind < 6; ++kind) {
    ui.dirtyAnimalList.push_back(AnimalTemplate(dirtyProgression, static_cast<AnimalType>(kind)));
    ui.cleanAnimalList.push_back(AnimalTemplate(cleanProgression, static_cast<AnimalType>(kind)));
  }
  ui.redFull = engine::Color::Red();
  ui.redHalf = engine::Color::Red().WithAlpha(0.5f);
  ui.blueFull = engine::Color::Blue();
  ui.blueHalf = engine::Color::Blue().WithAlpha(0.5f);
  return ui;
}

namespace {

// The common body of both customer kinds; the two templates below each add the component that sets
// theirs apart. Looks is created before the other children so that it is child 0, and its variants
// start inactive, so no appearance is chosen yet.
SceneObject& CustomerRoot(World& w, bool car, int looks) {
  SceneObject& root = w.CreateObject(car ? "CarCustomer" : "Customer");
  root.SetTag(std::string(TagManager::CUSTOMER_DIRTY_TAG));
  SceneObject& holder = w.CreateObject("Looks", &root);
  for (int i = 0; i < looks; ++i) w.CreateObject("Look" + std::to_string(i), &holder).SetActiveSelf(false);
  auto& animator = w.CreateObject("Model", &root).AddComponent<engine::Animator>();
  animator.DeclareBool(std::string(TagManager::WALKING_BOOL_ANIM));
  animator.DeclareBool(std::string(TagManager::CARRYING_BOOL_ANIM));
  SceneObject& animalPoint = w.CreateObject("AnimalPoint", &root);
  animalPoint.GetTransform().SetLocalPosition(Vector3(0.f, 0.8f, 0.5f));
  // The capsule's centre is lifted by half of its 1.6 height, so it stands on the root's origin
  // instead of being centred there. The agent below uses the same 0.3 radius; change the two
  // together to keep body and navigation in step.
  root.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f, Vector3(0.f, 0.8f, 0.f));
  root.AddComponent<engine::KinematicBody>();
  auto& agent = root.AddComponent<engine::NavAgent>();
  agent.radius = 0.3f;
  agent.stoppingDistance = 0.05f;
  auto& customer = root.AddComponent<CustomerController>();
  customer.isCar = car;
  customer.animalCreateTransform = engine::HandleTo(&animalPoint.GetTransform());
  return root;
}

}  // namespace

engine::Template PersonCustomerTemplate(int looks) {
  return [looks](World& w) -> SceneObject& {
    SceneObject& root = CustomerRoot(w, false, looks);
    root.AddComponent<AIStateManager>();
    return root;
  };
}

engine::Template CarCustomerTemplate(int looks) {
  return [looks](World& w) -> SceneObject& {
    SceneObject& root = CustomerRoot(w, true, looks);
    root.AddComponent<CarCustomerAnimation>();
    return root;
  };
}

// CreateCopy gives the tree its position and rotation, so the template itself sets only local
// offsets. A template can return only the root object, which is why the stack component is looked
// up again afterwards; the template has just added it, so the lookup finds one.
PlayerStackController& CreatePlayer(World& world, const Vector3& at, int slots) {
  SceneObject& root = world.CreateCopy(
      [slots](World& w) -> SceneObject& {
        SceneObject& player = w.CreateObject("Player");
        player.SetTag(std::string(TagManager::PLAYER_TAG));
        player.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
        auto& animator = w.CreateObject("Model", &player).AddComponent<engine::Animator>();
        animator.DeclareBool(std::string(TagManager::CARRYING_BOOL_ANIM));
        SceneObject& back = w.CreateObject("Back", &player);
        back.GetTransform().SetLocalPosition(Vector3(0.f, 1.f, -0.4f));
        auto& stack = player.AddComponent<PlayerStackController>();
        // Slots are pushed lowest first, so list order is height order. Slot 3 sits 0.4 * 3 = 1.2
        // above Back, which is itself 1 above the player's origin, so 2.2 up in all.
        for (int i = 0; i < slots; ++i) {
          SceneObject& slot = w.CreateObject("Slot" + std::to_string(i), &back);
          slot.GetTransform().SetLocalPosition(Vector3(0.f, 0.4f * static_cast<float>(i), 0.f));
          stack.stackTransform.push_back(engine::HandleTo(&slot.GetTransform()));
        }
        return player;
      },
      at, engine::IdentityRotation());
  return *root.Find<PlayerStackController>();
}

SceneObject& CreatePasserby(World& world, const Vector3& at, std::string tag) {
  SceneObject& passerby = world.CreateObject("Passerby");
  passerby.SetTag(std::move(tag));
  passerby.GetTransform().SetPosition(at);
  passerby.AddComponent<engine::CapsuleCollider>(0.3f, 1.6f, Vector3(0.f, 0.8f, 0.f));
  passerby.AddComponent<engine::KinematicBody>();
  return passerby;
}

// The asset is looked up by name before it is created, so every pile of a world shares one spacing
// object. Piles keep its address, which is why it lives in the world's assets and not in a local
// variable.
const StackSO& PileSpacing(World& world) {
  if (auto* found = world.GetAssets().Find<StackSO>("TestPileSpacing")) return *found;
  auto& spacing = world.GetAssets().Create<StackSO>("TestPileSpacing");
  spacing.x = 0.5f;
  spacing.y = 0.3f;
  spacing.z = 0.5f;
  return spacing;
}

StackSystem& CreatePile(World& world, std::string name, SceneObject* parent, const Vector3& cellZero) {
  SceneObject& pile = world.CreateObject(std::move(name), parent);
  SceneObject& cell = world.CreateObject("DropPos", &pile);
  // A world position, set after parenting, so callers pass cellZero without subtracting the
  // parent's place. SetLocalPosition here would add the parent's position on top.
  cell.GetTransform().SetPosition(cellZero);
  auto& grid = pile.AddComponent<StackSystem>();
  grid.materialDropPos = engine::HandleTo(&cell.GetTransform());
  grid.stackData = &PileSpacing(world);
  grid._x = 1;
  grid._y = 1;
  return grid;
}

// Only the x and z of center are used. The box is sunk by half its thickness to bring its top face
// to height 0: a size.y of 0.2 puts the object at y = -0.1.
SceneObject& CreateFloor(World& world, const Vector3& center, const Vector3& size) {
  SceneObject& floor = world.CreateObject("Floor");
  floor.GetTransform().SetPosition(Vector3(center.x, -0.5f * size.y, center.z));
  auto& walkable = floor.AddComponent<engine::NavFloor>();
  walkable.size = size;
  return floor;
}

void AddTriggerVolume(SceneObject& object, const Vector3& size) {
  object.AddComponent<engine::BoxCollider>(size, Vector3(0.f, 0.5f * size.y, 0.f)).SetTrigger(true);
}

namespace {

// Gray is none of the four colours CreateUIManager sets, so an untouched highlight can be told
// from one that was given a salon colour.
engine::Image& AddHighlight(World& w, SceneObject& zone) {
  auto& image = w.CreateObject("Highlight", &zone).AddComponent<engine::Image>();
  image.color = engine::Color::Gray();
  return image;
}

SceneObject& PlacedObject(World& w, std::string name, SceneObject* parent, const Vector3& at) {
  SceneObject& o = w.CreateObject(std::move(name), parent);
  o.GetTransform().SetPosition(at);
  return o;
}

}  // namespace

// The clean desk comes first because the spawner and the dirty line both take a handle to
// area.cleanLine, which the first template fills in. Each desk's slots exist before the desk that
// lists them. The templates capture area and layout by reference, so they have to run inside
// CreateCopy. The raw pointers in the result do not own anything: they are good only as long as
// the world keeps those objects.
CustomerArea CreateCustomerArea(World& world, const AreaLayout& layout) {
  CustomerArea area;
  const Vector3 o = layout.offset;
  for (int i = 0; i < layout.cleanSlots; ++i) {
    // Slots have no parent, so they stay put if a test moves the desk. With no offset, slot 2 is
    // at z = -2 - 1.5 * 2 = -5.
    SceneObject& slot = PlacedObject(world, "CleanSlot" + std::to_string(i), nullptr,
                                     o + Vector3(6.f, 0.f, -2.f - 1.5f * static_cast<float>(i)));
    area.cleanSlots.push_back(&slot.GetTransform());
  }
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& clean = PlacedObject(w, "CleanDesk", nullptr, o + Vector3(8.f, 0.f, 0.f));
    AddTriggerVolume(clean, Vector3(2.f));
    area.cleanPile = &CreatePile(w, "CleanPile", &clean, o + Vector3(8.f, 0.f, 2.f));
    auto& line = clean.AddComponent<CleanLineController>();
    line.isCar = layout.car;
    for (engine::Transform* slot : area.cleanSlots) line.cleanLinePositions.push_back(engine::HandleTo(slot));
    area.cleanHighlight = &AddHighlight(w, clean);
    line.bluEnterArea = engine::HandleTo(area.cleanHighlight);
    area.cleanLine = &line;
    return clean;
  });

  for (int i = 0; i < layout.dirtySlots; ++i) {
    SceneObject& slot =
        PlacedObject(world, "DirtySlot" + std::to_string(i), nullptr, o + Vector3(0.f, 0.f, -1.5f * static_cast<float>(i)));
    area.dirtySlots.push_back(&slot.GetTransform());
  }
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& desk = PlacedObject(w, "DirtyDesk", nullptr, o);
    // The volume reaches 0.8 behind the desk. A customer of radius 0.3 waiting on slot 1, at z =
    // -1.5, comes no nearer than -1.2, so only the front slot is covered. A depth above 2.4 would
    // start to touch the second in line.
    AddTriggerVolume(desk, Vector3(1.6f, 2.f, 1.6f));
    area.deskHighlight = &AddHighlight(w, desk);
    SceneObject& spawnerObject = w.CreateObject("Spawner", &desk);
    SceneObject& spawnPoint = PlacedObject(w, "SpawnPoint", &spawnerObject, o + Vector3(0.f, 0.f, -10.f));
    auto& spawner = spawnerObject.AddComponent<CustomerSpawnerController>();
    spawner.isCarPlace = layout.car;
    // Only the template is stored here; no customer exists until it is run.
    spawner.customerPrefab = layout.car ? CarCustomerTemplate() : PersonCustomerTemplate();
    spawner.customerCreatePosition = engine::HandleTo(&spawnPoint.GetTransform());
    for (engine::Transform* slot : area.dirtySlots) spawner.customerDirtLinePositions.push_back(engine::HandleTo(slot));
    spawner._cleanLineController = engine::HandleTo(area.cleanLine);
    area.spawner = &spawner;
    area.floorPile = &CreatePile(w, "FloorPile", &desk, o + Vector3(2.f, 0.f, 0.f));
    SceneObject& pickUp = PlacedObject(w, "FloorPickUp", &desk, o + Vector3(4.f, 0.f, 0.f));
    AddTriggerVolume(pickUp, Vector3(2.f));
    area.pickUpHighlight = &AddHighlight(w, pickUp);
    // Both kinds of desk need the clean line, but only the person's line controller is also given
    // the desk highlight. The pick-up zone gets its own highlight in either case, through a
    // different component.
    if (layout.car) {
      desk.AddComponent<CarDirtyLineController>()._clc = engine::HandleTo(area.cleanLine);
      pickUp.AddComponent<GetItemOnFloor>().redEnterArea = engine::HandleTo(area.pickUpHighlight);
    } else {
      auto& dirty = desk.AddComponent<DirtyLineController>();
      dirty._clc = engine::HandleTo(area.cleanLine);
      dirty.redEnterArea = engine::HandleTo(area.deskHighlight);
      pickUp.AddComponent<GetItemOnFloorFirstArea>().redEnterArea = engine::HandleTo(area.pickUpHighlight);
    }
    area.pickUp = &pickUp;
    area.desk = &desk;
    return desk;
  });
  return area;
}

}  // namespace salon_test
