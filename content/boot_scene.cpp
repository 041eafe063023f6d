/*
 * Builds the loading screen's widgets under one canvas object, then puts the level manager on that
 * object and gives it handles to the screen, the level label and the bar.
 */
#include "content/boot_scene.h"

#include "content/game_content.h"
#include "content/shapes.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "salon/level/level_manager.h"

namespace content {

void BuildBootScene(engine::World& world) {
  // The manager's object survives the load; the loading screen under it stays over the salon until
  // the bar is done.
  auto& root = ScreenCanvas(world, "LevelManager", nullptr, 10);
  // Kept as a child of its own, so switching this one object off hides backdrop, title, level text
  // and bar together while the manager on the root stays active.
  auto& screen = Place(world, "LoadingScreen", &root);
  auto& back = screen.AddComponent<engine::Image>();
  // A fixed size about the centre: it reaches 2000 units each way, and a larger canvas would show
  // past its edges.
  back.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f});
  back.color = Rgb(250, 190, 200);
  auto& title = Place(world, "Title", &screen).AddComponent<engine::TextLabel>();
  title.rect = Rect({0.5f, 0.35f}, {0.f, 0.f}, {900.f, 160.f});
  title.SetText("Pet Salon");
  title.fontSize = 110.f;
  title.color = Rgb(120, 40, 80);
  // Gets no text here; the manager reaches it through levelText.
  auto& level = Place(world, "LevelText", &screen).AddComponent<engine::TextLabel>();
  level.rect = Rect({0.5f, 0.6f}, {0.f, 0.f}, {600.f, 100.f});
  level.fontSize = 64.f;
  level.color = Rgb(80, 30, 60);
  auto& bar = Place(world, "LoadingBar", &screen).AddComponent<engine::Slider>();
  bar.rect = Rect({0.5f, 0.7f}, {0.f, 0.f}, {700.f, 50.f});

  auto& manager = root.AddComponent<LevelManager>();
  manager.loopStartIndex = kFirstSalonScene;
  manager.waitBeforeLoading = 2.f;
  manager.isRandom = false;
  manager.loadingScreen = screen.GetHandle();
  manager.levelText = engine::HandleTo(&level);
  manager.loadingBar = engine::HandleTo(&bar);
}

}  // namespace content
