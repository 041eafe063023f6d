#include "salon/player/player_move_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"

namespace {
constexpr const char* kSpeedUpgradeKey = "speedUpgrade";
// Well above what the character upgrades sell (0.25 a level), and slow enough that a frame's step
// never carries the character through a wall.
constexpr float kMaxSpeedBonus = 10.f;

// A bonus the upgrades could never have written (not a number, infinite, negative, huge) would
// freeze the character or send it through the walls.
float SpeedBonusInRange(float stored) {
  if (!std::isfinite(stored)) return 0.f;
  return std::clamp(stored, 0.f, kMaxSpeedBonus);
}
}  // namespace

PlayerMoveController::PlayerMoveController(engine::Handle<engine::CharacterController> characterController,
                                           const PlayerSO* playerSo, engine::World& world)
    : _characterController(std::move(characterController)), _playerSO(playerSo), world_(&world) {
  engine::Preferences& prefs = world_->GetPreferences();
  if (prefs.Has(kSpeedUpgradeKey)) {
    upgrade_speed = SpeedBonusInRange(prefs.ReadFloat(kSpeedUpgradeKey));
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

void PlayerMoveController::SpeedUpgraded() {
  upgrade_speed = SpeedBonusInRange(world_->GetPreferences().ReadFloat(kSpeedUpgradeKey));
}
