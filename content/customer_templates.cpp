/*
 * Provides the templates that build a customer, on foot or in a car. Both go through CustomerRoot,
 * which makes the tagged root, the hidden looks, one animator, the collider, the navigation agent
 * and the CustomerController; each template then adds the one component that is its own. The looks
 * are all built up front and follow the same animator, so showing a different one is a matter of
 * activating its object.
 */
#include "content/customer_templates.h"

#include <string>

#include "content/figures.h"
#include "content/shapes.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/render/animator.h"
#include "engine/render/pose_rig.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/car_customer_animation.h"
#include "salon/customers/customer_controller.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

// Customers on foot: one figure per look, each with its own colours.
void BuildPersonLook(engine::World& world, engine::SceneObject& holder, int index, const FigureLook& outfit,
                     engine::Animator& animator) {
  // The index is both the name suffix and the child position under the holder, since looks are
  // added in order. Each starts inactive, so a new customer shows no look until one is switched
  // on.
  auto& look = Place(world, "Look" + std::to_string(index), &holder);
  BuildPersonFigure(world, look, "Figure", outfit, &animator, CarryHold::InFront);
  look.SetActiveSelf(false);
}

// A car drives with its wheels turning and its body rocking gently on the springs.
void BuildCarLook(engine::World& world, engine::SceneObject& holder, int index, engine::Color paint,
                  engine::Animator& animator) {
  auto& look = Place(world, "Car" + std::to_string(index), &holder);
  auto& rig = look.AddComponent<engine::PoseRig>();
  rig.animator = engine::HandleTo(&animator);
  // Chassis, cabin, roof and headlights hang from this one object, so a single joint rocks them
  // together. The axles hang from the look instead, which keeps the wheels level while the body
  // moves.
  auto& body = Place(world, "CarBody", &look);
  Shape(world, "Chassis", &body, MeshKind::Box, {0.f, 0.5f, 0.f}, {1.5f, 0.5f, 2.8f}, paint);
  Shape(world, "Cabin", &body, MeshKind::Box, {0.f, 1.0f, -0.2f}, {1.3f, 0.5f, 1.5f}, Rgb(190, 220, 240));
  Shape(world, "Roof", &body, MeshKind::Box, {0.f, 1.27f, -0.2f}, {1.32f, 0.06f, 1.4f}, paint);
  for (float x : {-0.5f, 0.5f}) {
    // The chassis is 2.8 long, so its front face is at z = 1.4; a lamp 0.04 deep centred at 1.41
    // stands out 0.03 in front of it. The car therefore faces +z.
    Shape(world, "Headlight", &body, MeshKind::Box, {x, 0.55f, 1.41f}, {0.3f, 0.14f, 0.04f}, Rgb(255, 250, 210));
  }
  engine::PoseRig::Pose drive;
  drive.parameter = std::string(TagManager::WALKING_BOOL_ANIM);
  drive.cyclesPerSecond = 1.6f;
  engine::PoseRig::JointMove rock;
  rock.joint = rig.AddJoint(body.GetTransform());
  rock.swingAngles = {1.2f, 0.f, 0.8f};
  rock.beats = 2.f;
  drive.moves.push_back(rock);
  for (float x : {-0.72f, 0.72f}) {
    for (float z : {-0.95f, 0.95f}) {
      // The axle is the spinning joint and the wheel below it only carries the fixed tilt that
      // lays the cylinder along x, so the spin stays a plain turn about x. The height of 0.3 is
      // half the wheel's 0.6 diameter, which puts its bottom on the ground.
      auto& axle = Place(world, "Axle", &look, {x, 0.3f, z});
      auto& wheel = Shape(world, "Wheel", &axle, MeshKind::Cylinder, {0.f, 0.f, 0.f}, {0.6f, 0.18f, 0.6f},
                          Rgb(30, 30, 30));
      wheel.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
      // Longer than the tyre is wide (1.1 against 1), so the bar shows on both faces; its narrow
      // shape makes the turning visible on an otherwise round wheel.
      Shape(world, "Hub", &wheel, MeshKind::Box, {0.f, 0.f, 0.f}, {0.5f, 1.1f, 0.12f}, Rgb(200, 200, 205));
      engine::PoseRig::JointMove spin;
      spin.joint = rig.AddJoint(axle.GetTransform());
      spin.turnAngles = {360.f, 0.f, 0.f};
      drive.moves.push_back(spin);
    }
  }
  // The pose is moved into the rig, so every move must be in it by now: one rock for the body and
  // one spin for each of the four wheels.
  rig.AddPose(std::move(drive));
  look.SetActiveSelf(false);
}

engine::SceneObject& CustomerRoot(engine::World& world, bool car) {
  auto& root = world.CreateObject(car ? "CarCustomer" : "Customer");
  root.SetTag(std::string(TagManager::CUSTOMER_DIRTY_TAG));
  // The appearance holder must stay child 0; the animator its looks follow comes next.
  auto& holder = Place(world, "Looks", &root);
  // The animator has an object of its own outside the looks, so it stays active while they are
  // switched on and off.
  auto& model = Place(world, "Model", &root);
  auto& animator = model.AddComponent<engine::Animator>();
  DeclareFigureParameters(animator);
  if (car) {
    const engine::Color paints[] = {Rgb(200, 200, 200), Rgb(220, 60, 60), Rgb(60, 120, 220), Rgb(250, 200, 60),
                                    Rgb(90, 180, 110)};
    // The loop bound is written by hand and must match the number of paints; the same goes for the
    // eight outfits below.
    for (int i = 0; i < 5; ++i) BuildCarLook(world, holder, i, paints[i], animator);
  } else {
    const engine::Color light = Rgb(245, 210, 180);
    const engine::Color tan = Rgb(215, 165, 120);
    const engine::Color dark = Rgb(140, 95, 65);
    const FigureLook outfits[] = {
        {Rgb(200, 200, 200), Rgb(90, 90, 90), light, Rgb(60, 40, 20)},
        {Rgb(230, 90, 90), Rgb(50, 60, 110), tan, Rgb(40, 30, 20)},
        {Rgb(90, 170, 230), Rgb(60, 60, 60), light, Rgb(220, 190, 90)},
        {Rgb(250, 210, 80), Rgb(70, 90, 60), dark, Rgb(30, 25, 20)},
        {Rgb(150, 90, 200), Rgb(40, 40, 40), tan, Rgb(20, 20, 20)},
        {Rgb(90, 200, 140), Rgb(120, 80, 50), light, Rgb(200, 90, 40)},
        {Rgb(250, 150, 190), Rgb(60, 60, 120), dark, Rgb(90, 60, 40)},
        {Rgb(240, 240, 240), Rgb(30, 60, 140), tan, Rgb(160, 160, 160)},
    };
    for (int i = 0; i < 8; ++i) BuildPersonLook(world, holder, i, outfits[i], animator);
  }
  // On a car the animal sits on the roof, whose top is at 1.27 + 0.03 = 1.30, just under this
  // point's 1.32. On foot it is held in front of the body.
  auto& animalPoint = Place(world, "AnimalPoint", &root, car ? Vector3(0.f, 1.32f, -0.2f) : Vector3(0.f, 0.9f, 0.45f));

  // The centre is half the height in both cases (0.8 of 1.6, 0.85 of 1.7), so the capsule's bottom
  // is at the root's origin, at the feet or wheels.
  root.AddComponent<engine::CapsuleCollider>(car ? 0.8f : 0.3f, car ? 1.6f : 1.7f,
                                             Vector3(0.f, car ? 0.8f : 0.85f, 0.f));
  root.AddComponent<engine::KinematicBody>();
  // Two car radii make 3.0, which equals the step between car slots in the clean line and is just
  // under the 3.2 of the dirty line; with a larger radius, queued cars would overlap.
  auto& agent = root.AddComponent<engine::NavAgent>();
  // A car's agent covers its 1.5 x 2.8 m body, so cars keep apart in the crowd's avoidance.
  agent.radius = car ? 1.5f : 0.3f;
  agent.speed = car ? 6.f : 3.f;
  agent.acceleration = car ? 10.f : 8.f;
  agent.angularSpeed = car ? 240.f : 480.f;
  agent.stoppingDistance = 0.05f;
  auto& customer = root.AddComponent<CustomerController>();
  customer.isCar = car;
  customer.animalCreateTransform = engine::HandleTo(&animalPoint.GetTransform());
  return root;
}

}  // namespace

// Each call of the returned template builds a complete new customer, so customers share no objects
// or animator.
engine::Template WalkInCustomerTemplate() {
  return [](engine::World& world) -> engine::SceneObject& {
    auto& root = CustomerRoot(world, false);
    root.AddComponent<AIStateManager>();
    return root;
  };
}

engine::Template CarCustomerTemplate() {
  return [](engine::World& world) -> engine::SceneObject& {
    auto& root = CustomerRoot(world, true);
    root.AddComponent<CarCustomerAnimation>();
    return root;
  };
}

}  // namespace content
