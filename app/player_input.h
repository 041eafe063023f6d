#pragma once
// The player's hands: keys (WASD and the arrows), a game controller, and a mouse or touch drag, turned
// into what the game reads. Keys and the controller steer the world's joystick each frame; a press
// on the screen goes to the button under it, or else starts a drag of the joystick from where it
// began and a tap on whatever the camera's ray picks there (a tap is a press and a release on the
// same collider).
#include <SDL2/SDL.h>

#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/input/joystick.h"
#include "engine/ui/button.h"

namespace engine {
class ScreenLayout;
class World;
}  // namespace engine

namespace salon_app {

class Gamepad;

// Held direction keys as a direction with up as +y, diagonals brought onto the unit circle and
// opposite keys cancelling.
struct HeldKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;

  [[nodiscard]] engine::Vector2 Direction() const;
};

class PlayerInput {
 public:
  // The controller may be null (no controller subsystem).
  explicit PlayerInput(const Gamepad* gamepad = nullptr) : gamepad_(gamepad) {}

  // Takes one event. `layout` is the screen as last drawn; `screenSize` the framebuffer's size and
  // `pixelsPerPoint` its pixels per window coordinate (above 1 on high-density screens).
  void HandleEvent(const SDL_Event& event, engine::World& world, const engine::ScreenLayout& layout,
                   engine::Vector2 screenSize, float pixelsPerPoint = 1.f);
  // Before each frame: hands the joystick the keys' and the controller's direction, unless a drag
  // is steering it.
  void SteerJoystick(engine::World& world);

  [[nodiscard]] const HeldKeys& Keys() const { return keys_; }
  [[nodiscard]] bool Dragging() const { return dragged_.Alive(); }

 private:
  void Press(engine::Vector2 point, engine::World& world, const engine::ScreenLayout& layout,
             engine::Vector2 screenSize);
  void Release(engine::Vector2 point, engine::World& world, const engine::ScreenLayout& layout,
               engine::Vector2 screenSize);
  void LetGo();

  const Gamepad* gamepad_;
  HeldKeys keys_;
  bool pointerDown_ = false;
  // Where the current press went: a button, or the world (the joystick it drags and the tap).
  engine::Handle<engine::Button> pressedButton_;
  engine::Handle<engine::Joystick> dragged_;
  bool pressedWorld_ = false;
};

}  // namespace salon_app
