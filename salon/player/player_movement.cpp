/*
 * Turns one input direction per frame into the character's facing, animation and movement.
 * AtCreation builds the reader and the mover, which the other methods use without a null test, so
 * it has to run first. EachFrame takes the direction from _input, sets the walk animation, turns
 * through HandleRotation and then ticks _mover. ShootingRotationHandler turns the same transform
 * towards a point, but leaves the smoothed _rotationVector of the walk as it was.
 */
#include "salon/player/player_movement.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "salon/level/camera_controller.h"
#include "salon/player/new_input_reader.h"
#include "salon/player/player_move_controller.h"
#include "salon/player/zero_vector.h"
#include "salon/tag_manager.h"

namespace {
// Multiplied by the frame time to give the share of the turn to make: any frame of 1/105 s or
// longer gives a share of at least 1.
constexpr float kShootingTurnRate = 105.f;
}

void PlayerMovement::AtCreation() {
  engine::World& world = GetWorld();
  _joystick = engine::HandleTo(world.FindFirst<engine::Joystick>());
  _characterController = engine::HandleTo(Object().Find<engine::CharacterController>());
  // The reader and the mover are handed the handles found above, so those lookups come first.
  _input = std::make_unique<NewInputReader>(_joystick, engine::HandleTo(engine::Camera::Main(world)));
  _mover = std::make_unique<PlayerMoveController>(_characterController, playerSO, world);
  anim = engine::HandleTo(Object().FindInDescendants<engine::Animator>());
}

void PlayerMovement::AtStart() {
  if (CameraController::instance) CameraController::instance->player = engine::HandleTo(&GetTransform());
}

void PlayerMovement::EachFrame() {
  const bool walking = !IsZeroVector(_input->MoveDirection());
  if (anim) anim->SetBool(TagManager::WALKING_BOOL_ANIM, walking);
  if (walking) HandleRotation(_input->MoveDirection());
  // The mover is ticked while standing too, with the near-zero direction; only the turn is
  // skipped.
  _mover->FixedTick(_input->MoveDirection());
}

void PlayerMovement::SpeedUpdated() { _mover->SpeedUpgraded(); }

void PlayerMovement::ShootingRotationHandler(engine::Vector3 target) {
  const engine::Vector3 toTarget = target - GetTransform().Position();
  const engine::Vector3 flat(toTarget.x, 0.f, toTarget.z);
  // A target straight above or below gives no way to face; turning to the world's forward axis
  // instead would be a jerk for nothing.
  if (IsZeroVector(flat)) return;
  GetTransform().SetRotation(engine::InterpolateSpherical(GetTransform().Rotation(), engine::RotationLookingAlong(flat),
                                                          GetWorld().GetClock().DeltaTime() * kShootingTurnRate));
}

void PlayerMovement::HandleRotation(const engine::Vector3& movement) {
  // The smoothed direction is kept between frames and not reset when the stick is released, so the
  // next walk turns on from the last walking direction.
  _rotationVector = engine::InterpolateSpherical(_rotationVector, engine::Vector3(movement.x, 0.f, movement.z),
                                                 GetWorld().GetClock().DeltaTime() * _rotationFactorPerFrame);
  // A stick pushed along a camera looking straight down has no horizontal part: keep the facing.
  if (IsZeroVector(_rotationVector)) return;
  GetTransform().SetRotation(engine::RotationLookingAlong(_rotationVector, engine::kUp));
}
