#include "salon/customers/customer_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "salon/level/ui_manager.h"

namespace {
// Car looks are children 0 to 3 of the appearance holder; a person's are 1 to 6 (its child 0 is
// never shown).
constexpr int kFirstCarLook = 0;
constexpr int kCarLookEnd = 4;
constexpr int kFirstPersonLook = 1;
constexpr int kPersonLookEnd = 7;
constexpr int kAnimalChoices = 6;
}  // namespace

void CustomerController::AtCreation() {
  agent = engine::HandleTo(Object().Find<engine::NavAgent>());
  RandomCharacterMeshOpen();
}

void CustomerController::AtStart() {
  if (isCar) {
    CarCreateAnimal();
  } else {
    CharacterCreateAnimal();
  }
}

void CustomerController::SetAgentDestination(const engine::Vector3& position) {
  if (agent) agent->SetDestination(position);
}

engine::Handle<engine::SceneObject> CustomerController::DropTheAnimal() {
  engine::Handle<engine::SceneObject> animal = _customerAnimal;
  _customerAnimal.Reset();
  return animal;
}

void CustomerController::RandomCharacterMeshOpen() {
  if (Object().ChildCount() == 0) return;
  engine::SceneObject& holder = Object().Child(0);
  const int n = isCar ? GetWorld().GetRandom().Range(kFirstCarLook, kCarLookEnd)
                      : GetWorld().GetRandom().Range(kFirstPersonLook, kPersonLookEnd);
  // A template with fewer looks than that shows none rather than reading past its children.
  if (static_cast<size_t>(n) < holder.ChildCount()) holder.Child(static_cast<size_t>(n)).SetActiveSelf(true);
}

void CustomerController::CarCreateAnimal() {
  if (UIManager::instance) CreateAnimalFrom(UIManager::instance->cleanAnimalList);
}

void CustomerController::CharacterCreateAnimal() {
  if (UIManager::instance) CreateAnimalFrom(UIManager::instance->dirtyAnimalList);
}

void CustomerController::CreateAnimalFrom(const std::vector<engine::Template>& templates) {
  // The draw is the same as over the six templates a list is made with; a shorter list only narrows it.
  const int choices = std::min<int>(kAnimalChoices, static_cast<int>(templates.size()));
  if (choices == 0) return;
  const engine::Template& chosen = templates[static_cast<size_t>(GetWorld().GetRandom().Range(0, choices))];
  if (!chosen) return;
  const engine::Vector3 at = animalCreateTransform ? animalCreateTransform->Position() : GetTransform().Position();
  engine::SceneObject& animal = GetWorld().CreateCopy(chosen, at, engine::IdentityRotation(), &Object());
  _customerAnimal = animal.GetHandle();
}
