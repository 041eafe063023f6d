#pragma once
// Stand-ins for the salon's small scene props (the bin, the delivery point, the main camera, a
// package), for the tests of salon/scene. Each builder makes only the shape the components rely on.
#include <functional>

#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

class ItemProducer;
class MaterialCollectPoint;
class StackSystem;
class TrashCanController;

namespace engine {
class Animator;
class Camera;
class Joystick;
}  // namespace engine

namespace salon_test {

// A package: a plain box, no animal.
engine::Template PackageTemplate();

// The bin at `at`: a 1.5 x 2 x 1.5 trigger volume on its root, the lid (child 0) with the animator
// and its bool "open", and the throw point 0.5 above the root.
struct TrashCan {
  TrashCanController* controller = nullptr;
  engine::Animator* lid = nullptr;
  engine::Transform* trashPos = nullptr;
};
TrashCan CreateTrashCan(engine::World& world, const engine::Vector3& at);

// The delivery point: one object at `at` with a 2 x 2 x 2 trigger volume, its pile grid (2 lines by
// 2 columns, cell 0 on the object's own position), ItemProducer and MaterialCollectPoint; the truck's
// unloading point stands 4 to the side. Packages come from PackageTemplate().
struct DeliveryPoint {
  engine::SceneObject* object = nullptr;
  ItemProducer* producer = nullptr;
  MaterialCollectPoint* collectPoint = nullptr;
  StackSystem* pile = nullptr;
};
DeliveryPoint CreateDeliveryPoint(engine::World& world, const engine::Vector3& at, float timeToStack = 0.1f,
                                  int maxPackageCount = 10);

// The main camera (tag "MainCamera") at `at`, turned by the Euler angles in degrees.
engine::Camera& CreateMainCamera(engine::World& world, const engine::Vector3& at, const engine::Vector3& degrees);

// Runs frames for `seconds` of game time counted from the next frame, the one in which a player
// placed in a zone before it is reported entering; after each, `eachFrame` gets the time since then.
void RunFromEntry(TestWorld& world, double seconds, const std::function<void(double sinceEntry)>& eachFrame);

// Pushes the stick toward `target`, as a player would, each frame until `who` stands within
// `within` of it on the ground, then lets go. False if that took more than `maxSeconds`.
bool SteerTo(TestWorld& world, engine::Joystick& stick, const engine::SceneObject& who, const engine::Vector3& target,
             float within = 0.3f, double maxSeconds = 15.0);

}  // namespace salon_test
