#include "tests/support/upgrade_fixtures.h"

#include <string>

#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/economy/upgrade_character_system.h"
#include "salon/level/camera_controller.h"
#include "salon/player/player_movement.h"
#include "salon/player/player_so.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"

namespace salon_test {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

WalkingPlayer CreateWalkingPlayer(World& world, const Vector3& at, float speed) {
  SceneObject& eye = world.CreateObject("MainCamera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  eye.AddComponent<engine::Camera>();
  world.CreateObject("CameraRig").AddComponent<CameraController>();
  WalkingPlayer walking;
  walking.stick = &world.CreateObject("Joystick").AddComponent<engine::Joystick>();
  auto& so = world.GetAssets().Create<PlayerSO>("TestPlayerSpeed");
  so.speed = speed;

  SceneObject& root = world.CreateCopy(
      [&](World& w) -> SceneObject& {
        SceneObject& player = w.CreateObject("Player");
        player.SetTag(std::string(TagManager::PLAYER_TAG));
        player.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
        auto& animator = w.CreateObject("Model", &player).AddComponent<engine::Animator>();
        animator.DeclareBool(std::string(TagManager::WALKING_BOOL_ANIM));
        animator.DeclareBool(std::string(TagManager::CARRYING_BOOL_ANIM));
        auto& effect = w.CreateObject("LevelUp", &player).AddComponent<engine::ParticleEffect>();
        effect.looping = false;
        effect.playWhenEnabled = false;
        auto& movement = player.AddComponent<PlayerMovement>();
        movement.playerSO = &so;
        movement.particleLevelUp = engine::HandleTo(&effect);
        auto& stack = player.AddComponent<PlayerStackController>();
        SceneObject& back = w.CreateObject("Back", &player);
        for (int i = 0; i < 30; ++i) {
          SceneObject& slot = w.CreateObject("Slot" + std::to_string(i), &back);
          slot.GetTransform().SetLocalPosition(Vector3(0.f, 0.4f * static_cast<float>(i), 0.f));
          stack.stackTransform.push_back(engine::HandleTo(&slot.GetTransform()));
        }
        return player;
      },
      at, engine::IdentityRotation());
  walking.movement = root.Find<PlayerMovement>();
  walking.stack = root.Find<PlayerStackController>();
  walking.levelUp = walking.movement->particleLevelUp.Raw();
  return walking;
}

namespace {

// A button with its price label two levels below it, as the zone expects.
engine::TextLabel& PricedButton(World& w, SceneObject& panel, const char* name, engine::Button*& button) {
  SceneObject& object = w.CreateObject(name, &panel);
  button = &object.AddComponent<engine::Button>();
  SceneObject& tag = w.CreateObject("PriceTag", &object);
  return w.CreateObject("Price", &tag).AddComponent<engine::TextLabel>();
}

}  // namespace

CharacterUpgradeZone CreateCharacterUpgradeZone(World& world, const Vector3& at,
                                                const CharacterUpgradePrices& prices) {
  CharacterUpgradeZone built;
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& panel = w.CreateObject("UpgradePanel");
    panel.SetActiveSelf(false);
    built.panel = &panel;
    built.speedPrice = &PricedButton(w, panel, "SpeedButton", built.speedButton);
    built.capacityPrice = &PricedButton(w, panel, "CapacityButton", built.capacityButton);
    built.incomePrice = &PricedButton(w, panel, "IncomeButton", built.incomeButton);
    return panel;
  });
  world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& zoneObject = w.CreateObject("UpgradeZone");
    zoneObject.GetTransform().SetPosition(at);
    AddTriggerVolume(zoneObject, Vector3(2.f));
    built.ring = &w.CreateObject("Ring", &zoneObject).AddComponent<engine::Image>();
    built.ring->fillMethod = engine::Image::FillMethod::Radial360;
    built.ring->SetFillAmount(0.f);
    auto& zone = zoneObject.AddComponent<UpgradeCharacterSystem>();
    zone.moneyTxtSpeed = engine::HandleTo(built.speedPrice);
    zone.moneyTxtCapasity = engine::HandleTo(built.capacityPrice);
    zone.moneyIncome = engine::HandleTo(built.incomePrice);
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

}  // namespace salon_test
