// The player's hands as the game sees them: keys and a controller's stick steer the joystick, a drag
// on the screen drags it from where it began, a press goes to the button under it, and a press and
// release on one object taps it.
#include "app/player_input.h"

#include <gtest/gtest.h>

#include "app/gamepad.h"
#include "engine/core/math.h"
#include "engine/gl/screen_layout.h"
#include "engine/input/joystick.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Feeds hand-made SDL events to the player's input and checks what reaches the joystick, a button
// and a tapped object, with no window open. The Hands fixture builds a canvas, a joystick and a
// tagged main camera. Send lays out the screen before each event, so widgets a test has just added
// are in place when the event is handled. A drag moves the joystick as its events arrive, while
// key tests must call SteerJoystick after sending theirs. The stick tests need no world and call
// StickDirection directly.
const Vector2 kScreen{800.f, 600.f};

SDL_Event Key(SDL_Scancode code, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  return event;
}

// SDL_Event is a union, so only the member that belongs to the type is filled in. The casts drop
// any fraction of a pixel, which matters for points projected from the world.
SDL_Event Mouse(Uint32 type, Vector2 at) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
  }
  return event;
}

// Counts instead of setting a flag, so a tap delivered twice fails as surely as one that is
// missed.
class Taps : public engine::Component {
 public:
  int count = 0;

 protected:
  void OnTapped() override { ++count; }
};

class Hands : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& hud = world_->CreateObject("Hud");
    // The canvas is as large as the screen, so the widget sizes in these tests can be read as
    // pixels.
    hud.AddComponent<engine::Canvas>().referenceSize = kScreen;
    joystick_ = &world_->CreateObject("Joystick", &hud).AddComponent<engine::Joystick>();
    joystick_->handleRange = 100.f;
    auto& eye = world_->CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.GetTransform().SetPositionAndRotation({0.f, 10.f, -10.f},
                                              engine::RotationLookingAt({0.f, 10.f, -10.f}, Vector3(0.f)));
    camera_ = &eye.AddComponent<engine::Camera>();
    // No window is there to set the aspect, so it is matched by hand to the screen that
    // ScreenPointOf projects onto.
    camera_->aspect = kScreen.x / kScreen.y;
  }

  void Send(const SDL_Event& event) {
    layout_.Lay(world_.World(), kScreen);
    input_.HandleEvent(event, world_.World(), layout_, kScreen);
  }
  // The motion is sent before the release, so the input sees the pointer travel. When both points
  // are equal it is a motion over no distance.
  void Click(Vector2 down, Vector2 up) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, down));
    Send(Mouse(SDL_MOUSEMOTION, up));
    Send(Mouse(SDL_MOUSEBUTTONUP, up));
  }
  Vector2 ScreenPointOf(const Vector3& world) const {
    const Vector3 p = camera_->WorldToScreenPoint(world, kScreen);
    return {p.x, p.y};
  }

  salon_test::TestWorld world_;
  engine::Joystick* joystick_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::ScreenLayout layout_;
  salon_app::PlayerInput input_;
};

struct KeysCase {
  std::vector<SDL_Scancode> held;
  Vector2 direction;
  const char* name;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class KeysSteer : public Hands, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(KeysSteer, TheJoystick) {
  for (SDL_Scancode code : GetParam().held) Send(Key(code, true));
  input_.SteerJoystick(world_.World());
  EXPECT_TRUE(engine::ApproximatelyEqual(joystick_->Direction(), GetParam().direction, 1e-5f))
      << joystick_->Horizontal() << "," << joystick_->Vertical();
  // Every key is let go again, and the joystick must return to rest, which would show a key that
  // stayed held.
  for (SDL_Scancode code : GetParam().held) Send(Key(code, false));
  input_.SteerJoystick(world_.World());
  EXPECT_EQ(joystick_->Direction(), Vector2(0.f));
}

// About 0.707 on each axis gives a length of 1, so walking diagonally is no faster than walking
// straight.
const float kDiagonal = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Table, KeysSteer,
    ::testing::Values(KeysCase{{SDL_SCANCODE_W}, {0.f, 1.f}, "w_is_up"},
                      KeysCase{{SDL_SCANCODE_UP}, {0.f, 1.f}, "arrow_up"},
                      KeysCase{{SDL_SCANCODE_S}, {0.f, -1.f}, "s_is_down"},
                      KeysCase{{SDL_SCANCODE_LEFT}, {-1.f, 0.f}, "arrow_left"},
                      KeysCase{{SDL_SCANCODE_D}, {1.f, 0.f}, "d_is_right"},
                      KeysCase{
                          {SDL_SCANCODE_W, SDL_SCANCODE_D}, {kDiagonal, kDiagonal}, "diagonal_on_the_circle"},
                      KeysCase{{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, {0.f, 0.f}, "opposites_cancel"},
                      KeysCase{{SDL_SCANCODE_SPACE}, {0.f, 0.f}, "other_keys_do_nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StickCase {
  int x;
  int y;
  Vector2 direction;
  const char* name;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }

class Stick : public ::testing::TestWithParam<StickCase> {};

TEST_P(Stick, ReadsUpAsPositiveWithARoundDeadZone) {
  // SDL counts a stick's y as positive downward, which is why -32768 must come back as up. The
  // dead zone is round, so the length of both axes together decides: 5000 and -3000 make about
  // 5831, or 0.178 of the full range, below 0.2.
  const Vector2 d = salon_app::StickDirection(GetParam().x, GetParam().y, 0.2f);
  EXPECT_TRUE(engine::ApproximatelyEqual(d, GetParam().direction, 1e-3f)) << d.x << "," << d.y;
}

// In the last case 19660 is about 0.6 of the range, and (0.6 - 0.2) / (1 - 0.2) = 0.5, so the
// value grows from 0 at the dead zone's edge instead of jumping.
INSTANTIATE_TEST_SUITE_P(Table, Stick,
                         ::testing::Values(StickCase{0, 0, {0.f, 0.f}, "rest"},
                                           StickCase{5000, -3000, {0.f, 0.f}, "inside_the_dead_zone"},
                                           StickCase{32767, 0, {1.f, 0.f}, "full_right"},
                                           StickCase{0, -32768, {0.f, 1.f}, "full_up"},
                                           StickCase{0, 32767, {0.f, -1.f}, "full_down"},
                                           StickCase{-19660, 0, {-0.5f, 0.f}, "past_the_dead_zone_rescaled"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hands, ADragPullsTheJoystickFromWhereItBeganAndLettingGoStopsIt) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, {400.f, 300.f}));
  EXPECT_TRUE(joystick_->Pressed());
  EXPECT_EQ(joystick_->PressOrigin(), Vector2(400.f, 300.f));
  Send(Mouse(SDL_MOUSEMOTION, {400.f, 250.f}));
  // 50 of the 100 pixel range gives 0.5, and a smaller screen y means up, so the sign turns
  // positive.
  EXPECT_TRUE(engine::ApproximatelyEqual(joystick_->Direction(), {0.f, 0.5f}, 1e-5f));
  // Keys do not fight a drag.
  Send(Key(SDL_SCANCODE_D, true));
  input_.SteerJoystick(world_.World());
  EXPECT_TRUE(engine::ApproximatelyEqual(joystick_->Direction(), {0.f, 0.5f}, 1e-5f));
  Send(Mouse(SDL_MOUSEBUTTONUP, {400.f, 250.f}));
  EXPECT_FALSE(joystick_->Pressed());
  EXPECT_FALSE(input_.Dragging());
  // D went down during the drag and is still held, so it takes over as soon as the drag has ended.
  input_.SteerJoystick(world_.World());
  EXPECT_EQ(joystick_->Direction(), Vector2(1.f, 0.f));
}

TEST_F(Hands, LosingTheWindowLetsGoOfKeysAndTheDrag) {
  Send(Key(SDL_SCANCODE_W, true));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, {400.f, 300.f}));
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key-up or button-up is sent here, so the loss of focus alone has to release both, or W
  // would keep steering.
  Send(away);
  EXPECT_FALSE(joystick_->Pressed());
  input_.SteerJoystick(world_.World());
  EXPECT_EQ(joystick_->Direction(), Vector2(0.f));
}

TEST_F(Hands, APressOnAButtonClicksItAndNothingElse) {
  auto& hud = *world_->FindObject("Hud");
  auto& image = world_->CreateObject("Upgrade", &hud).AddComponent<engine::Image>();
  // Centred on the screen, the button covers x from 350 to 450 and y from 270 to 330. The release
  // at 410, 310 is therefore still on it, and the one at 700, 500 is not.
  image.rect.anchor = image.rect.pivot = {0.5f, 0.5f};
  image.rect.size = {100.f, 60.f};
  auto& button = image.Object().AddComponent<engine::Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });

  Click({400.f, 300.f}, {410.f, 310.f});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(joystick_->Pressed());

  // Slid off the button before letting go: no click.
  Click({400.f, 300.f}, {700.f, 500.f});
  EXPECT_EQ(clicks, 1);

  // A listener's error is reported, and the game goes on.
  button.AddListener([] { throw std::runtime_error("broken listener"); });
  Click({400.f, 300.f}, {400.f, 300.f});
  // The counting listener was added first and still runs, while the thrown error is counted by the
  // world instead of ending the test.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(world_.Errors().Count(), 1);
}

TEST_F(Hands, APressAndReleaseOnOneObjectTapsIt) {
  auto& desk = world_->CreateObject("Desk");
  desk.GetTransform().SetPosition({2.f, 0.5f, 0.f});
  desk.AddComponent<engine::BoxCollider>(Vector3(1.f));
  auto& taps = desk.AddComponent<Taps>();
  // The desk is found through physics, so a frame is run before clicking. The ASSERT keeps a
  // missing physics world from looking like a missed tap.
  world_.RunFrames(1);
  ASSERT_NE(world_->Existing<engine::PhysicsWorld>(), nullptr);

  const Vector2 onDesk = ScreenPointOf({2.f, 0.5f, 0.f});
  Click(onDesk, onDesk);
  EXPECT_EQ(taps.count, 1);
  // Dragged away from the desk: a walk, not a tap.
  Click(onDesk, ScreenPointOf({-3.f, 0.f, 0.f}));
  EXPECT_EQ(taps.count, 1);
}

}  // namespace
