#pragma once
// The animal on the root of every animal template: its kind, its grooming progression and the
// pieces of the template that the desks and machines work on.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "salon/animal_type.h"
#include "salon/i_animal.h"

class AnimalController : public engine::Component, public IAnimal {
 public:
  ::AnimalType animalType = ::AnimalType::Cat1;
  // The template's starting value; from then on the animal's progression.
  int _animalProgression = 0;
  engine::Handle<engine::SceneObject> _animalParentObj;
  engine::Handle<engine::Animator> _animator;

 protected:
  void AtCreation() override;

 public:
  [[nodiscard]] ::AnimalType AnimalType() const override { return animalType; }
  [[nodiscard]] int GetAnimalProgression() const override { return _animalProgression; }
  void SetAnimalProgression() override;
  void SetAnimalProgression(int a) override { _animalProgression = a; }
  [[nodiscard]] engine::Handle<engine::SceneObject> AnimalParentObject() const override { return _animalParentObj; }
  [[nodiscard]] engine::Handle<engine::Animator> AnimalAnimator() const override { return _animator; }
};
