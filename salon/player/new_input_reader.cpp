#include "salon/player/new_input_reader.h"

#include <utility>

#include "engine/core/world.h"
#include "salon/player/zero_vector.h"

namespace {
constexpr float kGravity = 35.f;
}

NewInputReader::NewInputReader(engine::Handle<engine::Joystick> joystick, engine::Handle<engine::Camera> camera)
    : joystick(std::move(joystick)), gravity(kGravity), _camera(std::move(camera)) {}

engine::Vector3 NewInputReader::MoveDirection() const {
  // Without a stick or a camera there is no way to want to go anywhere.
  if (!joystick || !_camera) return engine::Vector3(0.f);
  const engine::Transform& view = _camera->GetTransform();
  // Neither flattened nor normalised: a pitched camera slows forward walking, not sideways.
  engine::Vector3 direction = view.Forward() * joystick->Vertical() + view.Right() * joystick->Horizontal();
  if (IsZeroVector(direction)) return direction;
  direction.y -= gravity * _camera->GetWorld().GetClock().DeltaTime();
  return direction;
}
