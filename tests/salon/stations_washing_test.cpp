// The washing desk works by itself: take, tip into the tub, the run with the clean look put on at
// the tub, the hop onto the output pile 2.95 s after the take; and the belt's texture runs.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "salon/i_animal.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/uv_animation_machine.h"
#include "salon/stations/washing_machine.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using salon_test::DeskKind;

class Washing : public ::testing::Test {
 protected:
  Washing() {
    salon_test::CreateUIManager(world.World());
    desk = salon_test::CreateDesk(world.World(), DeskKind::Washing);
  }
  // The cast is unchecked and holds because the constructor creates a washing desk.
  WashingMachine& Machine() { return *static_cast<WashingMachine*>(desk.machine); }
  SceneObject& Body(SceneObject& animal) { return *animal.Find<IAnimal>()->AnimalParentObject(); }
  // Compares object addresses, so it recognises this very animal and not just one of the same
  // kind. It turns true on landing, which comes after the machine is free.
  bool OnOutputPile(const SceneObject& animal) {
    for (const auto& landed : desk.output->singleMaterial) {
      if (landed.Raw() == &animal) return true;
    }
    return false;
  }

  salon_test::TestWorld world;
  salon_test::Desk desk;
};

TEST_F(Washing, OneWashFromTheTakeToTheLanding) {
  // Two animals of different kinds are queued so that the order of the takes and the choice of
  // skin can both be checked.
  SceneObject& animal = salon_test::PutOnInputPile(world.World(), desk, 1, AnimalType::Dog2);
  SceneObject& second = salon_test::PutOnInputPile(world.World(), desk, 1);
  ASSERT_TRUE(world.RunUntil([&] { return Machine().isMachineWorking; }, 2.0));
  const double take = world.Time();
  EXPECT_NEAR(take, 1.0, 0.03);
  // The pile is worked from the top: the animal put on last is taken first.
  EXPECT_TRUE(Machine()._convertingItem == second.GetHandle());
  EXPECT_TRUE(desk.deskAnimator->GetBool(TagManager::WORKING_BOOL_ANIM));
  EXPECT_TRUE(Machine().bubblesPuskurtme->ActiveSelf());
  EXPECT_TRUE(second.Find<engine::Animator>()->GetBool(TagManager::WASHING_BOOL_ANIM));

  // At the tub (0.65 s) the clean look goes on.
  world.RunSeconds(0.6);
  EXPECT_TRUE(Body(second).FindChild("DirtyCloudVfx")->ActiveSelf());
  world.RunSeconds(0.1);
  EXPECT_FALSE(Body(second).FindChild("DirtyCloudVfx")->ActiveSelf());
  EXPECT_TRUE(Body(second).Child(2).ActiveSelf());
  EXPECT_EQ(Body(second).FindInDescendants<engine::SkinnedMeshRenderer>()->SharedMaterial(),
            desk.cleanSkins[0]);

  // Free at 2.8 s, landed at 2.95 s, counted on landing.
  ASSERT_TRUE(world.RunUntil([&] { return !Machine().isMachineWorking; }, 3.0));
  EXPECT_NEAR(world.Time() - take, 2.8, 0.05);
  EXPECT_EQ(desk.Progression(second), 2);
  EXPECT_FALSE(Body(second).FindChild("BubbleStreamUnderwater")->ActiveSelf());
  EXPECT_FALSE(Machine().bubblesPuskurtme->ActiveSelf());
  EXPECT_EQ(Body(second).Child(0).Find<engine::MeshRenderer>()->SharedMaterial(), desk.cageOut);
  ASSERT_TRUE(world.RunUntil([&] { return OnOutputPile(second); }, 1.0));
  // The machine is free 0.15 s before the animal lands, so isMachineWorking alone doesn't tell
  // that the wash is complete.
  EXPECT_NEAR(world.Time() - take, 2.95, 0.05);
  EXPECT_EQ(world.Prefs().ReadInt(desk.output->_saveName), 1);
  // The input count is 1 because the other animal is still waiting its turn.
  EXPECT_EQ(world.Prefs().ReadInt(desk.input->_saveName), 1);

  // The next take is the first tick after the landing step: 3.0 s after the first.
  ASSERT_TRUE(world.RunUntil([&] { return Machine().isMachineWorking; }, 1.0));
  // With the first take at 1.0 s the landing comes at 3.95 s, and the next quarter-second tick is
  // at 4.0 s.
  EXPECT_NEAR(world.Time() - take, 3.0, 0.03);
  EXPECT_TRUE(Machine()._convertingItem == animal.GetHandle());
  ASSERT_TRUE(world.RunUntil([&] { return OnOutputPile(animal); }, 4.0));
  // Index 4 is the skin for Dog2, the kind given to this animal, whereas the other one got index
  // 0.
  EXPECT_EQ(Body(animal).FindInDescendants<engine::SkinnedMeshRenderer>()->SharedMaterial(),
            desk.cleanSkins[4]);
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_F(Washing, TheBodyComesOutOfTheTubAtItsOwnSize) {
  SceneObject& animal = salon_test::PutOnInputPile(world.World(), desk, 1);
  // A size other than 1 is needed here: a wash that simply reset the body to 1 would pass
  // unnoticed with an unscaled animal. The animal's outer object is expected back at 1.
  Body(animal).GetTransform().SetLocalScale(engine::Vector3(0.8f));
  ASSERT_TRUE(world.RunUntil([&] { return OnOutputPile(animal); }, 5.0));
  world.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(Body(animal).GetTransform().LocalScale().x, 0.8f);
  EXPECT_FLOAT_EQ(animal.GetTransform().LocalScale().x, 1.f);
}

TEST_F(Washing, ADeskRemovedMidWashLeavesTheAnimalAlone) {
  SceneObject& animal = salon_test::PutOnInputPile(world.World(), desk, 1);
  ASSERT_TRUE(world.RunUntil([&] { return Machine().isMachineWorking; }, 2.0));
  // Stops partway through the wash, before the clean look is put on at 0.65 s.
  world.RunSeconds(0.3);
  world->Destroy(*desk.root);
  // Longer than the 2.65 s left of the wash, so a step that outlived the desk would have run by
  // now. The animal must still exist with its progression unchanged at 1.
  world.RunSeconds(3.0);
  EXPECT_TRUE(animal.GetHandle());
  EXPECT_EQ(desk.Progression(animal), 1);
}

// The name is held as a bare pointer, so it has to outlive the case; the string literals used
// below do.
struct KindCase {
  AnimalType kind;
  const char* name;
};
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// Washing already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class CleanSkins : public Washing, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CleanSkins, EveryKindGetsItsOwnCleanSkin) {
  const int kind = static_cast<int>(GetParam().kind);
  EXPECT_EQ(Machine().CleanMaterial(GetParam().kind), desk.cleanSkins[static_cast<size_t>(kind)]);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CleanSkins,
    ::testing::Values(KindCase{AnimalType::Cat1, "Cat1"}, KindCase{AnimalType::Cat2, "Cat2"},
                      KindCase{AnimalType::Cat3, "Cat3"}, KindCase{AnimalType::Dog1, "Dog1"},
                      KindCase{AnimalType::Dog2, "Dog2"}, KindCase{AnimalType::Dog3, "Dog3"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The kinds run from 0 to 5, so 6 is the first value past the end. The error must name both the
// parameter and the rejected value.
TEST_F(Washing, AKindOutsideTheSixIsRefusedByName) {
  try {
    (void)Machine().CleanMaterial(static_cast<AnimalType>(6));
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("animalType"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find('6'), std::string::npos);
  }
}

TEST(WashingBelt, TheTextureRunsAFifthOfItsWidthASecondAtSpeedOne) {
  salon_test::TestWorld world;
  auto& belt = world->CreateObject("Belt").AddComponent<engine::SkinnedMeshRenderer>();
  const auto shared = engine::Material::Make("Stripes", engine::Color::White(), "Stripes");
  belt.SetSharedMaterial(shared);
  auto& scroll = belt.Object().AddComponent<UVAnimationMachine>();
  // The component is added from code, so its link to the renderer has to be set by hand before the
  // world runs.
  scroll.belt = engine::HandleTo(&belt);
  world.RunSeconds(10.0);
  // Ten seconds at 0.2 a second give 2.0, so the offset keeps growing past 1 and is not wrapped.
  // The tolerance allows for rounding added up over many frames.
  EXPECT_NEAR(scroll.offSet, 2.0f, 1e-3f);
  EXPECT_NEAR(belt.SharedMaterial()->mainTextureOffset.x, 2.0f, 1e-3f);
  // The belt scrolls its own copy of the material, not the one it was given.
  EXPECT_FLOAT_EQ(shared->mainTextureOffset.x, 0.f);
}

}  // namespace
