// The character's upgrade panel in an offscreen window: the player walks into the zone with the
// keys, the panel opens, and a mouse click on a purchase buys it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/picture.h"
#include "app/window_program.h"
#include "content/game_content.h"
#include "engine/platform/memory_preferences.h"
#include "engine/ui/text_label.h"
#include "engine/ui/widget.h"
#include "salon/tag_manager.h"

namespace {

using engine::Vector3;

// The window is portrait here, and KeepPicture reads back the same size that SetUp asks for.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
const Vector3 kZone{2.7f, 0.f, -2.4f};

class UpgradePanelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    salon_app::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.offscreen = true;
    settings.vsync = false;
    window_ = salon_app::GameWindow::Open(settings, error);
    ASSERT_TRUE(window_) << error;
    engine::WorldServices services;
    services.preferences = std::make_unique<engine::MemoryPreferences>();
    // Written before the services move into the world, because `services` gives up its pointer
    // there. The 100 covers one speed purchase: 100 - 20 leaves the 80 that the test reads back.
    services.preferences->WriteInt("score", 100);
    world_ = std::make_unique<engine::World>(std::move(services));
    world_->GetLog().SetEcho(false);
    content::InstallGame(*world_);
    world_->LoadScene(content::kFirstSalonScene);
    // True keeps edge smoothing even on a software renderer, where false would turn it off.
    drawer_ = std::make_unique<engine::WorldDrawer>(salon_app::LookFor(window_->Renderer(), true));
    loop_ = std::make_unique<salon_app::FrameLoop>(*window_, *world_, *drawer_, nullptr, log_);
    Run(10);
    auto players = world_->FindObjectsWithTag(TagManager::PLAYER_TAG);
    ASSERT_EQ(players.size(), 1u);
    player_ = players[0];
  }
  // gtest calls this even when SetUp stopped at a failed assertion, and resetting an empty pointer
  // does nothing. The loop goes first because it was built on the other three and on log_, which
  // is declared after it and would otherwise be destroyed before it.
  void TearDown() override {
    loop_.reset();
    drawer_.reset();
    world_.reset();
    window_.reset();
  }

  void Run(int frames) {
    // Fifty frames pass about 0.83 s to the loop. A failed assertion leaves this helper but not
    // the test that called it.
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(loop_->RunFrame(1.f / 60.f));
  }
  static void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 1 for a queued event and 0 for one dropped by a filter, so a dropped event fails
    // here too.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    return event;
  }
  // Fills the button member of the event union, so `type` must be a button press or release.
  // Fractions are cut: 270.5 becomes pixel 270.
  static SDL_Event Mouse(Uint32 type, engine::Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    return event;
  }
  // Holds the key until the player's position passes `reached`, at most two seconds.
  void WalkWith(SDL_Scancode code, const std::function<bool(const Vector3&)>& reached) {
    Push(Key(code, true));
    // 120 frames of 1/60 s make the two seconds. Running out of them is no failure here; the
    // checks after the walk show it.
    for (int i = 0; i < 120 && !reached(player_->GetTransform().Position()); ++i) Run(1);
    Push(Key(code, false));
    Run(1);
  }
  // Where an object's widget was laid out on the last drawn frame.
  const engine::PlacedWidget* Placed(std::string_view name) const {
    // The result points into the drawer's layout, so ask again after running frames instead of
    // keeping it. The first widget with the name wins, and null means none was laid out.
    for (const auto& placed : drawer_->Layout().Widgets()) {
      if (placed.widget->Object().Name() == name) return &placed;
    }
    return nullptr;
  }
  void KeepPicture(const char* name) {
    if (const char* folder = std::getenv("SALON_TEST_PICTURES")) {
      std::string error;
      salon_app::Picture::FromFramebuffer(kWidth, kHeight)
          .WritePng((std::filesystem::path(folder) / (std::string(name) + ".png")).string(), error);
    }
  }

  std::unique_ptr<salon_app::GameWindow> window_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::WorldDrawer> drawer_;
  std::unique_ptr<salon_app::FrameLoop> loop_;
  std::ostringstream log_;
  engine::SceneObject* player_ = nullptr;
};

TEST_F(UpgradePanelWindow, WalkingInOpensThePanelAndAClickBuysSpeed) {
  EXPECT_EQ(Placed("SpeedButton"), nullptr) << "the panel shows before the player came";
  WalkWith(SDL_SCANCODE_D, [](const Vector3& at) { return at.x >= kZone.x; });
  WalkWith(SDL_SCANCODE_S, [](const Vector3& at) { return at.z <= kZone.z; });
  Run(50);
  const engine::PlacedWidget* speed = Placed("SpeedButton");
  ASSERT_NE(speed, nullptr) << "the panel did not open";
  const engine::PlacedWidget* price = Placed("Price");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(static_cast<const engine::TextLabel*>(price->widget)->PlainText(), "20");
  KeepPicture("character_upgrade_panel");

  // The centre is copied out before more frames run, since `speed` points into the layout of an
  // earlier one.
  const engine::Vector2 at = speed->rect.Center();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, at));
  Push(Mouse(SDL_MOUSEBUTTONUP, at));
  Run(2);
  EXPECT_FLOAT_EQ(world_->GetPreferences().ReadFloat("upgradeSpeed"), 1.f);
  EXPECT_EQ(world_->GetPreferences().ReadInt("score"), 80);
  EXPECT_EQ(static_cast<const engine::TextLabel*>(Placed("Price")->widget)->PlainText(), "40");
  // The click was the panel's: the player did not walk off on it.
  EXPECT_FALSE(loop_->Input().Dragging());

  WalkWith(SDL_SCANCODE_W, [](const Vector3& at) { return at.z >= kZone.z + 2.f; });
  Run(2);
  EXPECT_EQ(Placed("SpeedButton"), nullptr) << "the panel stayed open after the player left";
}

}  // namespace
