#pragma once
// Small stand-ins for what the content engineer authors (templates, piles, the player, floors), with
// the shapes the salon's components rely on, for gameplay tests. Add builders here; don't change the
// ones other tests use.
#include <string>
#include <vector>

#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/core/world.h"
#include "salon/animal_type.h"

class CleanLineController;
class CustomerSpawnerController;
class PlayerStackController;
class StackSO;
class StackSystem;
class UIManager;

namespace engine {
class Image;
}  // namespace engine

namespace salon_test {

// An animal template of the shared shape: AnimalController on the root, the body holder as child 0
// with the cage, hair group (three pieces), wash overlay and nail decoration as its children 0 to 3,
// the named effect children, the bow tie at its bone path, a skin renderer, and an animator with
// "isIdle", "isCutting" and "isWashing".
engine::Template AnimalTemplate(int progression = 0, AnimalType type = AnimalType::Cat1);

// The salon's hub with six animal templates in each list (person animals start at `dirtyProgression`,
// car animals at `cleanProgression`) and four distinct highlight colours.
UIManager& CreateUIManager(engine::World& world, int dirtyProgression = 0, int cleanProgression = 4);

// Customer templates: tag "CustomerDirty", a capsule collider with a kinematic body (so trigger
// volumes see it), a navigation agent, CustomerController with its animal point, and an appearance
// holder (child 0) of `looks` inactive variants; an animator with "isWalking" and "isCarrying".
// A person carries AIStateManager, a car CarCustomerAnimation.
engine::Template PersonCustomerTemplate(int looks = 7);
engine::Template CarCustomerTemplate(int looks = 4);

// The player character: tag "Player", a character controller, PlayerStackController with `slots`
// back slots 0.4 apart upward, and its animator. Its capacity is set at its start (next frame).
PlayerStackController& CreatePlayer(engine::World& world, const engine::Vector3& at, int slots = 30);

// Someone who is not the player walking through a zone: tagged `tag`, with a solid capsule and a
// kinematic body so that trigger volumes see it, and nothing else.
engine::SceneObject& CreatePasserby(engine::World& world, const engine::Vector3& at, std::string tag);

// The cell spacing of the test piles: 0.5 between columns and lines, 0.3 between layers.
const StackSO& PileSpacing(engine::World& world);

// A pile grid (2 lines by 2 columns) on an object named `name` under `parent`, with its drop cell
// marker as a child standing on `cellZero` (world position).
StackSystem& CreatePile(engine::World& world, std::string name, engine::SceneObject* parent,
                        const engine::Vector3& cellZero);

// A walkable floor box (NavFloor) whose top face is at height 0, centred at `center` on the ground.
engine::SceneObject& CreateFloor(engine::World& world, const engine::Vector3& center, const engine::Vector3& size);

// Adds a trigger box of `size` standing on the object's origin (its bottom face at the origin).
void AddTriggerVolume(engine::SceneObject& object, const engine::Vector3& size);

// One area of the salon's road, laid out along the ground (x right, z forward):
// - the dirty desk at the origin (DirtyLineController, or CarDirtyLineController for a car area) with
//   a 1.6 x 2 x 1.6 trigger volume around dirty slot 0; below it the spawner (customers appear at
//   (0, 0, -10)), the floor pile (cell 0 at (2, 0, 0)) and the floor pick-up zone (a 2 x 2 x 2 volume
//   at (4, 0, 0), GetItemOnFloorFirstArea or GetItemOnFloor);
// - dirty slots at (0, 0, -1.5 i), front first;
// - the clean desk at (8, 0, 0) (CleanLineController, 2 x 2 x 2 volume), its pile's cell 0 at
//   (8, 0, 2), clean slots at (6, 0, -2 - 1.5 i);
// - a highlight image on each zone.
// The clean desk's window is left at its defaults (it accepts nothing) and the key "HairCut1" is
// not written: tests set what they exercise.
struct CustomerArea {
  engine::SceneObject* desk = nullptr;
  CustomerSpawnerController* spawner = nullptr;
  StackSystem* floorPile = nullptr;
  engine::SceneObject* pickUp = nullptr;
  CleanLineController* cleanLine = nullptr;
  StackSystem* cleanPile = nullptr;
  std::vector<engine::Transform*> dirtySlots;
  std::vector<engine::Transform*> cleanSlots;
  engine::Image* deskHighlight = nullptr;
  engine::Image* pickUpHighlight = nullptr;
  engine::Image* cleanHighlight = nullptr;
};

struct AreaLayout {
  bool car = false;
  int dirtySlots = 3;
  int cleanSlots = 4;
  // Added to every position above, so that two areas can stand side by side.
  engine::Vector3 offset{0.f};
};

CustomerArea CreateCustomerArea(engine::World& world, const AreaLayout& layout = {});

}  // namespace salon_test
