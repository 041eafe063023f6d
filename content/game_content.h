#pragma once
// What an editor would author for the game: its data assets and its build list of scenes.
#include "engine/core/scene_list.h"
#include "engine/core/world.h"

namespace content {

// Build indices. The saved level starts at 2, and the level loaded at start is its value modulo the
// scene count, so index 2 must be a salon: the salon is listed twice after the boot scene, and the
// level loop restarts at index 1.
inline constexpr int kBootScene = 0;
inline constexpr int kFirstSalonScene = 1;

engine::SceneList BuildSceneList();

// Makes the data assets in the world's library and enables them, as the program does at start.
void CreateDataAssets(engine::World& world);

// Everything a fresh world needs to run the game: data assets and the scene list.
void InstallGame(engine::World& world);

}  // namespace content
