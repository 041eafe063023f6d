#include "content/salon_economy.h"

#include "content/buy_pads.h"
#include "content/cashiers.h"
#include "content/shapes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

// Customers arrive only once this key exists.
constexpr const char* kOpenSalonSaveName = "HairCut1";
// Payable from the start gift of 10 piles.
constexpr int kOpenSalonPrice = 50;
constexpr int kWaitingCornerPrice = 150;

const Vector3 kOpenSalonPad{0.5f, 0.f, -3.2f};
const Vector3 kOpenSign{-0.5f, 0.f, -5.5f};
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
// money toward the middle aisle.
const CashierPlace kPersonCashier{"PersonArea", "PersonCashier", {-9.6f, 0.f, 2.4f}, {-9.4f, 0.f, -0.9f},
                                  {-1.3f, 0.f, 0.f}, {-5.f, 11.f, -4.f}};
const CashierPlace kCarCashier{"CarArea", "CarCashier", {6.8f, 0.f, 5.5f}, {4.2f, 0.f, 6.f},
                               {-1.3f, 0.f, 0.f}, {4.f, 11.f, -4.f}};

// Leaning back toward the camera, so its face is seen from above.
constexpr float kBoardTilt = 40.f;

// The sign at the entrance that the first purchase turns on.
engine::SceneObject& OpenSign(engine::World& world) {
  auto& sign = Place(world, "SalonOpen", nullptr, kOpenSign);
  const engine::Color post = Rgb(90, 70, 60);
  Shape(world, "PostLeft", &sign, MeshKind::Box, {-1.1f, 1.f, 0.f}, {0.15f, 2.f, 0.15f}, post);
  Shape(world, "PostRight", &sign, MeshKind::Box, {1.1f, 1.f, 0.f}, {0.15f, 2.f, 0.15f}, post);
  Shape(world, "Board", &sign, MeshKind::Box, {0.f, 2.1f, 0.f}, {2.6f, 0.9f, 0.12f}, Rgb(240, 90, 120))
      .GetTransform()
      .SetLocalEulerAngles({kBoardTilt, 0.f, 0.f});
  // Just in front of the board's face.
  auto& text = Place(world, "OpenText", &sign, {0.f, 2.15f, -0.07f});
  text.GetTransform().SetLocalEulerAngles({kBoardTilt, 0.f, 0.f});
  auto& canvas = text.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.faceCamera = false;
  canvas.worldUnitsPerPixel = 0.01f;
  auto& label = text.AddComponent<engine::TextLabel>();
  label.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {240.f, 70.f});
  label.fontSize = 60.f;
  label.color = Rgb(255, 255, 255);
  label.SetText("OPEN");
  return sign;
}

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

  BuyPadSpec open;
  open.saveName = kOpenSalonSaveName;
  open.price = kOpenSalonPrice;
  open.caption = "OPEN SALON";
  open.position = kOpenSalonPad;
  open.place = &OpenSign(world);
  open.visibleFromStart = true;
  BuildBuyPad(world, open);
}

}  // namespace content
