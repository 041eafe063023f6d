#pragma once
// Stand-ins for what the content engineer authors around the upgrades: a player who walks under
// the on-screen stick, the character's upgrade zone with its panel, and a desk's speed tap and
// upgrade panel, for the upgrade tests.
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "engine/core/world.h"
#include "tests/support/station_fixtures.h"

class MachineUpgradeUIOpener;
class MachinesUpgrader;
class PlayerMovement;
class PlayerStackController;
class UpgradeCharacterSystem;

namespace engine {
class Button;
class Image;
class Joystick;
class ParticleEffect;
class TextLabel;
}  // namespace engine

namespace salon_test {

// The player as the salon has it: tag "Player", a character controller, PlayerMovement (base speed
// `speed`, a level-up effect) and PlayerStackController (base capacity 20, 30 back slots), with the
// main camera looking along +z (the stick's up walks +z, its right +x), the stick and the camera
// rig that the player hands its transform to at its start.
struct WalkingPlayer {
  PlayerMovement* movement = nullptr;
  PlayerStackController* stack = nullptr;
  engine::Joystick* stick = nullptr;
  engine::ParticleEffect* levelUp = nullptr;
};
WalkingPlayer CreateWalkingPlayer(engine::World& world, const engine::Vector3& at, float speed = 5.f);

struct CharacterUpgradePrices {
  std::vector<int> speed{10, 20, 30};
  std::vector<int> capacity{15, 25, 35};
  std::vector<int> income{40, 50, 60};
};

// The zone: a 2 x 2 x 2 trigger volume standing at `at` with its ring, and its panel (inactive)
// holding the three buttons, each price label two levels below its button.
struct CharacterUpgradeZone {
  UpgradeCharacterSystem* zone = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Image* ring = nullptr;
  engine::Button* speedButton = nullptr;
  engine::Button* capacityButton = nullptr;
  engine::Button* incomeButton = nullptr;
  engine::TextLabel* speedPrice = nullptr;
  engine::TextLabel* capacityPrice = nullptr;
  engine::TextLabel* incomePrice = nullptr;
};
CharacterUpgradeZone CreateCharacterUpgradeZone(engine::World& world, const engine::Vector3& at,
                                                const CharacterUpgradePrices& prices = {});

// A desk's speed tap, two levels below the desk's machine object ("Upgrades", then "SpeedTap"): a
// 1 x 1 x 1 box collider standing at `at` that the pointer picks, a price label below it and a
// particle effect.
struct DeskSpeedTap {
  MachinesUpgrader* upgrader = nullptr;
  engine::TextLabel* price = nullptr;
  engine::ParticleEffect* vfx = nullptr;
};
DeskSpeedTap CreateDeskSpeedTap(engine::World& world, const Desk& desk, std::vector<int> prices,
                                const engine::Vector3& at);

// A desk's upgrade panel: a 2 x 2 x 2 trigger zone at `at` under the desk's machine object, wired to
// the desk's input zone, and its panel (inactive) with a speed and a capacity button, each the
// parent of its level and price labels. `suffix` is the panel's machine_upgrade_name.
struct DeskPanel {
  MachineUpgradeUIOpener* opener = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Button* speedButton = nullptr;
  engine::Button* capacityButton = nullptr;
  engine::TextLabel* speedLevel = nullptr;
  engine::TextLabel* speedPrice = nullptr;
  engine::TextLabel* capacityLevel = nullptr;
  engine::TextLabel* capacityPrice = nullptr;
};
DeskPanel CreateDeskPanel(engine::World& world, const Desk& desk, std::string suffix, const engine::Vector3& at);

}  // namespace salon_test
