#pragma once
// Grooming desks as the content engineer builds them, reduced to the shapes the machines rely on,
// and a player who can work them, for the desk tests.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "salon/animal_type.h"
#include "tests/support/test_world.h"

class AddMaterialToMachine;
class GetMaterialFromMachine;
class MachineController;
class PlayerMovement;
class PlayerStackController;

namespace engine {
class Animator;
class Slider;
}  // namespace engine

namespace salon_test {

enum class DeskKind { Haircut, Washing, Drying, Nails, Ribbon };

// The progression each desk accepts.
int DeskLevel(DeskKind kind);
const char* DeskName(DeskKind kind);
void PrintTo(DeskKind kind, std::ostream* os);

// The player character with its carried stack (30 back slots), its walk with the three hand tools
// (inactive), an animator with "isCarrying" and "isWorking", and the camera rig that names it as
// the player. Moved by the test.
struct StationPlayer {
  engine::SceneObject* object = nullptr;
  PlayerStackController* stack = nullptr;
  PlayerMovement* movement = nullptr;
  engine::Animator* animator = nullptr;

  void MoveTo(const engine::Vector3& at) const;
};
StationPlayer CreateStationPlayer(engine::World& world, const engine::Vector3& at);

// A copy of the test animal template with that progression, loaded onto the top of the player's
// stack as a floor pick-up loads it.
engine::SceneObject& LoadOntoPlayer(engine::World& world, const StationPlayer& player, int progression,
                                    AnimalType type = AnimalType::Cat1);

// One desk of the kind, its machine object named `name` (the stem of its saved keys) at `origin`:
// - the work zone, a 1.6 x 2 x 1.6 trigger on the machine object, at the origin;
// - the table at origin + (0, 0, 1.5); the washing run's tub, middle and end at (0, 0, 2), (1, 0, 2),
//   (2, 0, 2);
// - the input zone, a 1.6 x 2 x 1.6 trigger at origin + (-3, 0, 0), its pile's cell 0 at (-3.5, 0, 3);
// - the output zone at origin + (3, 0, 0), the output pile's cell 0 at (3.5, 0, 3);
// - the ring, the desk's and the worker's animators, the particle effect, the bubble spray and the
//   worker pad (a buy pad saved as the machine's name + "Worker", hidden until the machine offers
//   it), as each kind needs them.
struct Desk {
  DeskKind kind = DeskKind::Haircut;
  engine::SceneObject* root = nullptr;
  MachineController* machine = nullptr;
  AddMaterialToMachine* input = nullptr;
  GetMaterialFromMachine* output = nullptr;
  engine::Slider* ring = nullptr;
  engine::Animator* deskAnimator = nullptr;
  engine::Animator* workerAnimator = nullptr;
  engine::SceneObject* pad = nullptr;
  std::shared_ptr<engine::Material> cageOut;
  std::vector<std::shared_ptr<engine::Material>> cleanSkins;
  engine::Vector3 origin{0.f};

  [[nodiscard]] engine::Vector3 WorkAt() const { return origin; }
  [[nodiscard]] engine::Vector3 InputAt() const { return origin + engine::Vector3(-3.f, 0.f, 0.f); }
  [[nodiscard]] engine::Vector3 OutputAt() const { return origin + engine::Vector3(3.f, 0.f, 0.f); }
  [[nodiscard]] engine::Vector3 TableAt() const { return origin + engine::Vector3(0.f, 0.f, 1.5f); }
  [[nodiscard]] int Progression(const engine::SceneObject& animal) const;
};
Desk CreateDesk(engine::World& world, DeskKind kind, const engine::Vector3& origin = engine::Vector3(0.f),
                const std::string& name = "");

// An animal of that progression put on the desk's input pile as a drop leaves it, landed at once.
engine::SceneObject& PutOnInputPile(engine::World& world, const Desk& desk, int progression,
                                    AnimalType type = AnimalType::Cat1);

// An animal of the desk's level put on its input pile, once the machine has taken it onto the
// table and it has landed there; fails the test when the machine takes nothing within 2 s.
engine::SceneObject& AnimalOnTable(TestWorld& world, const Desk& desk);

// The body holder of an animal.
engine::SceneObject& BodyOf(const engine::SceneObject& animal);

// A worker figure: tag "Worker", a solid capsule with a kinematic body, standing at `at`.
engine::SceneObject& CreateWorker(engine::World& world, const engine::Vector3& at);

}  // namespace salon_test
