#include "content/salon_chain.h"

#include <stdexcept>
#include <string>

#include "content/buy_pads.h"
#include "content/shapes.h"
#include "salon/economy/buy_place.h"
#include "salon/level/camera_controller.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::SceneObject;
using engine::Vector3;

// Customers arrive only once this key exists.
constexpr const char* kOpenSalonSaveName = "HairCut1";
constexpr const char* kWashingSaveName = "WashingDesk";
constexpr const char* kDryingSaveName = "DryingDesk";
constexpr const char* kCarAreaSaveName = "CarArea";
constexpr const char* kNailSaveName = "NailDesk";
constexpr const char* kRibbonSaveName = "RibbonDesk";

// Prices in balance units (a money pile counts 10). The opening pad is paid from the start gift of
// 10 piles, with a little left over; each later pad asks for a few more sales than the one before,
// so a new player finishes the chain in about half an hour.
constexpr int kOpenSalonPrice = 50;
constexpr int kWashingPrice = 100;
constexpr int kDryingPrice = 250;
constexpr int kCarAreaPrice = 500;
constexpr int kNailPrice = 700;
constexpr int kRibbonPrice = 1000;

// In front of the player at the start.
const Vector3 kOpenSalonPad{0.5f, 0.f, -3.2f};
const Vector3 kOpenSign{-0.5f, 0.f, -5.5f};
// A desk's pad lies in front of its table, between its two piles and clear of its zones, where the
// camera sees it whole.
const Vector3 kInFrontOfTheDesk{0.f, 0.f, -1.7f};
// The ribbon desk's pad stands a little to the right, clear of the nail desk's upgrade panel; the
// washing desk's a little back, clear of where the player starts.
const Vector3 kRibbonPadShift{0.5f, 0.f, 0.f};
const Vector3 kWashingPadShift{0.f, 0.f, 0.5f};
// Where the car animals will wait to be picked up, beside the nail desk's pad.
const Vector3 kCarAreaPad{8.8f, 0.f, -8.6f};

// The shot of the next pad, from above and in front of it.
const Vector3 kShotFromPad{0.f, 10.f, -7.f};

// Leaning back toward the camera, so its face is seen from above.
constexpr float kBoardTilt = 40.f;

SceneObject& Required(engine::World& world, const char* name) {
  SceneObject* found = world.FindObject(name);
  if (!found) throw std::logic_error(std::string("the pad chain sells ") + name + ", which the salon lacks");
  return *found;
}

// The sign at the entrance that the first purchase turns on.
SceneObject& OpenSign(engine::World& world) {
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
  sign.SetActiveSelf(false);
  return sign;
}

// Shown again at every replay of the reveal, as the place itself is.
engine::EventList::Call Show(SceneObject& object) {
  return [handle = object.GetHandle()] {
    if (handle) handle->SetActiveSelf(true);
  };
}

// The pad that a purchase opens may lie out of the follow camera's view: the reveal shows it for the
// camera's 3-second shot, while it is still for sale (the reveal replays at every start).
engine::EventList::Call ShotOf(engine::World& world, SceneObject& next) {
  auto& shot = Place(world, "NextPadShot", &next, kShotFromPad);
  auto& camera = shot.AddComponent<engine::VirtualCamera>();
  camera.priority = 1;
  camera.fieldOfView = 50.f;
  camera.lookAt = engine::HandleTo(&next.GetTransform());
  return [camera = engine::HandleTo(&camera), pad = engine::HandleTo(next.Find<BuyPlace>())] {
    if (!camera || !pad || !CameraController::instance) return;
    if (camera->GetWorld().GetPreferences().Has(pad->SaveName())) return;
    CameraController::instance->ShowThisCameraFor3Sec(*camera);
  };
}

SceneObject& Pad(engine::World& world, const char* saveName, int price, const char* caption, const Vector3& at,
                 SceneObject& place, SceneObject* next) {
  BuyPadSpec pad;
  pad.saveName = saveName;
  pad.price = price;
  pad.caption = caption;
  pad.position = at;
  pad.place = &place;
  pad.nextPad = next;
  if (next) pad.onReveal.Add(ShotOf(world, *next));
  // No push off the pad: each lies clear of its place's zones and solid parts, and a push would be
  // replayed, with the reveal, at every start.
  return BuildBuyPad(world, pad);
}

SceneObject& DeskPad(engine::World& world, const char* machine, const char* saveName, int price,
                     const char* caption, SceneObject* next, const Vector3& shift = Vector3(0.f)) {
  SceneObject& desk = Required(world, machine);
  return Pad(world, saveName, price, caption, desk.GetTransform().Position() + kInFrontOfTheDesk + shift, desk,
             next);
}

}  // namespace

void BuildPadChain(engine::World& world) {
  // Last first: each pad is told the one after it.
  SceneObject& ribbon = DeskPad(world, "RibbonMachine", kRibbonSaveName, kRibbonPrice, "RIBBON DESK", nullptr,
                                 kRibbonPadShift);
  SceneObject& nails = DeskPad(world, "NailMachine", kNailSaveName, kNailPrice, "NAIL DESK", &ribbon);
  SceneObject& cars =
      Pad(world, kCarAreaSaveName, kCarAreaPrice, "CAR AREA", kCarAreaPad, Required(world, "CarArea"), &nails);
  SceneObject& drying = DeskPad(world, "DryingMachine", kDryingSaveName, kDryingPrice, "DRYING DESK", &cars);
  SceneObject& washing =
      DeskPad(world, "WashingMachine", kWashingSaveName, kWashingPrice, "WASHING DESK", &drying, kWashingPadShift);

  BuyPadSpec open;
  open.saveName = kOpenSalonSaveName;
  open.price = kOpenSalonPrice;
  open.caption = "OPEN SALON";
  open.position = kOpenSalonPad;
  open.place = &Required(world, "HairCutMachine");
  open.nextPad = &washing;
  open.visibleFromStart = true;
  // Nothing but the opening pad takes money before the salon earns: the upgrades come with it.
  SceneObject& upgrades = Required(world, "CharacterUpgradeZone");
  upgrades.SetActiveSelf(false);
  open.onReveal.Add(Show(OpenSign(world)));
  open.onReveal.Add(Show(upgrades));
  open.onReveal.Add(ShotOf(world, washing));
  BuildBuyPad(world, open);
}

const std::vector<std::string>& PadChainSaveNames() {
  static const std::vector<std::string> names{kOpenSalonSaveName, kWashingSaveName, kDryingSaveName,
                                              kCarAreaSaveName,   kNailSaveName,     kRibbonSaveName};
  return names;
}

}  // namespace content
