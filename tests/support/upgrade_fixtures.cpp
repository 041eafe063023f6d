/*
 * Assembles the player, zones, buttons and panels that the upgrade tests act on, and returns plain
 * pointers to the parts a test reads or drives. Where a trigger zone opens a panel, the panel is
 * built first, because the zone's component takes handles to the labels inside it. The builders
 * passed to CreateCopy fill the result struct through captured references, so a later builder can
 * use what an earlier one stored. The world owns the objects, and the returned pointers do not
 * keep them alive.
 */
#include "tests/support/upgrade_fixtures.h"

#include <string>

#include "engine/input/joystick.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/physics/box_collider.h"
#include "salon/economy/machine_upgrade_ui_opener.h"
#include "salon/economy/machines_upgrader.h"
#include "salon/economy/upgrade_character_system.h"
#include "salon/level/camera_controller.h"
#include "salon/player/player_movement.h"
#include "salon/player/player_so.h"
#include "salon/stations/add_material_to_machine.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/stick_player.h"

namespace salon_test {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

// Sets up the camera, rig and stick before the player, then copies the player's parts out of the
// StickPlayer that the shared fixture returns. The speed reaches the movement through a PlayerSO
// asset, so a test picks a base speed without touching the component.
WalkingPlayer CreateWalkingPlayer(World& world, const Vector3& at, float speed) {
  SceneObject& eye = world.CreateObject("MainCamera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.AddComponent<engine::Camera>();
  world.CreateObject("CameraRig").AddComponent<CameraController>();
  WalkingPlayer walking;
  walking.stick = &world.CreateObject("Joystick").AddComponent<engine::Joystick>();
  auto& so = world.GetAssets().Create<PlayerSO>("TestPlayerSpeed");
  so.speed = speed;

  const StickPlayer player = CreateStickPlayer(world, at, so);
  walking.movement = player.movement;
  walking.stack = player.stack;
  walking.levelUp = player.levelUp;
  return walking;
}

namespace {

// A button with its price label two levels below it, as the zone expects.
engine::TextLabel& PricedButton(World& w, SceneObject& panel, const char* name, engine::Button*& button) {
  SceneObject& object = w.CreateObject(name, &panel);
  // The button leaves through the reference parameter and the label through the return value, so
  // one call fills two fields of the result.
  button = &object.AddComponent<engine::Button>();
  SceneObject& tag = w.CreateObject("PriceTag", &object);
  return w.CreateObject("Price", &tag).AddComponent<engine::TextLabel>();
}

}  // namespace

// Makes two separate trees, the panel and the zone, tied together only by handles. The panel is
// not a child of the zone, so moving or hiding one leaves the other as it is.
CharacterUpgradeZone CreateCharacterUpgradeZone(World& world, const Vector3& at,
                                                const CharacterUpgradePrices& prices) {
  CharacterUpgradeZone built;
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& panel = w.CreateObject("UpgradePanel");
    // Switched off before it has children, so the buttons and labels are created under an inactive
    // parent.
    panel.SetActiveSelf(false);
    built.panel = &panel;
    built.speedPrice = &PricedButton(w, panel, "SpeedButton", built.speedButton);
    built.capacityPrice = &PricedButton(w, panel, "CapacityButton", built.capacityButton);
    built.incomePrice = &PricedButton(w, panel, "IncomeButton", built.incomeButton);
    return panel;
  });
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& zoneObject = w.CreateObject("UpgradeZone");
    // Placed inside the builder, because this CreateCopy call is given no position, unlike those
    // for the desk's parts below.
    zoneObject.GetTransform().SetPosition(at);
    AddTriggerVolume(zoneObject, Vector3(2.f));
    built.ring = &w.CreateObject("Ring", &zoneObject).AddComponent<engine::Image>();
    built.ring->fillMethod = engine::Image::FillMethod::Radial360;
    // Starts empty, so any fill a test sees later was added after the build.
    built.ring->SetFillAmount(0.f);
    auto& zone = zoneObject.AddComponent<UpgradeCharacterSystem>();
    zone.moneyTxtSpeed = engine::HandleTo(built.speedPrice);
    zone.moneyTxtCapasity = engine::HandleTo(built.capacityPrice);
    zone.moneyIncome = engine::HandleTo(built.incomePrice);
    // The handle refers to the inactive panel built above, which is why that call has to come
    // first.
    zone.uiOpen = built.panel->GetHandle();
    zone.greenFill = engine::HandleTo(built.ring);
    zone.moneyForBuySpeed = prices.speed;
    zone.moneyForCapasity = prices.capacity;
    zone.moneyForIncome = prices.income;
    built.zone = &zone;
    return zoneObject;
  });
  return built;
}

DeskSpeedTap CreateDeskSpeedTap(World& world, const Desk& desk, std::vector<int> prices, const Vector3& at) {
  DeskSpeedTap built;
  // An extra level between the desk and the tap, which puts the tap two levels below the desk's
  // root.
  SceneObject& holder = world.CreateObject("Upgrades", desk.root);
  world.CreateCopy(
      [&](World& w) -> SceneObject& {
        SceneObject& tap = w.CreateObject("SpeedTap");
        // The centre is raised by half the height, so the box runs from 0 to 1 above the tap's
        // origin instead of sinking half below it.
        tap.AddComponent<engine::BoxCollider>(Vector3(1.f), Vector3(0.f, 0.5f, 0.f));
        built.price = &w.CreateObject("PriceSign", &tap).AddComponent<engine::TextLabel>();
        built.vfx = &w.CreateObject("Sparkle", &tap).AddComponent<engine::ParticleEffect>();
        // With both flags off the effect stays still until something plays it, and then it runs
        // once and ends.
        built.vfx->playWhenEnabled = false;
        built.vfx->looping = false;
        built.upgrader = &tap.AddComponent<MachinesUpgrader>();
        // Moves from the parameter captured by reference, so this builder is good for a single
        // run.
        built.upgrader->moneyForBuy = std::move(prices);
        built.upgrader->deskUpgradeVfx = engine::HandleTo(built.vfx);
        return tap;
      },
      at, engine::IdentityRotation(), &holder);
  return built;
}

namespace {

// A panel button with its level and price labels as children.
engine::Button& LevelButton(World& w, SceneObject& panel, const char* name, engine::TextLabel*& level,
                            engine::TextLabel*& price) {
  // Both labels hang directly below the button here, one level higher than the price label that
  // PricedButton makes.
  SceneObject& object = w.CreateObject(name, &panel);
  auto& button = object.AddComponent<engine::Button>();
  level = &w.CreateObject("Level", &object).AddComponent<engine::TextLabel>();
  price = &w.CreateObject("Price", &object).AddComponent<engine::TextLabel>();
  return button;
}

}  // namespace

// Builds the panel on its own and the trigger zone under the desk's root, so the zone belongs to
// the desk while the panel stands apart. Several desks can have a panel in one world; tell them
// apart by the returned pointers, since the object names repeat.
DeskPanel CreateDeskPanel(World& world, const Desk& desk, std::string suffix, const Vector3& at) {
  DeskPanel built;
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& panel = w.CreateObject("DeskPanel");
    panel.SetActiveSelf(false);
    built.panel = &panel;
    built.speedButton = &LevelButton(w, panel, "SpeedButton", built.speedLevel, built.speedPrice);
    built.capacityButton = &LevelButton(w, panel, "CapacityButton", built.capacityLevel, built.capacityPrice);
    return panel;
  });
  world.CreateCopy(
      [&](World& w) -> SceneObject& {
        SceneObject& zone = w.CreateObject("PanelZone");
        AddTriggerVolume(zone, Vector3(2.f));
        auto& opener = zone.AddComponent<MachineUpgradeUIOpener>();
        opener.uiSection = built.panel->GetHandle();
        // Moved out of the captured parameter, so this builder too can run only once.
        opener.machine_upgrade_name = std::move(suffix);
        opener.moneyTxtSpeed = engine::HandleTo(built.speedPrice);
        opener.moneyTxtCapasity = engine::HandleTo(built.capacityPrice);
        opener.Level_TxtSpeed = engine::HandleTo(built.speedLevel);
        opener.Level_TxtCapasity = engine::HandleTo(built.capacityLevel);
        // Ties the opener to this desk's own input zone, so the desk must be built before its
        // panel.
        opener.addMaterialToMachine = engine::HandleTo(desk.input);
        built.opener = &opener;
        return zone;
      },
      at, engine::IdentityRotation(), desk.root);
  return built;
}

}  // namespace salon_test
