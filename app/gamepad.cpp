/*
 * Keeps at most one controller open and turns its stick and direction pad into a single direction.
 * Device events open and close it, and with controller_ null the direction is zero and a rumble is
 * refused. GamepadVibration holds the Gamepad by reference, so the Gamepad has to outlive it.
 */
#include "app/gamepad.h"

#include <algorithm>
#include <cmath>

namespace salon_app {

engine::Vector2 StickDirection(int rawX, int rawY, float deadZone) {
  // SDL's lowest value, -32768, divided by 32767 falls just below -1, hence the clamp.
  const engine::Vector2 raw(std::clamp(static_cast<float>(rawX) / 32767.f, -1.f, 1.f),
                            -std::clamp(static_cast<float>(rawY) / 32767.f, -1.f, 1.f));
  const float length = glm::length(raw);
  if (length <= deadZone || length == 0.f) return engine::Vector2(0.f);
  // With a dead zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, so travel grows from 0
  // at the zone's edge instead of jumping to 0.2. The cap is for diagonals, whose length can
  // exceed 1.
  const float travel = std::min(1.f, (length - deadZone) / (1.f - deadZone));
  return raw / length * travel;
}

Gamepad::Gamepad() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (started_) OpenFirst();
}

Gamepad::~Gamepad() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::OpenFirst() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    // A removal event names its device by instance id, not by the index used to open it, so the id
    // is kept for HandleEvent to compare.
    if (controller_) id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  }
}

void Gamepad::HandleEvent(const SDL_Event& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
    OpenFirst();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ && event.cdevice.which == id_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    id_ = -1;
    // Another controller may still be plugged in.
    OpenFirst();
  }
}

engine::Vector2 Gamepad::Direction() const {
  if (!controller_) return engine::Vector2(0.f);
  engine::Vector2 direction =
      StickDirection(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                     SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
  const auto held = [&](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller_, button) ? 1.f : 0.f;
  };
  direction.x += held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  direction.y += held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  const float length = glm::length(direction);
  // Stick and pad both fully right add up to x = 2, brought back to 1; shorter sums keep their
  // length.
  return length > 1.f ? direction / length : direction;
}

bool Gamepad::Rumble(int milliseconds) {
  if (!controller_ || milliseconds <= 0) return false;
  return SDL_GameControllerRumble(controller_, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0;
}

void GamepadVibration::Vibrate(int milliseconds) {
  gamepad_.Rumble(milliseconds);
}

}  // namespace salon_app
