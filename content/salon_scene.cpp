/*
 * Builds the whole salon into an empty world: room, cameras and HUD first, then the places, the
 * player, the props, the pad chain and the tutorial. The builders share little but the world
 * itself, and several find earlier work by object name, so the order of calls in BuildSalonScene
 * matters. Cameras and HUD are wired here by handles, while the other parts come from their own
 * builders.
 */
#include "content/salon_scene.h"

#include <cmath>
#include <string>

#include "content/animal_templates.h"
#include "content/customer_areas.h"
#include "content/desk_upgrades.h"
#include "content/effects.h"
#include "content/grooming_desks.h"
#include "content/player_character.h"
#include "content/salon_economy.h"
#include "content/salon_chain.h"
#include "content/salon_props.h"
#include "content/salon_tutorial.h"
#include "content/shapes.h"
#include "content/upgrade_zones.h"
#include "engine/input/joystick.h"
#include "engine/nav/nav_floor.h"
#include "engine/render/camera.h"
#include "engine/render/camera_director.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector2;
using engine::Vector3;

void BuildRoom(engine::World& world) {
  auto& room = Place(world, "Room", nullptr);
  // Centred 0.05 below zero and 0.1 thick, so the top face lies at y = 0, the height at which the
  // player is placed.
  auto& floor = Shape(world, "Floor", &room, MeshKind::Box, {0.f, -0.05f, 0.f},
                      {2.f * kFloorHalfWidth, 0.1f, 2.f * kFloorHalfDepth}, Rgb(236, 222, 200));
  auto& walkable = floor.AddComponent<engine::NavFloor>();
  // A size of 1 is enough because the floor object already carries the room's dimensions as its
  // scale.
  walkable.size = Vector3(1.f);
  // Tiles: a lighter checker band down the middle where customers walk in.
  Shape(world, "Runner", &room, MeshKind::Box, {0.f, 0.005f, -6.f}, {4.f, 0.01f, 16.f}, Rgb(214, 196, 170));
  const engine::Color wall = Rgb(250, 205, 210);
  // Each wall is 0.5 thick and centred 0.25 past the floor's edge, so its inner face meets that
  // edge exactly. The back wall is 1 wider than the floor, half a unit at either end, to cover the
  // ends of the side walls.
  SolidBox(world, "WallBack", &room, {0.f, 1.5f, kFloorHalfDepth + 0.25f}, {2.f * kFloorHalfWidth + 1.f, 3.f, 0.5f},
           wall);
  SolidBox(world, "WallLeft", &room, {-kFloorHalfWidth - 0.25f, 1.5f, 0.f}, {0.5f, 3.f, 2.f * kFloorHalfDepth}, wall);
  SolidBox(world, "WallRight", &room, {kFloorHalfWidth + 0.25f, 1.5f, 0.f}, {0.5f, 3.f, 2.f * kFloorHalfDepth}, wall);
  // The front stays open: customers come in from the street.
  auto& street = Shape(world, "Street", &room, MeshKind::Box, {0.f, -0.05f, -kFloorHalfDepth - 6.f},
                       {2.f * kFloorHalfWidth + 30.f, 0.1f, 12.f}, Rgb(120, 125, 130));
  // The street is 12 deep and centred 6 beyond the front edge, with its top also at y = 0, so the
  // two walkable floors meet without a gap or a step.
  street.AddComponent<engine::NavFloor>().size = Vector3(1.f);
}

// The view follows the player from behind and above. A narrow lens from further away keeps figures
// at the screen's edges upright; the pitch shows the desks around the player and, at the car area's
// pick-up, the parked cars behind it, with little of the back wall.
constexpr float kViewDistance = 28.f;
constexpr float kViewPitch = 50.f;
constexpr float kViewFieldOfView = 30.f;

void BuildCameras(engine::World& world) {
  const float pitch = glm::radians(kViewPitch);
  // Splits the viewing distance by the pitch: at 28 and 50 degrees the camera is about 21.4 up and
  // 18 back. Height and setback have to come from the same pitch as the rotation below, or the
  // view no longer centres on the player.
  const Vector3 offset(0.f, kViewDistance * std::sin(pitch), -kViewDistance * std::cos(pitch));
  auto& main = Place(world, "Main Camera", nullptr, offset);
  main.GetTransform().SetLocalEulerAngles({kViewPitch, 0.f, 0.f});
  main.SetTag(std::string(engine::Camera::kMainCameraTag));
  auto& camera = main.AddComponent<engine::Camera>();
  camera.fieldOfView = kViewFieldOfView;
  // Seen from above, what lies past the walls is the garden round the salon, not sky.
  camera.backgroundColor = Rgb(150, 190, 120);
  main.AddComponent<engine::CameraDirector>();

  auto& rig = Place(world, "CameraRig", nullptr);
  auto& controller = rig.AddComponent<CameraController>();
  controller.smoothing = 0.12f;
  // Starts with the main camera's offset, pitch and lens, so both agree from the outset. The
  // offset serves as a world position too, since the player is built at the origin.
  auto& follow = Place(world, "FollowCamera", &rig, offset);
  follow.GetTransform().SetLocalEulerAngles({kViewPitch, 0.f, 0.f});
  auto& vcam = follow.AddComponent<engine::VirtualCamera>();
  // Higher than the 1 that the pad chain gives its shots, which are shown through CameraController
  // instead.
  vcam.priority = 10;
  vcam.fieldOfView = kViewFieldOfView;
}

void BuildHud(engine::World& world) {
  auto& canvas = ScreenCanvas(world, "HUD", nullptr, 0);

  auto& stick = Place(world, "Joystick", &canvas);
  auto& joystick = stick.AddComponent<engine::Joystick>();
  joystick.rect = Rect({0.5f, 0.82f}, {0.f, 0.f}, {360.f, 360.f});

  auto& money = Place(world, "Balance", &canvas);
  auto& moneyBack = money.AddComponent<engine::Image>();
  moneyBack.rect = Rect({0.5f, 0.f}, {0.f, 40.f}, {360.f, 110.f});
  moneyBack.color = Rgb(40, 40, 60, 0.75f);
  auto& label = Place(world, "BalanceText", &money).AddComponent<engine::TextLabel>();
  label.rect = Rect({0.5f, 0.f}, {0.f, 52.f}, {340.f, 90.f});
  label.fontSize = 64.f;
  label.color = Rgb(255, 225, 90);

  auto& maxBadge = Banner(world, "MaxBadge", canvas, Rect({0.5f, 0.3f}, {0.f, 0.f}, {260.f, 100.f}),
                         Rgb(230, 60, 60, 0.9f), "MAX", 60.f);
  // Both banners start hidden; the UI manager gets their handles below.
  maxBadge.SetActiveSelf(false);
  auto& wash = Banner(world, "NeedToWash", canvas, Rect({0.5f, 0.2f}, {0.f, 0.f}, {700.f, 110.f}),
                      Rgb(60, 140, 230, 0.9f), "Wash the animal first!", 48.f);
  wash.SetActiveSelf(false);

  // Added after the widgets, since it needs handles to them.
  auto& ui = canvas.AddComponent<UIManager>();
  ui.scoreTxt = engine::HandleTo(&label);
  // Shared with the economy's constant, so a change to a pile's worth reaches the label as well.
  ui.scoreMultiplier = kPileValue;
  ui.maxUI = maxBadge.GetHandle();
  ui.needToWashUI = wash.GetHandle();
  ui.SmokeExplosion = SmokeExplosionTemplate();
  ui.aiUpgradeVfx = WorkerUpgradeEffectTemplate();
  ui.dirtyAnimalList = WalkInAnimalTemplates();
  ui.cleanAnimalList = CarAnimalTemplates();
  // Each full and half pair is one colour at two opacities, 0.85 and 0.35; change the red, green
  // and blue values of both together.
  ui.redFull = Rgb(235, 70, 70, 0.85f);
  ui.redHalf = Rgb(235, 70, 70, 0.35f);
  ui.blueFull = Rgb(70, 140, 235, 0.85f);
  ui.blueHalf = Rgb(70, 140, 235, 0.35f);
}

}  // namespace

void BuildSalonScene(engine::World& world) {
  BuildRoom(world);
  BuildCameras(world);
  BuildHud(world);
  BuildCustomerAreas(world);
  BuildGroomingDesks(world);
  // Cashiers are attached to areas and clean desks found by name, and one whose desk is missing is
  // skipped without an error, so the customer areas come first.
  BuildSalonEconomy(world);
  BuildCharacterUpgradeZone(world);
  BuildDeskUpgrades(world);
  BuildPlayer(world, {0.f, 0.f, 0.f});
  BuildSalonProps(world);
  // Looks up the desks, the car area and the upgrade zone by name and throws std::logic_error if
  // one is absent, so it must follow their builders.
  BuildPadChain(world);
  // Last: its steps follow the pads of the chain.
  BuildSalonTutorial(world);
}

}  // namespace content
