/*
 * Builds small salon props straight into a test world and moves a test through time. The bin and
 * the delivery point are put together inside a builder handed to CreateCopy, which places the
 * root; the builder also fills a struct of plain pointers, so a test can reach the parts without
 * searching. The two driving functions advance the world by frames: one reports the time since
 * entry, the other steers a joystick toward a target.
 */
#include "tests/support/scene_fixtures.h"

#include <string>

#include "engine/input/joystick.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "salon/scene/item_producer.h"
#include "salon/scene/material_collect_point.h"
#include "salon/scene/trash_can_controller.h"
#include "salon/stack/stack_system.h"
#include "tests/support/salon_fixtures.h"

namespace salon_test {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

engine::Template PackageTemplate() {
  return [](World& w) -> SceneObject& {
    SceneObject& package = w.CreateObject("Package");
    package.AddComponent<engine::MeshRenderer>();
    return package;
  };
}

TrashCan CreateTrashCan(World& world, const Vector3& at) {
  TrashCan can;
  // The builder writes into the local struct by reference, so it has to run before CreateCopy
  // returns. The pointers own nothing and are good only while the bin stands in the world.
  world.CreateCopy(
      [&can](World& w) -> SceneObject& {
        SceneObject& bin = w.CreateObject("TrashCan");
        AddTriggerVolume(bin, Vector3(1.5f, 2.f, 1.5f));
        auto& lid = w.CreateObject("Lid", &bin).AddComponent<engine::Animator>();
        lid.DeclareBool(TrashCanController::kLidOpenBool);
        SceneObject& point = w.CreateObject("TrashPos", &bin);
        point.GetTransform().SetLocalPosition(Vector3(0.f, 0.5f, 0.f));
        can.controller = &bin.AddComponent<TrashCanController>();
        can.controller->trashPos = engine::HandleTo(&point.GetTransform());
        can.lid = &lid;
        can.trashPos = &point.GetTransform();
        return bin;
      },
      at, engine::IdentityRotation());
  return can;
}

DeliveryPoint CreateDeliveryPoint(World& world, const Vector3& at, float timeToStack, int maxPackageCount) {
  DeliveryPoint point;
  world.CreateCopy(
      [&](World& w) -> SceneObject& {
        SceneObject& object = w.CreateObject("CollectPoint");
        AddTriggerVolume(object, Vector3(2.f));
        SceneObject& cell = w.CreateObject("DropPos", &object);
        auto& grid = object.AddComponent<StackSystem>();
        grid.materialDropPos = engine::HandleTo(&cell.GetTransform());
        // The spacing is passed by address, so it has to outlive the grid that reads it.
        grid.stackData = &PileSpacing(w);
        SceneObject& truckDoor = w.CreateObject("TruckDoor", &object);
        truckDoor.GetTransform().SetLocalPosition(Vector3(-4.f, 1.f, 0.f));
        auto& producer = object.AddComponent<ItemProducer>();
        producer.instantiatePos = engine::HandleTo(&truckDoor.GetTransform());
        producer.materialPrefab = PackageTemplate();
        producer.maxPackageCount = maxPackageCount;
        auto& collect = object.AddComponent<MaterialCollectPoint>();
        collect.timeToStack = timeToStack;
        point = {&object, &producer, &collect, &grid};
        return object;
      },
      at, engine::IdentityRotation());
  return point;
}

engine::Camera& CreateMainCamera(World& world, const Vector3& at, const Vector3& degrees) {
  SceneObject& object = world.CreateObject("Main Camera");
  object.SetTag(std::string(engine::Camera::kMainCameraTag));
  object.GetTransform().SetPosition(at);
  object.GetTransform().SetEulerAngles(degrees);
  return object.AddComponent<engine::Camera>();
}

// The first call gets 0, right after the entry frame, and the last gets the first time at or past
// the limit. With frames of 0.02 s and a limit of 0.05 the calls get 0, 0.02, 0.04 and 0.06.
void RunFromEntry(TestWorld& world, double seconds, const std::function<void(double sinceEntry)>& eachFrame) {
  world.RunFrames(1);
  const double entry = world.Time();
  for (;;) {
    const double since = world.Time() - entry;
    eachFrame(since);
    if (since >= seconds) return;
    world.RunFrames(1);
  }
}

bool SteerTo(TestWorld& world, engine::Joystick& stick, const SceneObject& who, const Vector3& target, float within,
             double maxSeconds) {
  const auto offset = [&] {
    const Vector3 d = target - who.GetTransform().Position();
    return engine::Vector2(d.x, d.z);
  };
  // Only x and z count, so a difference in height never keeps it from arriving. The division gives
  // a push of length 1, and the check before it keeps a zero distance out.
  const bool arrived = world.RunUntil(
      [&] {
        const engine::Vector2 d = offset();
        const float distance = glm::length(d);
        if (distance <= within) return true;
        stick.SetInput(d / distance);
        return false;
      },
      maxSeconds);
  // Let go on a timeout as well, or the last push would stay on the stick for the rest of the
  // test.
  stick.SetInput({0.f, 0.f});
  return arrived;
}

}  // namespace salon_test
