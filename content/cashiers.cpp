/*
 * Assembles a cashier as one object tree: a trigger zone to stand in, a till, a money area and a
 * camera shot, with a SellAreaController on the root holding handles to what a sale needs.
 * BuildCashier does this in a template that CreateCopy places at the zone under the clean desk, so
 * positions inside it are offsets from the zone. Events and pile spacing are assets found by name,
 * so cashiers in one world share them.
 */
#include "content/cashiers.h"

#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/money_movement.h"
#include "salon/economy/sell_area_controller.h"
#include "salon/stack/stack_so.h"

namespace content {

namespace {

using EventScripts::GameAssets::GameEvents::VoidEvent;
using engine::MeshKind;
using engine::Vector3;

const engine::Color kNotes = Rgb(90, 180, 90);
const engine::Color kBand = Rgb(245, 225, 120);
const engine::Color kZone = Rgb(245, 200, 60, 0.45f);

// Looks the name up before creating, so a second cashier gets the same event object as the first.
template <class T>
T& SharedAsset(engine::World& world, const char* name) {
  if (T* found = world.GetAssets().Find<T>(name)) return *found;
  return world.GetAssets().Create<T>(name);
}

// Each call writes the same three numbers into the one shared asset, so building another cashier
// changes nothing. The y step of 0.16 is just over a bundle's height of 0.14.
const StackSO& MoneySpacing(engine::World& world) {
  auto& spacing = SharedAsset<StackSO>(world, "MoneySpacing");
  spacing.x = 0.42f;
  spacing.y = 0.16f;
  spacing.z = 0.66f;
  return spacing;
}

void AddVolume(engine::SceneObject& zone, float side) {
  zone.AddComponent<engine::BoxCollider>(Vector3(side, 2.f, side), Vector3(0.f, 1.f, 0.f)).SetTrigger(true);
}

// The yellow square on the floor that shows where to stand.
void FloorMark(engine::World& world, engine::SceneObject& zone, float side, engine::Color colour) {
  auto& mark = Place(world, "Mark", &zone, {0.f, 0.02f, 0.f});
  // Tipped 90 degrees about x to lie flat on the floor, which is also why faceCamera must stay off
  // below.
  mark.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& canvas = mark.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.faceCamera = false;
  auto& image = mark.AddComponent<engine::Image>();
  image.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {side * 100.f, side * 100.f});
  image.color = colour;
}

// "+120$" under the balance while a collection is credited.
engine::TextLabel& EarnedLabel(engine::World& world, engine::SceneObject& area) {
  auto& hud = ScreenCanvas(world, "MoneyHud", &area, 1);
  auto& text = Place(world, "MoneyEarned", &hud);
  auto& label = text.AddComponent<engine::TextLabel>();
  label.rect = Rect({0.5f, 0.f}, {0.f, 160.f}, {400.f, 90.f});
  label.fontSize = 72.f;
  label.color = Rgb(120, 230, 120);
  text.SetActiveSelf(false);
  return label;
}

MoneyManager& MoneyArea(engine::World& world, engine::SceneObject& cashier, const CashierSpec& spec) {
  // The spec gives both places in the same space, but a child needs an offset: a zone at x = 10
  // and a money area at x = 12 give a local x of 2.
  auto& area = Place(world, "MoneyArea", &cashier, spec.moneyArea - spec.zone);
  AddVolume(area, kMoneyAreaSide);
  FloorMark(world, area, kMoneyAreaSide, Rgb(90, 180, 90, 0.35f));
  // The piles start at the front left corner and grow toward +x and +z.
  const StackSO& spacing = MoneySpacing(world);
  // One cell back from the area's centre on x and z, so with x steps of 0.42 the first three
  // columns stand at -0.42, 0 and 0.42.
  auto& cell = Place(world, "DropCell", &area, {-spacing.x, 0.f, -spacing.z});
  auto& money = area.AddComponent<MoneyManager>();
  money.spawnPosition = engine::HandleTo(&cell.GetTransform());
  money.moneyPrefab = MoneyPileTemplate();
  money.stackData = &spacing;
  money.moneyEarnedTxt = engine::HandleTo(&EarnedLabel(world, area));
  money.moneyTakenVE = &SharedAsset<VoidEvent>(world, "MoneyTaken");
  return money;
}

}  // namespace

engine::Template MoneyPileTemplate() {
  return [](engine::World& world) -> engine::SceneObject& {
    auto& pile = world.CreateObject("MoneyPile");
    auto& notes = Shape(world, "Notes", &pile, MeshKind::Box, {0.f, 0.07f, 0.f}, {0.56f, 0.14f, 0.3f}, kNotes);
    // Sized relative to its parent, the bundle: 1.05 makes the band 5% taller and deeper than the
    // notes, so it shows around them instead of being buried inside.
    Shape(world, "Band", &notes, MeshKind::Box, {0.f, 0.f, 0.f}, {0.2f, 1.05f, 1.05f}, kBand);
    pile.AddComponent<MoneyMovement>();
    return pile;
  };
}

SellAreaController& BuildCashier(engine::World& world, engine::SceneObject& cleanDesk, const CashierSpec& spec) {
  engine::SceneObject& cashier = world.CreateCopy(
      [&](engine::World& w) -> engine::SceneObject& {
        auto& root = w.CreateObject(spec.name);
        AddVolume(root, kCashierZoneSide);
        FloorMark(w, root, kCashierZoneSide, kZone);
        // The till is 1 high and a box is placed by its centre, so raising it by 0.5 stands it on
        // the floor.
        Shape(w, "Till", &root, MeshKind::Box, spec.till + Vector3(0.f, 0.5f, 0.f), {0.5f, 1.f, 1.4f}, Rgb(245, 200, 60));
        MoneyArea(w, root, spec);
        auto& shot = Place(w, "CashierCam", &root, spec.camera - spec.zone);
        auto& camera = shot.AddComponent<engine::VirtualCamera>();
        camera.priority = 1;
        camera.fieldOfView = 50.f;
        auto& sell = root.AddComponent<SellAreaController>();
        // The exit and the next pad may be null; each then becomes an empty handle rather than
        // being dereferenced.
        sell.exitPosition = spec.exit ? engine::HandleTo(&spec.exit->GetTransform()) : engine::Handle<engine::Transform>();
        sell.cashierFinished = &SharedAsset<VoidEvent>(w, "CashierFinished");
        sell.nextObjectToBuy = spec.nextPad ? spec.nextPad->GetHandle() : engine::Handle<engine::SceneObject>();
        sell.cashierCam = engine::HandleTo(&camera);
        // Without a next pad the shot looks at the cashier itself, so lookAt has a target either
        // way.
        camera.lookAt = engine::HandleTo(spec.nextPad ? &spec.nextPad->GetTransform() : &root.GetTransform());
        return root;
      },
      spec.zone, engine::IdentityRotation(), &cleanDesk);
  return *cashier.Find<SellAreaController>();
}

}  // namespace content
