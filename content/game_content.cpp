/*
 * Gives a world its data assets and then its scene list, so that scene builders can look the
 * assets up by name.
 */
#include "content/game_content.h"

#include "content/boot_scene.h"
#include "content/salon_scene.h"
#include "content/player_character.h"
#include "salon/player/player_so.h"
#include "salon/stack/stack_so.h"

namespace content {

engine::SceneList BuildSceneList() {
  return {
      {"Boot", BuildBootScene},
      {"Salon", BuildSalonScene},
      {"Salon", BuildSalonScene},
  };
}

void CreateDataAssets(engine::World& world) {
  engine::AssetLibrary& assets = world.GetAssets();
  assets.Create<PlayerSO>("PlayerData").speed = kPlayerSpeed;
  // The desks' PileGrid looks this asset up as "PileSpacing", so rename it in both places.
  auto& spacing = assets.Create<StackSO>("PileSpacing");
  spacing.x = 0.9f;
  spacing.y = 0.6f;
  spacing.z = 0.9f;
  assets.EnableAll();
}

void InstallGame(engine::World& world) {
  CreateDataAssets(world);
  world.SetSceneList(BuildSceneList());
}

}  // namespace content
