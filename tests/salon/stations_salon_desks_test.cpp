// The salon's five grooming desks as the scene places them: each desk's zones stand clear of
// everything else a player can step into or bump against, and the desks' levels chain the walk-in
// and car animals from their starting progression to their clean desk's window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/i_animal.h"
#include "salon/level/ui_manager.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/tag_manager.h"
#include "tests/support/test_world.h"

namespace {

using engine::Collider;
using engine::SceneObject;

constexpr const char* kDesks[] = {"HairCutMachine", "WashingMachine", "DryingMachine", "NailMachine",
                                  "RibbonMachine"};

class SalonDesks : public ::testing::Test {
 protected:
  SalonDesks() {
    content::InstallGame(world.World());
    world->LoadScene(content::kFirstSalonScene);
    world.RunFrames(2);
  }
  SceneObject& Desk(const char* name) { return *world->FindObject(name); }
  int Level(const char* name) { return Desk(name).FindInDescendants<AddMaterialToMachine>(true)->level; }
  const CleanLineController& CleanDesk(const char* area) {
    return *world->FindObject(area)->FindInDescendants<CleanLineController>(true);
  }

  salon_test::TestWorld world;
};

// Touching is allowed: only a real overlap puts a character in two places at once.
bool Overlap(const Collider& a, const Collider& b) {
  constexpr float kTouch = 0.02f;
  const engine::Bounds p = a.WorldBounds();
  const engine::Bounds q = b.WorldBounds();
  for (int axis = 0; axis < 3; ++axis) {
    if (p.max[axis] - kTouch <= q.min[axis] || q.max[axis] - kTouch <= p.min[axis]) return false;
  }
  return true;
}

std::string Where(const Collider& c) {
  std::string path = c.Object().Name();
  for (const SceneObject* o = c.Object().Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

TEST_F(SalonDesks, EveryZoneStandsClearOfTheOtherZonesAndSolids) {
  std::vector<Collider*> everything = world->FindEvery<Collider>(true);
  for (const char* name : kDesks) {
    SceneObject& desk = Desk(name);
    for (Collider* zone : desk.FindAllInDescendants<Collider>(true)) {
      if (!zone->IsTrigger()) continue;
      for (Collider* other : everything) {
        if (other == zone || other->Object().HasTag(TagManager::WORKER_TAG)) continue;
        EXPECT_FALSE(Overlap(*zone, *other)) << Where(*zone) << " overlaps " << Where(*other);
      }
    }
  }
}

TEST_F(SalonDesks, TheLevelsChainEachAreasAnimalsToItsCleanDesk) {
  const UIManager& ui = *UIManager::instance;
  SceneObject& walkIn = world->CreateCopy(ui.dirtyAnimalList.front());
  SceneObject& car = world->CreateCopy(ui.cleanAnimalList.front());
  EXPECT_EQ(walkIn.Find<IAnimal>()->GetAnimalProgression(), Level("HairCutMachine"));
  EXPECT_EQ(Level("WashingMachine"), Level("HairCutMachine") + 1);
  EXPECT_EQ(Level("DryingMachine"), Level("WashingMachine") + 1);
  const CleanLineController& personClean = CleanDesk("PersonArea");
  // Handed back from its first desk on: a salon with its haircut desk alone already earns.
  EXPECT_EQ(personClean.animalProgressionTreshold, Level("HairCutMachine") + 1);
  EXPECT_EQ(personClean.max_animalProgressionTreshold, Level("DryingMachine") + 2);
  EXPECT_EQ(car.Find<IAnimal>()->GetAnimalProgression(), Level("NailMachine"));
  EXPECT_EQ(Level("RibbonMachine"), Level("NailMachine") + 1);
  EXPECT_EQ(CleanDesk("CarArea").animalProgressionTreshold, Level("RibbonMachine") + 1);
}

}  // namespace
