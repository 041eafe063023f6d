/*
 * Builds a player that walks under the stick, inside one CreateCopy call, and hands back pointers
 * to the parts a test touches. The builder fills the result while it runs; the world owns the
 * objects, so the pointers are good only while the player lives.
 */
#include "tests/support/stick_player.h"

#include <string>

#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "salon/player/player_movement.h"
#include "salon/player/player_so.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"

namespace salon_test {

namespace {
// With a spacing of 0.4 the last slot, number 29, stands 11.6 above the back.
constexpr int kBackSlots = 30;
constexpr float kSlotSpacing = 0.4f;
}  // namespace

StickPlayer CreateStickPlayer(engine::World& world, const engine::Vector3& at, const PlayerSO& speed,
                              const engine::Vector3& backAt) {
  StickPlayer made;
  world.CreateCopy(
      [&](engine::World& w) -> engine::SceneObject& {
        engine::SceneObject& player = w.CreateObject("Player");
        player.SetTag(std::string(TagManager::PLAYER_TAG));
        player.AddComponent<engine::CharacterController>(0.4f, 1.8f, engine::Vector3(0.f, 0.9f, 0.f));
        auto& animator = w.CreateObject("Model", &player).AddComponent<engine::Animator>();
        animator.DeclareBool(std::string(TagManager::WALKING_BOOL_ANIM));
        animator.DeclareBool(std::string(TagManager::CARRYING_BOOL_ANIM));
        auto& levelUp = w.CreateObject("LevelUp", &player).AddComponent<engine::ParticleEffect>();
        levelUp.looping = false;
        levelUp.playWhenEnabled = false;
        auto& money = w.CreateObject("MoneyVfx", &player).AddComponent<engine::ParticleEffect>();
        money.playWhenEnabled = false;
        auto& movement = player.AddComponent<PlayerMovement>();
        // Keeps the address of the caller's object, so `speed` must outlive the player; a
        // temporary would leave it dangling.
        movement.playerSO = &speed;
        movement.particleLevelUp = engine::HandleTo(&levelUp);
        movement.moneyVfx = engine::HandleTo(&money);
        engine::SceneObject& back = w.CreateObject("Back", &player);
        back.GetTransform().SetLocalPosition(backAt);
        auto& stack = player.AddComponent<PlayerStackController>();
        // Slots are pushed from the bottom up, so an index in stackTransform is also a height.
        for (int i = 0; i < kBackSlots; ++i) {
          engine::SceneObject& slot = w.CreateObject("Slot" + std::to_string(i), &back);
          slot.GetTransform().SetLocalPosition(engine::Vector3(0.f, kSlotSpacing * static_cast<float>(i), 0.f));
          stack.stackTransform.push_back(engine::HandleTo(&slot.GetTransform()));
        }
        // Filled by position, so this order must follow the field order of StickPlayer.
        made = {&movement, &stack, &levelUp, &money};
        return player;
      },
      at, engine::IdentityRotation());
  return made;
}

}  // namespace salon_test
