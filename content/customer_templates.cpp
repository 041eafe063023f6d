#include "content/customer_templates.h"

#include <string>

#include "content/shapes.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/render/animator.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/car_customer_animation.h"
#include "salon/customers/customer_controller.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

struct Outfit {
  engine::Color shirt;
  engine::Color trousers;
  engine::Color hair;
};

void BuildPersonLook(engine::World& world, engine::SceneObject& holder, int index, const Outfit& outfit) {
  auto& look = Place(world, "Look" + std::to_string(index), &holder);
  Shape(world, "Legs", &look, MeshKind::Box, {0.f, 0.4f, 0.f}, {0.45f, 0.8f, 0.3f}, outfit.trousers);
  Shape(world, "Torso", &look, MeshKind::Capsule, {0.f, 1.1f, 0.f}, {0.55f, 0.6f, 0.4f}, outfit.shirt);
  Shape(world, "Head", &look, MeshKind::Sphere, {0.f, 1.6f, 0.f}, Vector3(0.36f), Rgb(240, 200, 165));
  Shape(world, "Hair", &look, MeshKind::Sphere, {0.f, 1.7f, -0.04f}, {0.38f, 0.2f, 0.38f}, outfit.hair);
  look.SetActiveSelf(false);
}

void BuildCarLook(engine::World& world, engine::SceneObject& holder, int index, engine::Color paint) {
  auto& look = Place(world, "Car" + std::to_string(index), &holder);
  Shape(world, "Chassis", &look, MeshKind::Box, {0.f, 0.45f, 0.f}, {1.5f, 0.5f, 2.8f}, paint);
  Shape(world, "Cabin", &look, MeshKind::Box, {0.f, 0.95f, -0.2f}, {1.3f, 0.5f, 1.5f}, Rgb(190, 220, 240));
  for (float x : {-0.7f, 0.7f}) {
    for (float z : {-0.95f, 0.95f}) {
      auto& wheel = Shape(world, "Wheel", &look, MeshKind::Cylinder, {x, 0.25f, z}, {0.5f, 0.15f, 0.5f},
                          Rgb(30, 30, 30));
      wheel.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    }
  }
  look.SetActiveSelf(false);
}

engine::SceneObject& CustomerRoot(engine::World& world, bool car) {
  auto& root = world.CreateObject(car ? "CarCustomer" : "Customer");
  root.SetTag(std::string(TagManager::CUSTOMER_DIRTY_TAG));
  auto& holder = Place(world, "Looks", &root);
  if (car) {
    const engine::Color paints[] = {Rgb(200, 200, 200), Rgb(220, 60, 60), Rgb(60, 120, 220), Rgb(250, 200, 60),
                                    Rgb(90, 180, 110)};
    for (int i = 0; i < 5; ++i) BuildCarLook(world, holder, i, paints[i]);
  } else {
    const Outfit outfits[] = {
        {Rgb(200, 200, 200), Rgb(90, 90, 90), Rgb(60, 40, 20)},   {Rgb(230, 90, 90), Rgb(50, 60, 110), Rgb(40, 30, 20)},
        {Rgb(90, 170, 230), Rgb(60, 60, 60), Rgb(220, 190, 90)},  {Rgb(250, 210, 80), Rgb(70, 90, 60), Rgb(120, 60, 30)},
        {Rgb(150, 90, 200), Rgb(40, 40, 40), Rgb(20, 20, 20)},    {Rgb(90, 200, 140), Rgb(120, 80, 50), Rgb(200, 90, 40)},
        {Rgb(250, 150, 190), Rgb(60, 60, 120), Rgb(90, 60, 40)},  {Rgb(240, 240, 240), Rgb(30, 60, 140), Rgb(160, 160, 160)},
    };
    for (int i = 0; i < 8; ++i) BuildPersonLook(world, holder, i, outfits[i]);
  }
  auto& model = Place(world, "Model", &root);
  auto& animator = model.AddComponent<engine::Animator>();
  animator.DeclareBool(std::string(TagManager::WALKING_BOOL_ANIM));
  animator.DeclareBool(std::string(TagManager::CARRYING_BOOL_ANIM));
  auto& animalPoint = Place(world, "AnimalPoint", &root, car ? Vector3(0.f, 1.25f, -0.2f) : Vector3(0.f, 0.9f, 0.45f));

  root.AddComponent<engine::CapsuleCollider>(car ? 0.8f : 0.3f, car ? 1.6f : 1.7f,
                                             Vector3(0.f, car ? 0.8f : 0.85f, 0.f));
  root.AddComponent<engine::KinematicBody>();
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
