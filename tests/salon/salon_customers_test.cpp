// Customers in the real salon scene: with the salon open they walk in, leave their animals at both
// dirty desks, and the player carries them off.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/stack/player_stack_controller.h"
#include "tests/support/bought_salon.h"
#include "tests/support/test_world.h"

namespace {

class SalonCustomers : public ::testing::Test {
 protected:
  void Open(bool salonOpen) {
    if (salonOpen) salon_test::WriteBoughtSalon(tw.Prefs());
    content::InstallGame(tw.World());
    tw->LoadScene(content::kFirstSalonScene);
    // The bought places show a hundredth of a second after the start.
    tw.RunFrames(2);
    personDesk = tw->FindFirst<DirtyLineController>();
    carDesk = tw->FindFirst<CarDirtyLineController>();
    ASSERT_TRUE(personDesk);
    // Before any purchase the car area waits behind its pad.
    ASSERT_EQ(carDesk != nullptr, salonOpen);
  }
  size_t Customers() {
    size_t n = 0;
    for (auto* spawner : tw->FindEvery<CustomerSpawnerController>()) n += spawner->Object().ChildCount() - 1;
    return n;
  }
  salon_test::TestWorld tw;
  DirtyLineController* personDesk = nullptr;
  CarDirtyLineController* carDesk = nullptr;
};

TEST_F(SalonCustomers, NobodyComesBeforeTheSalonOpens) {
  Open(false);
  tw.RunSeconds(10.0);
  EXPECT_EQ(Customers(), 0u);
}

TEST_F(SalonCustomers, CustomersWalkAndDriveToTheDirtyDesksAndLeaveTheirAnimals) {
  Open(true);
  ASSERT_TRUE(tw.RunUntil([&] { return !personDesk->droppedPets.empty() && !carDesk->droppedPets.empty(); }, 60.0))
      << "person pile " << personDesk->droppedPets.size() << ", car pile " << carDesk->droppedPets.size();
  // Never more customers than the clean lines have slots.
  tw.RunSeconds(20.0);
  size_t slots = 0;
  for (auto* line : tw->FindEvery<CleanLineController>()) slots += line->cleanLinePositions.size();
  EXPECT_LE(Customers(), slots);
  EXPECT_GE(personDesk->droppedPets.size(), 2u);
}

TEST_F(SalonCustomers, ThePlayerPicksTheAnimalsUpFromTheFloor) {
  Open(true);
  ASSERT_TRUE(tw.RunUntil([&] { return personDesk->droppedPets.size() >= 2; }, 60.0));
  engine::SceneObject* player = tw->FindObject("Player");
  auto* stack = player->Find<PlayerStackController>();
  engine::SceneObject* zone = personDesk->Object().FindChild("FloorPickUp");
  ASSERT_TRUE(zone);
  player->GetTransform().SetPosition(zone->GetTransform().Position());
  ASSERT_TRUE(tw.RunUntil([&] { return stack->StackedMaterialList().size() >= 2; }, 2.0));
  EXPECT_TRUE(stack->StackedMaterialList()[0]->IsInside(*player));
}

}  // namespace
