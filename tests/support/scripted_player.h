#pragma once
// A player who knows the salon and plays it as a person would, through the player's input seam only:
// the on-screen stick to walk, a click on a panel's buttons, a tap on a desk's speed knob. It takes the
// animals from the floor through every desk that is bought to the clean desk, sells at the cashier,
// collects the money, and spends it on the next pad of the chain, the workers and the upgrades.
// Every frame it plays is shown to the watch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "tests/support/salon_watch.h"
#include "tests/support/test_world.h"

class BuyPlace;
class MachineController;

namespace engine {
class Joystick;
class NavMesh;
}  // namespace engine

namespace salon_test {

class ScriptedPlayer {
 public:
  struct Tally {
    int personSales = 0;
    int carSales = 0;
    int padsBought = 0;
    int upgradesBought = 0;
  };

  ScriptedPlayer(TestWorld& world, SalonWatch& watch);
  ~ScriptedPlayer();

  // The game started again in `world`: find the player and the stick anew.
  void Play(TestWorld& world);

  // Rounds of serving and spending until `done` holds (checked between rounds) or `seconds` of game
  // time have passed; true when done.
  bool PlayUntil(const std::function<bool()>& done, double seconds);

  // Takes what waits on the area's floor to the desk's input pile and leaves it there, unworked, as a
  // player who quits in the middle of a round.
  void LeaveAnimalsAt(const char* area, const char* machine);

  // Walks to the front aisle and stands there, empty-handed, until the desks have nothing left to do.
  void StandAside(double seconds);

  // Walks by the shortest way round what stands in the salon now (the desks bought since the scene
  // loaded among it, which the scene's own navigation mesh does not know); false when stuck.
  bool WalkTo(const engine::Vector3& to);

  // Runs frames, each shown to the watch, until the condition holds; false after `seconds`.
  bool RunUntil(const std::function<bool()>& condition, double seconds);

  // Every chain pad, worker pad and the lounge's pad has been bought.
  [[nodiscard]] bool EveryPadBought() const;
  // Every upgrade is at its last level.
  [[nodiscard]] bool EveryUpgradeBought() const;
  // At least one level of each kind of upgrade: the character's three, a desk's speed tap, a desk
  // panel's speed and places, a worker's training.
  [[nodiscard]] bool EachKindOfUpgradeBought() const;

  [[nodiscard]] const Tally& Done() const { return tally_; }

  // Called after every frame the player plays, beside the watch.
  std::function<void()> everyFrame;

 private:
  // One frame, shown to the watch and to everyFrame.
  void Step();
  bool Reach(const engine::Vector3& point, double seconds);
  void Push(engine::Vector2 stick);
  std::vector<engine::Vector3> Route(const engine::Vector3& to);

  void CollectMoney();
  bool BuyPads();
  bool BuyUpgrades();
  bool BuyCharacterUpgrade(int budget);
  bool BuyDeskUpgrade(int budget);
  bool ClickRow(engine::SceneObject& panel, const char* row, int budget);
  bool TapSpeedKnob(engine::SceneObject& tap, int budget);
  // What the next pad of the chain still asks, 0 when none is shown: kept back from upgrades.
  [[nodiscard]] int Reserve() const;

  void ServePersons();
  void ServeCars();
  // Takes animals off a floor pile; false when none came.
  bool PickUp(const char* area, const std::function<size_t()>& waiting);
  void GroomAt(const char* machine);
  void HandOver(const char* area);

  void Trace(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  [[nodiscard]] int Balance() const;
  [[nodiscard]] size_t Carried() const;
  [[nodiscard]] bool Shown(const char* name) const;

  TestWorld* world_;
  SalonWatch& watch_;
  engine::SceneObject* player_ = nullptr;
  engine::Joystick* stick_ = nullptr;
  std::unique_ptr<engine::NavMesh> mesh_;
  size_t meshSolids_ = 0;
  Tally tally_;
};

}  // namespace salon_test
