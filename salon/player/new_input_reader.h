/*
 * Combines the stick's two axes with the camera's forward and right into one direction; a non-zero
 * result also gets a downward pull scaled by frame time.
 */
#pragma once
// Reads the on-screen joystick relative to a camera's axes.
#include "engine/core/handle.h"
#include "engine/input/joystick.h"
#include "engine/render/camera.h"
#include "salon/player/i_input_reader.h"

class NewInputReader : public IInputReader {
 public:
  NewInputReader(engine::Handle<engine::Joystick> joystick, engine::Handle<engine::Camera> camera);

  [[nodiscard]] engine::Vector3 MoveDirection() const override;

  engine::Handle<engine::Joystick> joystick;
  const float gravity;
  const engine::Handle<engine::Camera> _camera;
};
