/*
 * Turns SDL events into calls on the joystick, the buttons and the world's pointer. Keys are only
 * recorded, and reach the joystick in SteerJoystick; a left press is routed once, by Press, and
 * the state it leaves decides what later motion and the release mean. That state names a button,
 * or the world, or neither when the press landed on another widget. Button and joystick are kept
 * as handles and looked up again at each use, because frames run between a press and its release.
 */
#include "app/player_input.h"

#include "app/gamepad.h"
#include "engine/core/world.h"
#include "engine/gl/screen_layout.h"
#include "engine/input/pointer.h"

namespace salon_app {
namespace {

engine::Joystick* ShownJoystick(engine::World& world) {
  // A joystick that is not active and enabled counts as none, so neither a new drag nor the keys
  // reach it.
  engine::Joystick* joystick = world.FindFirst<engine::Joystick>();
  return joystick && joystick->ActiveAndEnabled() ? joystick : nullptr;
}

}  // namespace

engine::Vector2 HeldKeys::Direction() const {
  engine::Vector2 direction((right ? 1.f : 0.f) - (left ? 1.f : 0.f), (up ? 1.f : 0.f) - (down ? 1.f : 0.f));
  const float length = glm::length(direction);
  // Up and right give (1, 1), of length about 1.414, which becomes about (0.707, 0.707).
  return length > 1.f ? direction / length : direction;
}

void PlayerInput::HandleEvent(const SDL_Event& event, engine::World& world,
                              const engine::ScreenLayout& layout, engine::Vector2 screenSize,
                              float pixelsPerPoint) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool held = event.type == SDL_KEYDOWN;
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
          keys_.up = held;
          break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
          keys_.down = held;
          break;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
          keys_.left = held;
          break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
          keys_.right = held;
          break;
        default:
          break;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
        // SDL gives window coordinates, while the layout works in framebuffer pixels: at 2 pixels
        // per point, x = 100 becomes 200.
        Press(engine::Vector2(event.button.x, event.button.y) * pixelsPerPoint, world, layout, screenSize);
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerDown_) {
        if (engine::Joystick* joystick = dragged_.Raw()) {
          joystick->DragTo(engine::Vector2(event.motion.x, event.motion.y) * pixelsPerPoint);
        }
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        Release(engine::Vector2(event.button.x, event.button.y) * pixelsPerPoint, world, layout, screenSize);
      }
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while the window is away would otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_ = {};
        LetGo();
      }
      break;
    default:
      break;
  }
}

void PlayerInput::Press(engine::Vector2 point, engine::World& world, const engine::ScreenLayout& layout,
                        engine::Vector2 screenSize) {
  pointerDown_ = true;
  const engine::ScreenLayout::Press press = layout.PressAt(point);
  if (press.button) {
    pressedButton_ = engine::HandleTo(press.button);
    return;
  }
  // A widget that is no button still takes the press, so nothing behind it is dragged or tapped.
  if (press.onWidget) return;
  pressedWorld_ = true;
  if (engine::Joystick* joystick = ShownJoystick(world)) {
    joystick->Press(point);
    dragged_ = engine::HandleTo(joystick);
  }
  engine::Pointer::PressAt(world, point, screenSize);
}

void PlayerInput::Release(engine::Vector2 point, engine::World& world, const engine::ScreenLayout& layout,
                          engine::Vector2 screenSize) {
  pointerDown_ = false;
  // When Raw gives null after a press on a button, pressedWorld_ is false as well and the release
  // does nothing more.
  if (engine::Button* button = pressedButton_.Raw()) {
    pressedButton_.Reset();
    // A press slid off its button is no click.
    if (layout.PressAt(point).button != button) return;
    // An exception from the click goes into the world's errors, so it does not end the frame loop.
    try {
      button->Click();
    } catch (...) {
      world.GetErrors().Report("click of '" + button->Object().Name() + "'", std::current_exception());
    }
    return;
  }
  if (!pressedWorld_) return;
  pressedWorld_ = false;
  if (engine::Joystick* joystick = dragged_.Raw()) joystick->Release();
  dragged_.Reset();
  engine::Pointer::ReleaseAt(world, point, screenSize);
}

// Ends a press without its effect: unlike Release, it calls neither Click nor Pointer::ReleaseAt.
// With pointerDown_ false, the button-up event that may still follow is ignored.
void PlayerInput::LetGo() {
  pointerDown_ = false;
  pressedWorld_ = false;
  pressedButton_.Reset();
  if (engine::Joystick* joystick = dragged_.Raw()) joystick->Release();
  dragged_.Reset();
}

void PlayerInput::SteerJoystick(engine::World& world) {
  if (dragged_.Alive()) return;
  engine::Joystick* joystick = ShownJoystick(world);
  if (!joystick) return;
  engine::Vector2 direction = keys_.Direction();
  if (gamepad_) direction += gamepad_->Direction();
  // A zero direction is handed over too, which is how the joystick learns that the keys were let
  // go.
  joystick->SetInput(direction);
}

}  // namespace salon_app
