// The whole road of an animal through the salon's grooming desks, with the player steered by the
// stick as a player would: a walk-in animal from the floor through the haircut, washing and drying
// desks to the clean desk, and a car animal through the nail and ribbon desks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/i_animal.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "tests/support/player_steering.h"
#include "tests/support/bought_salon.h"
#include "tests/support/test_world.h"

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vector3;

bool Holds(const std::vector<Handle<SceneObject>>& list, const Handle<SceneObject>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

class GroomingRoad : public ::testing::Test {
 protected:
  GroomingRoad() {
    content::InstallGame(world.World());
    salon_test::WriteBoughtSalon(world.Prefs());
    world->LoadScene(content::kBootScene);
    EXPECT_TRUE(world.RunUntil([&] { return world->FindObject("Player") != nullptr; }, 2.0));
    // The bought places show a hundredth of a second after the start.
    world.RunSeconds(0.1);
    player = world->FindObject("Player");
    stack = player->Find<PlayerStackController>();
  }

  MachineController& Machine(const char* name) { return *world->FindObject(name)->Find<MachineController>(); }
  std::vector<Handle<SceneObject>>& OutputPile(const char* name) {
    return Machine(name)._getMaterialFromMachine->singleMaterial;
  }
  int Progression(const Handle<SceneObject>& animal) {
    return animal->Find<IAnimal>()->GetAnimalProgression();
  }
  bool Carried(const Handle<SceneObject>& animal) { return Holds(stack->StackedMaterialList(), animal); }

  // Stands in a desk's input zone until the animal is off the player's back and on the desk.
  void DropAt(const char* desk, const Handle<SceneObject>& animal) {
    ASSERT_TRUE(world.RunUntil([&] { return !Carried(animal); }, 3.0)) << desk;
    EXPECT_TRUE(Holds(Machine(desk).convertedMaterials, animal) || Machine(desk).isMachineWorking) << desk;
  }
  // Waits until the desk has finished the animal and it lies on the output pile.
  void FinishedAt(const char* desk, const Handle<SceneObject>& animal, int progression, double seconds) {
    ASSERT_TRUE(world.RunUntil([&] { return Holds(OutputPile(desk), animal); }, seconds)) << desk;
    EXPECT_EQ(Progression(animal), progression) << desk;
  }

  salon_test::TestWorld world;
  SceneObject* player = nullptr;
  PlayerStackController* stack = nullptr;
};

TEST_F(GroomingRoad, AWalkInAnimalIsCutWashedDriedAndHandedOver) {
  salon_test::PlayerSteering steer(world, *player);
  auto& dirty = *world->FindFirst<DirtyLineController>();
  ASSERT_TRUE(world.RunUntil([&] { return !dirty.droppedPets.empty(); }, 20.0));
  const Handle<SceneObject> animal = dirty.droppedPets.front();
  EXPECT_EQ(Progression(animal), 0);

  ASSERT_TRUE(steer.WalkTo({{-3.2f, 0.f, -6.5f}}));
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 2.0));
  world.RunSeconds(0.3);

  // The haircut desk: drop, work it empty-handed from behind the table, collect.
  ASSERT_TRUE(steer.WalkTo({{-7.3f, 0.f, -1.2f}}));
  DropAt("HairCutMachine", animal);
  ASSERT_TRUE(world.RunUntil([&] { return stack->StackedMaterialList().empty(); }, 3.0));
  ASSERT_TRUE(steer.WalkTo({{-4.3f, 0.f, -0.6f}}));
  FinishedAt("HairCutMachine", animal, 1, 15.0);
  // The first haircut offers the desk's worker pad.
  EXPECT_TRUE(world->FindObject("BuyPadHairCutWorker")->Child(0).ActiveSelf());
  ASSERT_TRUE(steer.WalkTo({{-1.3f, 0.f, -1.2f}}));
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 5.0));
  world.RunSeconds(0.3);

  // The washing desk works by itself.
  ASSERT_TRUE(steer.WalkTo({{-2.0f, 0.f, 3.8f}}));
  DropAt("WashingMachine", animal);
  ASSERT_TRUE(steer.WalkTo({{-2.0f, 0.f, 4.2f}, {4.0f, 0.f, 4.2f}, {4.0f, 0.f, 3.8f}}));
  FinishedAt("WashingMachine", animal, 2, 30.0);
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 30.0));
  world.RunSeconds(0.3);

  // The drying desk, then the clean desk.
  ASSERT_TRUE(
      steer.WalkTo({{-1.1f, 0.f, 4.9f}, {-1.3f, 0.f, 7.9f}, {-7.3f, 0.f, 7.9f}, {-7.3f, 0.f, 10.0f}}));
  DropAt("DryingMachine", animal);
  ASSERT_TRUE(world.RunUntil([&] { return stack->StackedMaterialList().empty(); }, 3.0));
  ASSERT_TRUE(steer.WalkTo({{-7.3f, 0.f, 10.6f}, {-4.3f, 0.f, 10.6f}}));
  FinishedAt("DryingMachine", animal, 3, 30.0);
  ASSERT_TRUE(steer.WalkTo({{-1.3f, 0.f, 10.6f}, {-1.3f, 0.f, 10.0f}}));
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 5.0));
  world.RunSeconds(0.3);
  ASSERT_TRUE(steer.WalkTo({{-1.3f, 0.f, 7.9f}, {-6.0f, 0.f, 7.9f}, {-9.f, 0.f, 6.f}}));
  auto& clean = *world->FindObject("PersonArea")->FindInDescendants<CleanLineController>();
  ASSERT_TRUE(world.RunUntil([&] { return Holds(clean.cleanAnimals, animal); }, 5.0));
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_F(GroomingRoad, ACarAnimalGetsItsNailsAndRibbonAndIsHandedOver) {
  salon_test::PlayerSteering steer(world, *player);
  auto& dirty = *world->FindFirst<CarDirtyLineController>();
  ASSERT_TRUE(world.RunUntil([&] { return !dirty.droppedPets.empty(); }, 30.0));
  const Handle<SceneObject> animal = dirty.droppedPets.front();
  EXPECT_EQ(Progression(animal), 4);

  ASSERT_TRUE(steer.WalkTo({{1.5f, 0.f, -8.f}, {8.6f, 0.f, -11.6f}}));
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 3.0));
  world.RunSeconds(0.3);

  ASSERT_TRUE(steer.WalkTo({{3.5f, 0.f, -8.5f}, {2.5f, 0.f, -5.5f}}));
  DropAt("NailMachine", animal);
  ASSERT_TRUE(world.RunUntil([&] { return stack->StackedMaterialList().empty(); }, 3.0));
  ASSERT_TRUE(steer.WalkTo({{2.5f, 0.f, -4.8f}, {5.5f, 0.f, -4.8f}}));
  FinishedAt("NailMachine", animal, 5, 20.0);
  ASSERT_TRUE(steer.WalkTo({{8.5f, 0.f, -4.8f}, {8.5f, 0.f, -5.5f}}));
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 5.0));
  world.RunSeconds(0.3);

  ASSERT_TRUE(steer.WalkTo({{7.0f, 0.f, -2.0f}}));
  DropAt("RibbonMachine", animal);
  ASSERT_TRUE(world.RunUntil([&] { return stack->StackedMaterialList().empty(); }, 3.0));
  ASSERT_TRUE(steer.WalkTo({{7.0f, 0.f, -1.4f}, {10.0f, 0.f, -1.4f}}));
  FinishedAt("RibbonMachine", animal, 6, 20.0);
  ASSERT_TRUE(steer.WalkTo({{13.0f, 0.f, -1.4f}, {13.0f, 0.f, -2.0f}}));
  ASSERT_TRUE(world.RunUntil([&] { return Carried(animal); }, 5.0));
  world.RunSeconds(0.3);

  ASSERT_TRUE(steer.WalkTo({{10.f, 0.f, 5.f}}));
  auto& clean = *world->FindObject("CarArea")->FindInDescendants<CleanLineController>();
  ASSERT_TRUE(world.RunUntil([&] { return Holds(clean.cleanAnimals, animal); }, 5.0));
  EXPECT_EQ(world.Errors().Count(), 0);
}

}  // namespace
