#pragma once
// The player as the salon builds it, walking under the on-screen stick, for tests that steer it.
#include "engine/core/vector.h"
#include "engine/core/world.h"

class PlayerMovement;
class PlayerSO;
class PlayerStackController;

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace salon_test {

// Tag "Player", a character controller, an animator with "isWalking" and "isCarrying",
// PlayerMovement at `speed` with its level-up and money effects (neither plays when enabled), and
// PlayerStackController with 30 back slots 0.4 apart upward under a back standing at `backAt`.
struct StickPlayer {
  PlayerMovement* movement = nullptr;
  PlayerStackController* stack = nullptr;
  engine::ParticleEffect* levelUp = nullptr;
  engine::ParticleEffect* moneyVfx = nullptr;
};
StickPlayer CreateStickPlayer(engine::World& world, const engine::Vector3& at, const PlayerSO& speed,
                              const engine::Vector3& backAt = engine::Vector3(0.f));

}  // namespace salon_test
