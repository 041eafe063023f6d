#pragma once
// The player character's walk: reads the stick relative to the main camera, moves and turns the
// character, drives its walk animation, and holds the hand tools and effects other stations show.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"
#include "salon/player/i_input_reader.h"
#include "salon/player/i_mover.h"
#include "salon/player/player_so.h"

class PlayerMovement : public engine::Component {
 public:
  engine::Handle<engine::Joystick> _joystick;
  engine::Handle<engine::CharacterController> _characterController;
  engine::Handle<engine::Animator> anim;
  // Hand tools: clippers, dryer and nail tool.
  engine::Handle<engine::SceneObject> hairCutAleti;
  engine::Handle<engine::SceneObject> dryAleti;
  engine::Handle<engine::SceneObject> nailCutAleti;
  // Played when a character upgrade is bought.
  engine::Handle<engine::ParticleEffect> particleLevelUp;
  const PlayerSO* playerSO = nullptr;
  // Turning rate: each frame closes delta time x this share of the turn that is left.
  float _rotationFactorPerFrame = 1.f;
  // The smoothed facing direction.
  engine::Vector3 _rotationVector{0.f};
  // Played while a buy pad takes money.
  engine::Handle<engine::ParticleEffect> moneyVfx;
  std::unique_ptr<IInputReader> _input;
  std::unique_ptr<IMover> _mover;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void EachFrame() override;

 public:
  // The character upgrades call this right after writing a new speed bonus.
  void SpeedUpdated();
  void ShootingRotationHandler(engine::Vector3 target);

 private:
  void HandleRotation(const engine::Vector3& movement);
};
