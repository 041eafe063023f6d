#pragma once
// The first game controller plugged in, opened when it appears and let go when it is pulled out: its
// left stick and direction pad walk, and it rumbles when the game asks to vibrate. Needs SDL's game
// controller subsystem, which it starts and stops itself.
#include <SDL2/SDL.h>

#include "engine/core/vector.h"
#include "engine/platform/vibration.h"

namespace salon_app {

class Gamepad {
 public:
  // The stick's travel that reads as rest, as a fraction of its full throw.
  static constexpr float kDeadZone = 0.2f;

  Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;
  ~Gamepad();

  // Opens or lets go of controllers as they come and go.
  void HandleEvent(const SDL_Event& event);
  [[nodiscard]] bool Connected() const { return controller_ != nullptr; }
  // The left stick (up is +y) plus the direction pad, inside the unit circle; zero with no controller.
  [[nodiscard]] engine::Vector2 Direction() const;
  // False when there is no controller or it cannot rumble.
  bool Rumble(int milliseconds);

 private:
  void OpenFirst();

  bool started_ = false;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID id_ = -1;
};

// A stick's two raw axes (SDL's -32768..32767, down as +y) as a direction with up as +y, with a round
// dead zone and the travel beyond it rescaled to reach 1 at full throw.
[[nodiscard]] engine::Vector2 StickDirection(int rawX, int rawY, float deadZone = Gamepad::kDeadZone);

// The game's vibration on the desktop: the connected controller's rumble, or nothing without one.
class GamepadVibration : public engine::Vibration {
 public:
  explicit GamepadVibration(Gamepad& gamepad) : gamepad_(gamepad) {}
  void Vibrate(int milliseconds) override;

 private:
  Gamepad& gamepad_;
};

}  // namespace salon_app
