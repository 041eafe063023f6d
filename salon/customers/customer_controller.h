#pragma once
// A customer of the salon, on foot or in a car: it shows one random look, brings one random animal,
// and goes wherever the spawner, the desks, the clean line and the cashier send it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/nav/nav_agent.h"

class CustomerController : public engine::Component {
 public:
  // The navigation agent on the customer's own object.
  engine::Handle<engine::NavAgent> agent;
  // The animal it brought, until it hands it over at the dirty desk.
  engine::Handle<engine::SceneObject> _customerAnimal;
  bool isCar = false;
  // Where the animal is created; the cashier hands the groomed animal back to the same point.
  engine::Handle<engine::Transform> animalCreateTransform;

 protected:
  void AtCreation() override;
  void AtStart() override;

 public:
  // The only way customers are moved.
  void SetAgentDestination(const engine::Vector3& position);
  // Hands the animal over and lets go of it: a second call returns null, so no desk can take the
  // same animal twice.
  engine::Handle<engine::SceneObject> DropTheAnimal();

 private:
  void RandomCharacterMeshOpen();
  void CarCreateAnimal();
  void CharacterCreateAnimal();
  void CreateAnimalFrom(const std::vector<engine::Template>& templates);
};
