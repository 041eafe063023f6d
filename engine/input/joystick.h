#pragma once
// The on-screen stick the player walks with. Whatever drives it (keys, a gamepad, a pointer dragged on
// the screen, a test) hands it a direction; the stick keeps it inside the unit circle and reads it
// back as two axes in [-1, 1], up on the screen being +vertical.
#include "engine/core/vector.h"
#include "engine/ui/widget.h"

namespace engine {

class Joystick : public Widget {
 public:
  // Directions shorter than this read as the stick at rest.
  float deadZone = 0.f;
  // Screen pixels from the press to a full deflection of a dragged stick.
  float handleRange = 100.f;

  // A direction beyond the unit circle is brought back onto it.
  void SetInput(Vector2 direction);
  [[nodiscard]] float Horizontal() const { return input_.x; }
  [[nodiscard]] float Vertical() const { return input_.y; }
  [[nodiscard]] Vector2 Direction() const { return input_; }

  // A pointer drag: pressed at a screen point, dragged to others, released to let the stick rest.
  void Press(Vector2 screenPixels);
  void DragTo(Vector2 screenPixels);
  void Release();
  [[nodiscard]] bool Pressed() const { return pressed_; }
  // Where the current (or last) press began, in screen pixels: the stick's base is drawn there.
  [[nodiscard]] Vector2 PressOrigin() const { return pressOrigin_; }

 protected:
  void WhenDisabled() override;

 private:
  Vector2 input_{0.f};
  Vector2 pressOrigin_{0.f};
  bool pressed_ = false;
};

}  // namespace engine
