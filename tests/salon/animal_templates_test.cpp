// The authored animal templates against the shape the desks, machines and the carried stack rely on.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/animal_templates.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "salon/animal_controller.h"
#include "salon/i_animal.h"
#include "tests/support/test_world.h"

namespace {

struct TemplateList {
  const char* name;
  std::vector<engine::Template> (*build)();
  int startProgression;
};

void PrintTo(const TemplateList& list, std::ostream* out) { *out << list.name; }

class AnimalTemplates : public ::testing::TestWithParam<TemplateList> {};

TEST_P(AnimalTemplates, EveryTemplateHasTheSharedShape) {
  const TemplateList& list = GetParam();
  const std::vector<engine::Template> templates = list.build();
  ASSERT_EQ(templates.size(), 6u);
  std::set<AnimalType> kinds;
  for (size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE("template " + std::to_string(i));
    salon_test::TestWorld world;
    engine::SceneObject& root = world->CreateCopy(templates[i]);
    IAnimal* animal = root.Find<IAnimal>();
    ASSERT_NE(animal, nullptr);
    kinds.insert(animal->AnimalType());
    EXPECT_EQ(animal->GetAnimalProgression(), list.startProgression);
    // The machines scale the root to 1.3 on their tables and back to 1, so 1 must be its own size.
    EXPECT_EQ(root.GetTransform().LocalScale(), engine::Vector3(1.f));

    ASSERT_TRUE(animal->AnimalParentObject());
    engine::SceneObject& body = *animal->AnimalParentObject();
    ASSERT_EQ(&body, &root.Child(0));
    ASSERT_GE(body.ChildCount(), 4u);
    EXPECT_TRUE(body.Child(0).Find<engine::MeshRenderer>()) << "the cage needs a renderer";
    EXPECT_TRUE(body.Child(0).ActiveSelf());
    EXPECT_GT(body.Child(1).ChildCount(), 0u) << "the hair group holds the hair pieces";
    // Shown only by the jobs that add them.
    EXPECT_FALSE(body.Child(2).ActiveSelf()) << "wash overlay";
    EXPECT_FALSE(body.Child(3).ActiveSelf()) << "nail decoration";

    engine::SceneObject* flame = body.FindChild("ZuvFlameAtıyor");
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->ActiveSelf());
    // No code ever shows these two: they must be on in the template.
    for (const char* shown : {"DirtyCloudVfx", "BubbleStreamUnderwater"}) {
      engine::SceneObject* effect = body.FindChild(shown);
      ASSERT_NE(effect, nullptr) << shown;
      EXPECT_TRUE(effect->ActiveSelf()) << shown;
    }
    engine::SceneObject* bowTie = body.FindChild(content::kBowTiePath);
    ASSERT_NE(bowTie, nullptr);
    EXPECT_FALSE(bowTie->ActiveSelf());
    EXPECT_NE(body.FindInDescendants<engine::SkinnedMeshRenderer>(), nullptr);

    ASSERT_TRUE(animal->AnimalAnimator());
    for (std::string_view flag : {"isIdle", "isCutting",
                                  "isWashing"}) {
      EXPECT_TRUE(animal->AnimalAnimator()->Has(flag)) << flag;
    }
  }
  EXPECT_EQ(kinds.size(), 6u) << "each list holds every kind once";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AnimalTemplates,
    // Customers on foot start at the haircut desk (level 0), car customers at the nail desk (level 4).
    ::testing::Values(TemplateList{"WalkIn", content::WalkInAnimalTemplates, 0},
                      TemplateList{"Car", content::CarAnimalTemplates, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
