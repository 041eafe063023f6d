#include "content/salon_economy.h"

#include "content/buy_pads.h"
#include "content/cashiers.h"
#include "content/shapes.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

constexpr int kWaitingCornerPrice = 200;

const Vector3 kWaitingCornerPad{0.6f, 0.f, 6.5f};
const Vector3 kWaitingCorner{0.6f, 0.f, 11.8f};

struct CashierPlace {
  const char* area;
  const char* name;
  Vector3 zone;
  Vector3 money;
  Vector3 till;
  Vector3 camera;
};
// Beside each clean desk, clear of the grooming desks: the person one between its desk and the front
// of its clean line, its money beside the line; the car one left of its desk, clear of the bin, its
// money toward the middle aisle, behind the washing desk's output.
const CashierPlace kPersonCashier{"PersonArea", "PersonCashier", {-9.6f, 0.f, 2.4f}, {-9.4f, 0.f, -0.9f},
                                  {-1.3f, 0.f, 0.f}, {-5.f, 11.f, -4.f}};
const CashierPlace kCarCashier{"CarArea", "CarCashier", {6.8f, 0.f, 5.5f}, {4.2f, 0.f, 6.3f},
                               {-1.3f, 0.f, 0.f}, {4.f, 11.f, -4.f}};

// A sofa and two plants by the back wall, for customers' comfort.
engine::SceneObject& WaitingCorner(engine::World& world) {
  auto& corner = Place(world, "WaitingCorner", nullptr, kWaitingCorner);
  const engine::Color sofa = Rgb(120, 90, 170);
  Shape(world, "Seat", &corner, MeshKind::Box, {0.f, 0.25f, 0.f}, {3.f, 0.5f, 1.f}, sofa);
  Shape(world, "Back", &corner, MeshKind::Box, {0.f, 0.7f, 0.4f}, {3.f, 0.9f, 0.25f}, sofa);
  for (float x : {-2.3f, 2.3f}) {
    Shape(world, "Pot", &corner, MeshKind::Cylinder, {x, 0.25f, 0.f}, {0.5f, 0.5f, 0.5f}, Rgb(190, 110, 70));
    Shape(world, "Leaves", &corner, MeshKind::Sphere, {x, 0.9f, 0.f}, Vector3(0.8f), Rgb(70, 160, 80));
  }
  return corner;
}

void BuildCashierOf(engine::World& world, const CashierPlace& at, engine::SceneObject* nextPad) {
  engine::SceneObject* area = world.FindObject(at.area);
  engine::SceneObject* desk = area ? area->FindChild("CleanDesk") : nullptr;
  if (!desk) return;
  CashierSpec spec;
  spec.name = at.name;
  spec.zone = at.zone;
  spec.moneyArea = at.money;
  spec.till = at.till;
  spec.camera = at.camera;
  spec.exit = area->FindChild("Exit");
  spec.nextPad = nextPad;
  BuildCashier(world, *desk, spec);
}

}  // namespace

void BuildSalonEconomy(engine::World& world) {
  BuyPadSpec corner;
  corner.saveName = "WaitingCorner";
  corner.price = kWaitingCornerPrice;
  corner.caption = "LOUNGE";
  corner.position = kWaitingCornerPad;
  corner.place = &WaitingCorner(world);
  engine::SceneObject& cornerPad = BuildBuyPad(world, corner);
  // Either cashier's first sale opens it: they share one event asset.
  BuildCashierOf(world, kPersonCashier, &cornerPad);
  BuildCashierOf(world, kCarCashier, nullptr);

}

}  // namespace content
