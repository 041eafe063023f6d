// The watch of the scripted play-through sees the faults it is there for: each case plants one in a
// running salon, behind the game's back, and the watch must write it down; a salon left alone gives
// it nothing to write.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <stdexcept>
#include <string>

#include "content/game_content.h"
#include "content/salon_economy.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/level/ui_manager.h"
#include "salon/stations/machine_controller.h"
#include "tests/support/bought_salon.h"
#include "tests/support/salon_watch.h"
#include "tests/support/test_world.h"

namespace {

struct Planted {
  const char* name;
  std::function<void(salon_test::TestWorld&, DirtyLineController&)> plant;
  // What the fault says; empty: no fault.
  std::string says;
};
void PrintTo(const Planted& c, std::ostream* out) { *out << c.name; }

class SalonWatchSees : public ::testing::TestWithParam<Planted> {};

TEST_P(SalonWatchSees, ThePlantedFault) {
  salon_test::TestWorld tw;
  salon_test::WriteBoughtSalon(tw.Prefs());
  content::InstallGame(tw.World());
  tw->LoadScene(content::kFirstSalonScene);
  salon_test::SalonWatch watch(content::kPileValue);
  watch.Watch(tw);
  const auto run = [&](double seconds) {
    const double end = tw.Time() + seconds;
    while (tw.Time() < end) {
      tw.RunFrames(1);
      watch.Frame();
    }
  };
  run(0.5);
  auto& floor = *tw->FindFirst<DirtyLineController>();
  // A customer has left its animal on the floor.
  while (floor.droppedPets.empty() && tw.Time() < 30.0) run(0.1);
  ASSERT_FALSE(floor.droppedPets.empty());
  GetParam().plant(tw, floor);
  run(2.5);
  watch.CheckSavedPiles();
  if (GetParam().says.empty()) {
    EXPECT_TRUE(watch.Faults().empty()) << watch.Faults().front();
    return;
  }
  ASSERT_FALSE(watch.Faults().empty());
  EXPECT_NE(watch.Faults().front().find(GetParam().says), std::string::npos) << watch.Faults().front();
}

MachineController& Haircut(salon_test::TestWorld& tw) {
  return *tw->FindObject("HairCutMachine")->Find<MachineController>();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SalonWatchSees,
    ::testing::Values(
        Planted{"NothingPlanted", [](auto&, auto&) {}, ""},
        Planted{"AnAnimalOnTheFloorAndADesksPile",
                [](salon_test::TestWorld& tw, DirtyLineController& floor) {
                  // The machine would take it off the pile at once: its table is kept busy.
                  Haircut(tw).isMachineWorking = true;
                  Haircut(tw).convertedMaterials.push_back(floor.droppedPets.front());
                },
                "an animal is in two places: the floor and an input pile"},
        Planted{"AnAnimalDroppedFromEveryList",
                [](salon_test::TestWorld&, DirtyLineController& floor) { floor.droppedPets.clear(); },
                "an animal is in no place"},
        Planted{"AnAnimalDestroyedOnTheFloor",
                [](salon_test::TestWorld& tw, DirtyLineController& floor) {
                  tw->Destroy(*floor.droppedPets.front());
                },
                "destroyed before it was handed back"},
        Planted{"MoneyFromNowhere", [](salon_test::TestWorld&, auto&) { UIManager::instance->ScoreAdd(1); },
                "the balance is 10, collected 0 less paid 0 is 0"},
        Planted{"ASavedPileThatIsNotThere",
                [](salon_test::TestWorld& tw, auto&) { tw.Prefs().WriteInt("addMachineSaveHairCutMachine", 3); },
                "HairCutMachine saved 3 on its input pile, holds 0"},
        Planted{"AnErrorNobodyAwaited",
                [](salon_test::TestWorld& tw, auto&) {
                  tw.Errors().Report("a task", std::make_exception_ptr(std::runtime_error("planted")));
                },
                "the unobserved-error report is not empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
