// The salon played in an offscreen window through the program's frame loop: each of the player's
// hands walks the character, and the game's vibration reaches a controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/gamepad.h"
#include "app/picture.h"
#include "app/window_program.h"
#include "content/game_content.h"
#include "tests/support/bought_salon.h"
#include "engine/platform/memory_preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_label.h"
#include "engine/ui/widget.h"
#include "salon/level/ui_manager.h"
#include "salon/tag_manager.h"
#include "tests/app/offscreen_window.h"

namespace {

using engine::Vector3;

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// A controller made up in SDL, with a stick the test pushes and a rumble it counts.
class MadeUpController {
 public:
  MadeUpController() {
    // An offscreen window never has the keyboard's focus, and SDL holds a controller still for a
    // window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Zeroing first leaves the callbacks not set below null. The version tells SDL which layout of
    // the struct it was handed.
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Made-up controller";
    // SDL hands this pointer back to the rumble callback, so the object has to stay at one address
    // while it is attached.
    desc.userdata = this;
    // The lambda captures nothing, which lets it convert to the plain C function pointer SDL
    // wants; the object comes in through `self`. A rumble with both motors at 0 is a stop and is
    // not counted, so one vibration that starts and then ends adds 1. Returning 0 reports success
    // to SDL.
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      if (low > 0 || high > 0) ++static_cast<MadeUpController*>(self)->rumbles;
      return 0;
    };
    // A negative index means the attach failed. Then nothing is opened, joystick_ stays null, and
    // Attached() tells the test.
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
  }
  // Undoes the constructor in reverse: the handle is closed before its device goes away. Each half
  // has its own check, because the attach can succeed and the open still fail.
  ~MadeUpController() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  bool Attached() const { return joystick_ != nullptr; }
  // The full range is -32768 to 32767, with 0 at rest. SDL takes the new value in at its next
  // joystick update, so a frame has to run before the game can see it.
  void Push(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

  int rumbles = 0;

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class WindowPlay : public ::testing::Test {
 protected:
  // The order matters: the gamepad exists before the vibration service made from it, and the
  // services are complete before the world takes them over. The player is looked up last, once the
  // scene is loaded and has run ten frames.
  void SetUp() override {
    std::string error;
    window_ = salon_test::OpenOffscreenWindow(kWidth, kHeight, error);
    ASSERT_TRUE(window_) << error;
    gamepad_ = std::make_unique<salon_app::Gamepad>();

    engine::WorldServices services;
    // A salon bought whole, so every desk and its upgrades stand in it.
    auto preferences = std::make_unique<engine::MemoryPreferences>();
    // Filled in while the concrete type is still at hand; the next line moves the pointer into the
    // services.
    salon_test::WriteBoughtSalon(*preferences);
    services.preferences = std::move(preferences);
    services.vibration = std::make_unique<salon_app::GamepadVibration>(*gamepad_);
    world_ = std::make_unique<engine::World>(std::move(services));
    world_->GetLog().SetEcho(false);
    content::InstallGame(*world_);
    world_->LoadScene(content::kFirstSalonScene);
    // False is the setting for a moving game, which gives up edge smoothing on a software
    // renderer.
    drawer_ = std::make_unique<engine::WorldDrawer>(salon_app::LookFor(window_->Renderer(), false));
    loop_ = std::make_unique<salon_app::FrameLoop>(*window_, *world_, *drawer_, gamepad_.get(), log_);
    Run(10);
    auto players = world_->FindObjectsWithTag("Player");
    ASSERT_EQ(players.size(), 1u);
    player_ = players[0];
  }
  // Takes things down in the reverse of SetUp. The world goes before the gamepad because the
  // vibration service it was given refers to that gamepad.
  void TearDown() override {
    loop_.reset();
    drawer_.reset();
    world_.reset();
    gamepad_.reset();
    window_.reset();
  }

  void Run(int frames) {
    // Demands that the loop wants to go on after each frame, so a test that expects the game to
    // end calls RunFrame itself.
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(loop_->RunFrame(1.f / 60.f));
  }
  static void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    return event;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    // Motion and button events are different members of one union. Setting `button.button` on a
    // motion event would write into its mask of held buttons, so the type decides which member is
    // filled.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
  void KeepPicture(const char* name) {
    if (const char* folder = std::getenv("SALON_TEST_PICTURES")) {
      std::string error;
      salon_app::Picture::FromFramebuffer(kWidth, kHeight)
          .WritePng((std::filesystem::path(folder) / (std::string(name) + ".png")).string(), error);
    }
  }
  // Returns a copy, so a saved start position does not follow the player as they walk.
  Vector3 PlayerPosition() const { return player_->GetTransform().Position(); }

  std::unique_ptr<salon_app::GameWindow> window_;
  std::unique_ptr<salon_app::Gamepad> gamepad_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::WorldDrawer> drawer_;
  std::unique_ptr<salon_app::FrameLoop> loop_;
  std::ostringstream log_;
  engine::SceneObject* player_ = nullptr;
};

TEST_F(WindowPlay, EscapeEndsTheGame) {
  Push(Key(SDL_SCANCODE_ESCAPE, true));
  // The key is still in the queue at this point; the one frame run here has to take it in and
  // report the end at once.
  EXPECT_FALSE(loop_->RunFrame(1.f / 60.f));
}

TEST_F(WindowPlay, TheWindowsCloseButtonEndsTheGame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(loop_->RunFrame(1.f / 60.f));
}

// Walks with W for 0.75 s and then with the left arrow for 0.5 s, so a letter and an arrow are
// both tried. Each walk is measured from where it began.
TEST_F(WindowPlay, KeysWalkThePlayerAndLettingGoStopsThem) {
  const Vector3 start = PlayerPosition();
  Push(Key(SDL_SCANCODE_W, true));
  Run(45);
  const Vector3 walked = PlayerPosition();
  // Up on the screen is away from the camera, which looks along +z.
  EXPECT_GT(walked.z - start.z, 1.f);
  // Allows a little drift sideways, but a walk along the wrong axis or a diagonal one fails.
  EXPECT_NEAR(walked.x, start.x, 0.2f);
  Push(Key(SDL_SCANCODE_W, false));
  Push(Key(SDL_SCANCODE_LEFT, true));
  Run(30);
  EXPECT_LT(PlayerPosition().x - walked.x, -0.5f);
  KeepPicture("walking_with_keys");
  Push(Key(SDL_SCANCODE_LEFT, false));
  // Two frames let the release arrive and the player come to rest before the place is noted. The
  // 20 frames after that may move them less than 0.05.
  Run(2);
  const Vector3 stopped = PlayerPosition();
  Run(20);
  EXPECT_LT(glm::distance(PlayerPosition(), stopped), 0.05f);
}

TEST_F(WindowPlay, ADragOnTheScreenWalksThePlayerAndShowsTheStick) {
  const Vector3 start = PlayerPosition();
  // The press lands at (240, 135) and the pointer then moves 80 pixels right to (320, 135), so the
  // pull is purely along x and z should hardly change. Both events are queued before the first
  // frame runs.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2));
  Push(Mouse(SDL_MOUSEMOTION, kWidth / 2 + 80, kHeight / 2));
  Run(45);
  EXPECT_TRUE(loop_->Input().Dragging());
  EXPECT_GT(PlayerPosition().x - start.x, 1.f);
  EXPECT_NEAR(PlayerPosition().z, start.z, 0.2f);
  KeepPicture("walking_with_a_drag");
  Push(Mouse(SDL_MOUSEBUTTONUP, kWidth / 2 + 80, kHeight / 2));
  Run(2);
  // The release ends the drag itself; the distance check below shows that the walking ended with
  // it.
  EXPECT_FALSE(loop_->Input().Dragging());
  const Vector3 stopped = PlayerPosition();
  Run(20);
  EXPECT_LT(glm::distance(PlayerPosition(), stopped), 0.05f);
}

TEST_F(WindowPlay, AControllersStickWalksThePlayerAndVibrationRumblesIt) {
  // Without a controller, vibrating does nothing at all.
  world_->GetVibration().Vibrate(200);
  MadeUpController controller;
  ASSERT_TRUE(controller.Attached()) << SDL_GetError();
  // The loop needs frames to notice the new device. Until then the gamepad is not connected, and
  // the stick would move nothing.
  Run(2);
  ASSERT_TRUE(gamepad_->Connected());
  const Vector3 start = PlayerPosition();
  // SDL's vertical axis grows downwards, so the lowest value is the stick pushed fully up, which
  // walks towards +z as W does.
  controller.Push(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Run(45);
  EXPECT_GT(PlayerPosition().z - start.z, 1.f);
  controller.Push(SDL_CONTROLLER_AXIS_LEFTY, 0);

  // Walking alone must not rumble. With the count known to be 0 here, the 1 below can come from
  // nothing but the second Vibrate call.
  EXPECT_EQ(controller.rumbles, 0);
  world_->GetVibration().Vibrate(200);
  EXPECT_EQ(controller.rumbles, 1);
}

TEST_F(WindowPlay, TheSalonShowsThePlayerWhereTheyStand) {
  // Half a second to the right takes the player off the starting spot, and half a second without
  // keys lets them come to rest before the pictures.
  Push(Key(SDL_SCANCODE_D, true));
  Run(30);
  Push(Key(SDL_SCANCODE_D, false));
  Run(30);
  const engine::Vector2 size(kWidth, kHeight);
  // No frame runs between this draw and the second one, so the world stands still and the two
  // pictures can be compared pixel by pixel.
  drawer_->Draw(*world_, size, 0.f);
  const salon_app::Picture shown = salon_app::Picture::FromFramebuffer(kWidth, kHeight);
  // Reads the framebuffer again, so it has to come before the second draw replaces the picture.
  KeepPicture("salon_with_player");
  // The same frame with the player's shapes switched off: only what they covered changes.
  for (engine::Renderer* renderer : player_->FindAllInDescendants<engine::Renderer>())
    renderer->SetEnabled(false);
  drawer_->Draw(*world_, size, 0.f);
  const salon_app::Picture hidden = salon_app::Picture::FromFramebuffer(kWidth, kHeight);

  const engine::Camera* camera = engine::Camera::Main(*world_);
  ASSERT_NE(camera, nullptr);
  // The point 0.9 above the player's position lies on the body and not at the feet. A depth above
  // 0 means it is in front of the camera; behind it, x and y would mean nothing.
  const Vector3 body = camera->WorldToScreenPoint(PlayerPosition() + Vector3(0.f, 0.9f, 0.f), size);
  ASSERT_GT(body.z, 0.f);
  // The box starts inside out, so the first changed pixel sets all four sides. If no pixel
  // changes, maxX stays -1 and the assertion after the loops catches it.
  int minX = kWidth;
  int minY = kHeight;
  int maxX = -1;
  int maxY = -1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const salon_app::Rgba a = shown.At(x, y);
      const salon_app::Rgba b = hidden.At(x, y);
      // Adds up the differences of the three colour channels and skips faint ones: 10 + 10 + 10 =
      // 30 is ignored, while 20 + 15 + 5 = 40 counts.
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  ASSERT_GE(maxX, 0) << "the player changed nothing in the picture";
  // The projected body must fall inside the changed area, which ties the camera's arithmetic to
  // what was really drawn.
  EXPECT_GE(body.x, minX);
  EXPECT_LE(body.x, maxX);
  EXPECT_GE(body.y, minY);
  EXPECT_LE(body.y, maxY);
  // The player and their shadow, not the whole room.
  EXPECT_LT(maxX - minX, kWidth / 4);
  // The limits come to 120 pixels across and 90 down. Without them, a change all over the picture
  // would pass the checks above.
  EXPECT_LT(maxY - minY, kHeight / 3);
}

TEST_F(WindowPlay, AResizedWindowKeepsTheViewInItsShape) {
  SDL_SetWindowSize(window_->Handle(), 300, 300);
  Run(2);
  const engine::Vector2 size = window_->FramebufferSize();
  ASSERT_EQ(size, engine::Vector2(300.f, 300.f));
  // 300 / 300 gives 1; the shape the window opened with, 480 / 270, would give about 1.78.
  EXPECT_FLOAT_EQ(engine::Camera::Main(*world_)->aspect, 1.f);
  ASSERT_EQ(drawer_->Layout().Widgets().empty(), false);
  // The heads-up display is laid out on the new size: the balance stays at the top centre.
  const engine::PlacedWidget* balance = nullptr;
  for (const auto& placed : drawer_->Layout().Widgets()) {
    if (placed.widget->Object().Name() == "Balance") balance = &placed;
  }
  ASSERT_NE(balance, nullptr);
  // Half of the new width. A layout left at the old width of 480 would put the centre at 240.
  EXPECT_NEAR(balance->rect.Center().x, 150.f, 1e-3f);
}

// The character's upgrade zone stands at (3.4, 0, -0.2), on the player's right: walking in opens its
// panel, and a click on a purchase buys it.
TEST_F(WindowPlay, WalkingIntoTheUpgradeZoneOpensItsPanelAndAClickBuysSpeed) {
  const Vector3 zone(3.4f, 0.f, -0.2f);
  // Makes sure the purchase can be paid for, whatever balance the bought salon starts with.
  UIManager::instance->ScoreAdd(100);
  // The return type is spelled out because the two returns, a pointer and nullptr, would not
  // deduce to one type.
  const auto placed = [this](std::string_view name) -> const engine::PlacedWidget* {
    for (const auto& widget : drawer_->Layout().Widgets()) {
      if (widget.widget->Object().Name() == name) return &widget;
    }
    return nullptr;
  };
  // Follows the result of `placed` without a check, so call it while the panel is open.
  const auto price = [&placed] { return static_cast<const engine::TextLabel*>(placed("Price")->widget)->PlainText(); };
  // Holds the key until the player has passed `reached`, two seconds at most.
  const auto walk = [this](SDL_Scancode code, const std::function<bool(const Vector3&)>& reached) {
    Push(Key(code, true));
    for (int i = 0; i < 120 && !reached(PlayerPosition()); ++i) Run(1);
    Push(Key(code, false));
    Run(1);
  };
  EXPECT_EQ(placed("SpeedButton"), nullptr) << "the panel shows before the player came";
  // Walking along x is enough here, as the zone's z of -0.2 is close to the player's path.
  walk(SDL_SCANCODE_D, [&](const Vector3& at) { return at.x >= zone.x; });
  Run(50);
  const engine::PlacedWidget* speed = placed("SpeedButton");
  ASSERT_NE(speed, nullptr) << "the panel did not open";
  EXPECT_EQ(price(), "50");
  KeepPicture("character_upgrade_panel");

  // Noted after the 100 was added and before the click, so the difference is the price alone: 50,
  // after which the next level costs 100.
  const int balance = UIManager::instance->Score();
  const engine::Vector2 at = speed->rect.Center();
  Push(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y)));
  Push(Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y)));
  Run(2);
  EXPECT_FLOAT_EQ(world_->GetPreferences().ReadFloat("upgradeSpeed"), 1.f);
  EXPECT_EQ(world_->GetPreferences().ReadInt("score"), balance - 50);
  EXPECT_EQ(price(), "100");
  // The click was the panel's: it started no walk.
  EXPECT_FALSE(loop_->Input().Dragging());

  // Back to x = 1.4, two units short of the zone's centre, which must be far enough to close the
  // panel.
  walk(SDL_SCANCODE_A, [&](const Vector3& at) { return at.x <= zone.x - 2.f; });
  Run(2);
  EXPECT_EQ(placed("SpeedButton"), nullptr) << "the panel stayed open after the player left";
}

// The haircut desk's speed tap stands beside its table, in view from the start: a click on it buys
// the desk's next speed level.
TEST_F(WindowPlay, AClickOnADesksSpeedTapBuysALevel) {
  UIManager::instance->ScoreAdd(100);
  const int balance = UIManager::instance->Score();
  engine::SceneObject* tap = world_->FindObject("HairCutMachine")->FindChild("Upgrades/SpeedTap");
  ASSERT_NE(tap, nullptr);
  const engine::Vector2 size(kWidth, kHeight);
  // Aims one unit above the tap's own position and turns that point into the pixel to click.
  const Vector3 knob = engine::Camera::Main(*world_)->WorldToScreenPoint(tap->GetTransform().Position() +
                                                                          Vector3(0.f, 1.f, 0.f), size);
  ASSERT_GT(knob.z, 0.f);
  Push(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(knob.x), static_cast<int>(knob.y)));
  Push(Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(knob.x), static_cast<int>(knob.y)));
  Run(2);
  // The level and the value it gives are stored under separate keys, one a whole number and one a
  // float. The click costs 60, and the sign then shows 120 for the next level.
  EXPECT_EQ(world_->GetPreferences().ReadInt("HairCutMachinelevel"), 2);
  EXPECT_FLOAT_EQ(world_->GetPreferences().ReadFloat("HairCutMachine"), 0.2f);
  EXPECT_EQ(UIManager::instance->Score(), balance - 60);
  EXPECT_EQ(tap->FindChild("PriceSign/Price")->Find<engine::TextLabel>()->Text(), "120$");
}

// Needs no window, since the choice rests on the renderer's name and a flag. llvmpipe is Mesa's
// renderer that draws on the processor, where smoothing costs a moving game the most.
TEST(Look, SmoothsEdgesExceptForAMovingGameOnASoftwareRenderer) {
  const char* software = "llvmpipe (LLVM 15.0.6, 256 bits)";
  const char* hardware = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
  EXPECT_EQ(salon_app::LookFor(software, false).multisamples, 0);
  EXPECT_GT(salon_app::LookFor(software, true).multisamples, 1);
  EXPECT_GT(salon_app::LookFor(hardware, false).multisamples, 1);
  EXPECT_GT(salon_app::LookFor(hardware, true).multisamples, 1);
}

struct FrameTimeCase {
  const char* name;
  double measured;
  float step;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const FrameTimeCase& c, std::ostream* out) { *out << c.name; }

class FrameTimes : public ::testing::TestWithParam<FrameTimeCase> {};

// A tenth of a second passes unchanged and 2.5 s is cut to the cap, while a negative time becomes
// 0, so the game never steps backwards.
TEST_P(FrameTimes, FollowTheClockUpToACap) {
  EXPECT_FLOAT_EQ(salon_app::FrameTimeFor(GetParam().measured), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameTimes,
                         ::testing::Values(FrameTimeCase{"ASixtieth", 1.0 / 60.0, 1.f / 60.f},
                                           FrameTimeCase{"Zero", 0.0, 0.f}, FrameTimeCase{"ATenth", 0.1, 0.1f},
                                           FrameTimeCase{"ALongStallIsCapped", 2.5, salon_app::kMaxFrameTime},
                                           FrameTimeCase{"AClockGoingBackIsZero", -0.01, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
