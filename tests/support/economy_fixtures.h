#pragma once
// Stand-ins for the economy's tests: the salon's hub and camera rig, a player who walks (stick, main
// camera, PlayerMovement with its money effect, the carried stack), and a preferences store that
// outlives a world, so a test can start the game again on what the last run saved.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/vector.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preferences.h"
#include "game_assets/void_event.h"
#include "tests/support/test_world.h"

class CameraController;
class MoneyManager;
class PlayerMovement;
class PlayerStackController;
class UIManager;

namespace engine {
class Joystick;
class ParticleEffect;
}  // namespace engine

namespace salon_test {

struct EconomyStage {
  UIManager* ui = nullptr;
  CameraController* rig = nullptr;
  engine::Joystick* stick = nullptr;
  PlayerMovement* player = nullptr;
  PlayerStackController* stack = nullptr;
  engine::ParticleEffect* moneyVfx = nullptr;
};

// Objects named by the effect templates the stage gives UIManager.
inline constexpr const char* kSmokeName = "Smoke";
inline constexpr const char* kWorkerVfxName = "WorkerSparkles";

// The hub (its six animal templates at the given progressions, "score" written as `balance` first
// unless the store already holds one), the camera rig, a main camera looking along +z (so the stick's
// up walks toward +z and its right toward +x), the stick, and the player at `playerAt` walking
// 5 units a second. The player hands itself to the rig at its start, in the next frame.
EconomyStage CreateEconomyStage(engine::World& world, const engine::Vector3& playerAt, int balance = 0,
                                int scoreMultiplier = 1);

// A money area on an object named "MoneyArea" under one named `owner` (its saved count is kept under
// that name): a 2.6 x 2 x 2.6 trigger volume standing at `at`, the drop cell on `at`, spacing 1 on
// every axis, the salon's pile template, a label and the event asset `taken` (may be null).
MoneyManager& CreateMoneyArea(engine::World& world, const std::string& owner, const engine::Vector3& at,
                              EventScripts::GameAssets::GameEvents::VoidEvent* taken = nullptr);

// A store kept by the test; every world made by Start() reads and writes it, as runs of the program
// share one file.
class RestartableSalon {
 public:
  using Build = std::function<void(TestWorld&)>;

  explicit RestartableSalon(Build build) : build_(std::move(build)) {}

  // Ends the running world, if any, and starts a new one on the same store, built by the builder.
  TestWorld& Start();
  TestWorld& World() { return *world_; }
  engine::MemoryPreferences& Store() { return *store_; }

 private:
  Build build_;
  std::shared_ptr<engine::MemoryPreferences> store_ = std::make_shared<engine::MemoryPreferences>();
  std::optional<TestWorld> world_;
};

}  // namespace salon_test
