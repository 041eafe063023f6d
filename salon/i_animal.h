#pragma once
// What the desks, machines and the carried stack ask of an animal.
#include "engine/core/handle.h"
#include "salon/animal_type.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class IAnimal {
 public:
  virtual ~IAnimal() = default;

  [[nodiscard]] virtual ::AnimalType AnimalType() const = 0;
  [[nodiscard]] virtual int GetAnimalProgression() const = 0;
  // One grooming step done.
  virtual void SetAnimalProgression() = 0;
  virtual void SetAnimalProgression(int a) = 0;
  // The body holder, the root's child 0, which machines pose, bob and punch.
  [[nodiscard]] virtual engine::Handle<engine::SceneObject> AnimalParentObject() const = 0;
  [[nodiscard]] virtual engine::Handle<engine::Animator> AnimalAnimator() const = 0;
};
