#include <gtest/gtest.h>

#include <climits>

#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "salon/animal_controller.h"
#include "salon/i_animal.h"
#include "tests/support/test_world.h"

namespace {

// The animal template's shape as far as the shared type reads it: a root with the animal, a body
// holder as child 0 (with the cage as its child 0), and the animator on a child of the body holder.
engine::Template AnimalTemplate(AnimalType type, int progression, bool animatorOnRoot = false) {
  return [=](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& root = w.CreateObject("Animal");
    engine::SceneObject& body = w.CreateObject("Body", &root);
    w.CreateObject("Cage", &body);
    w.CreateObject("Hair", &root);
    engine::SceneObject& model = w.CreateObject("Model", &body);
    (animatorOnRoot ? root : model).AddComponent<engine::Animator>();
    auto& animal = root.AddComponent<AnimalController>();
    animal.animalType = type;
    animal._animalProgression = progression;
    return root;
  };
}

TEST(AnimalController, AnswersAtOnceWhenCreatedFromATemplate) {
  salon_test::TestWorld world;
  engine::SceneObject& root = world->CreateCopy(AnimalTemplate(AnimalType::Dog2, 4), engine::Vector3(1, 0, 2),
                                                engine::IdentityRotation());
  IAnimal* animal = root.Find<IAnimal>();
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->AnimalType(), AnimalType::Dog2);
  EXPECT_EQ(animal->GetAnimalProgression(), 4);
  ASSERT_TRUE(animal->AnimalParentObject());
  EXPECT_EQ(&*animal->AnimalParentObject(), &root.Child(0));
  ASSERT_TRUE(animal->AnimalAnimator());
  EXPECT_EQ(animal->AnimalAnimator()->Object().Name(), "Model");
}

TEST(AnimalController, AnAnimatorOnTheRootComesFirst) {
  salon_test::TestWorld world;
  engine::SceneObject& root = world->CreateCopy(AnimalTemplate(AnimalType::Cat1, 0, true));
  EXPECT_EQ(&root.Find<IAnimal>()->AnimalAnimator()->Object(), &root);
}

TEST(AnimalController, ProgressionStepsUpOrIsSetOutright) {
  salon_test::TestWorld world;
  IAnimal& animal = *world->CreateCopy(AnimalTemplate(AnimalType::Cat3, 6)).Find<IAnimal>();
  animal.SetAnimalProgression();
  EXPECT_EQ(animal.GetAnimalProgression(), 7);
  for (int value : {0, -3, 1000}) {
    animal.SetAnimalProgression(value);
    EXPECT_EQ(animal.GetAnimalProgression(), value);
  }
  // No upper bound: the counter wraps like the 32-bit value it is, without undefined behaviour.
  animal.SetAnimalProgression(INT_MAX);
  animal.SetAnimalProgression();
  EXPECT_EQ(animal.GetAnimalProgression(), INT_MIN);
}

}  // namespace
