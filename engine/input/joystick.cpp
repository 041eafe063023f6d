/*
 * Turns pointer drags or given directions into a stick deflection; presses, drags and releases all
 * end in SetInput, which alone writes input_.
 */
#include "engine/input/joystick.h"

#include <cmath>

namespace engine {

void Joystick::SetInput(Vector2 direction) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) direction = Vector2(0.f);
  const float length = glm::length(direction);
  // With a deadZone of 0.1, a length of 0.05 reads as rest, while (3, 4) is divided by 5 into
  // (0.6, 0.8).
  if (length <= deadZone || length == 0.f) {
    input_ = Vector2(0.f);
  } else if (length > 1.f) {
    input_ = direction / length;
  } else {
    input_ = direction;
  }
}

void Joystick::Press(Vector2 screenPixels) {
  pressed_ = true;
  pressOrigin_ = screenPixels;
  SetInput(Vector2(0.f));
}

void Joystick::DragTo(Vector2 screenPixels) {
  // A drag counts only after a press, and the range divides below, so it must be positive.
  if (!pressed_ || handleRange <= 0.f) return;
  const Vector2 moved = screenPixels - pressOrigin_;
  // Screen y grows downward; the stick's vertical axis points up.
  SetInput(Vector2(moved.x, -moved.y) / handleRange);
}

void Joystick::Release() {
  pressed_ = false;
  SetInput(Vector2(0.f));
}

void Joystick::WhenDisabled() {
  Release();
}

}  // namespace engine
