#include "salon/player/player_move_controller.h"

#include <utility>

#include "engine/core/world.h"

namespace {
constexpr const char* kSpeedUpgradeKey = "speedUpgrade";
}

PlayerMoveController::PlayerMoveController(engine::Handle<engine::CharacterController> characterController,
                                           const PlayerSO* playerSo, engine::World& world)
    : _characterController(std::move(characterController)), _playerSO(playerSo), world_(&world) {
  engine::Preferences& prefs = world_->GetPreferences();
  if (prefs.Has(kSpeedUpgradeKey)) {
    upgrade_speed = prefs.ReadFloat(kSpeedUpgradeKey);
  } else {
    prefs.WriteFloat(kSpeedUpgradeKey, 0.f);
  }
}

void PlayerMoveController::FixedTick(engine::Vector3 moveDirection) {
  if (!_characterController) return;
  const float baseSpeed = _playerSO ? _playerSO->speed : 0.f;
  const float k = (baseSpeed + upgrade_speed) * world_->GetClock().DeltaTime();
  // The direction's y is dropped: this walk never lifts or lowers the character.
  _characterController->Move(engine::Vector3(moveDirection.x * k, 0.f, moveDirection.z * k));
}

void PlayerMoveController::SpeedUpgraded() { upgrade_speed = world_->GetPreferences().ReadFloat(kSpeedUpgradeKey); }
