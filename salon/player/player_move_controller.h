#pragma once
// Moves the character's controller at the walking speed: the base speed plus the bought bonus.
#include "engine/core/handle.h"
#include "engine/physics/character_controller.h"
#include "salon/player/i_mover.h"
#include "salon/player/player_so.h"

namespace engine {
class World;
}

class PlayerMoveController : public IMover {
 public:
  // Reads "speedUpgrade", creating it as 0 when it is missing. The world gives the frame time and
  // the preferences store.
  PlayerMoveController(engine::Handle<engine::CharacterController> characterController, const PlayerSO* playerSo,
                       engine::World& world);

  void FixedTick(engine::Vector3 moveDirection) override;
  void SpeedUpgraded() override;

  engine::Handle<engine::CharacterController> _characterController;
  const PlayerSO* _playerSO;
  float upgrade_speed = 0.f;

 private:
  engine::World* world_;
};
