/*
 * Assembles the player under one root object, so moving the root carries the figure, tools,
 * effects and back slots with it. The figure comes before the tools, because they hang from the
 * right hand it returns. The movement and stack components then receive handles to the objects
 * made here, most of which start hidden or silent until something switches them on.
 */
#include "content/player_character.h"

#include <string>

#include "content/figures.h"
#include "content/shapes.h"
#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "salon/player/player_movement.h"
#include "salon/player/player_so.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

engine::SceneObject& HandTool(engine::World& world, const char* name, engine::SceneObject& hand, engine::Color color) {
  auto& tool = Shape(world, name, &hand, MeshKind::Box, {0.f, -0.05f, 0.12f}, {0.1f, 0.1f, 0.3f}, color);
  tool.SetActiveSelf(false);
  return tool;
}

// Neither loops nor plays on being enabled, so the burst waits to be asked for; its 20 particles
// fit under the cap of 30.
engine::ParticleEffect& Effect(engine::World& world, const char* name, engine::SceneObject& parent,
                               engine::Color color, const Vector3& at) {
  auto& object = Place(world, name, &parent, at);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.startColor = color;
  effect.looping = false;
  effect.playWhenEnabled = false;
  effect.burstCount = 20;
  effect.maxParticles = 30;
  effect.startSpeed = 2.f;
  effect.spreadAngle = 60.f;
  effect.startSize = 0.15f;
  return effect;
}

// Step between neighbouring slots: slot 0 sits at the column's foot and slot 29 at 0.62 * 29 =
// 17.98 above it.
constexpr float kSlotHeight = 0.62f;

}  // namespace

engine::SceneObject& BuildPlayer(engine::World& world, const Vector3& position) {
  auto& player = Place(world, "Player", nullptr, position);
  player.SetTag(std::string(TagManager::PLAYER_TAG));
  // A height of 1.8 centred 0.9 up puts the bottom at the root's origin, so `position` is where
  // the feet stand.
  player.AddComponent<engine::CharacterController>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
  auto& animator = player.AddComponent<engine::Animator>();
  DeclareFigureParameters(animator);

  // The groomer: the salon's blue under the staff's apron, a pink cap, tools in the right hand.
  const FigureLook look = StaffLook(Rgb(70, 140, 220), Rgb(50, 60, 90), Rgb(250, 210, 170), Rgb(240, 90, 120));
  const PersonFigure figure = BuildPersonFigure(world, player, "Figure", look, &animator, CarryHold::OnBack);
  auto& hand = *figure.rightHand;

  auto& movement = player.AddComponent<PlayerMovement>();
  movement.playerSO = world.GetAssets().Find<PlayerSO>("PlayerData");
  movement._rotationFactorPerFrame = 10.f;
  // The three tools share one offset in the same hand and would overlap if shown together.
  movement.hairCutAleti = HandTool(world, "HairClipper", hand, Rgb(60, 60, 60)).GetHandle();
  movement.dryAleti = HandTool(world, "HairDryer", hand, Rgb(230, 80, 80)).GetHandle();
  movement.nailCutAleti = HandTool(world, "NailClipper", hand, Rgb(200, 200, 210)).GetHandle();
  movement.particleLevelUp = engine::HandleTo(&Effect(world, "LevelUpVfx", player, Rgb(255, 230, 80), {0.f, 1.f, 0.f}));
  movement.moneyVfx = engine::HandleTo(&Effect(world, "MoneyVfx", player, Rgb(90, 200, 90), {0.f, 1.5f, 0.f}));

  // The back slots rise in a column behind the character, one cage high each.
  auto& stack = player.AddComponent<PlayerStackController>();
  auto& back = Place(world, "BackStack", &player, {0.f, 0.9f, -0.55f});
  // Pushed from the bottom up, so an index in stackTransform is also the slot's place in the
  // column.
  for (int i = 0; i < kBackSlots; ++i) {
    auto& slot = Place(world, "Slot" + std::to_string(i), &back, {0.f, kSlotHeight * static_cast<float>(i), 0.f});
    stack.stackTransform.push_back(engine::HandleTo(&slot.GetTransform()));
  }
  auto& glow = Particles(world, "CleanGlow", &player, {0.f, 0.05f, 0.f}, Rgb(140, 220, 255), 0.2f, 12.f, 24);
  // Upward gravity makes the glow rise. The unchecked Find relies on Particles putting the effect
  // on the object it returns.
  glow.Find<engine::ParticleEffect>()->gravity = {0.f, 1.f, 0.f};
  glow.SetActiveSelf(false);
  stack.vfxAnim = glow.GetHandle();
  return player;
}

}  // namespace content
