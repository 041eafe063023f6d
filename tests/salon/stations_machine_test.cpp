// What every desk's machine shares: the take step's timer, the speed parameter, the relay for
// animation events, and the wait for the output pile to be collected.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/animations_function_controller.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using salon_test::DeskKind;

// Each case pairs a desk with the one shared rule that differs between desks. The suite at the end
// of the tests supplies all five pairs.
struct KindCase {
  DeskKind kind;
  // Whether the take waits while the output pile holds more than 8.
  bool waitsForOutput;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as KindCase.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << salon_test::DeskName(c.kind);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// DeskName has to return a different plain word for each desk.
std::string KindName(const ::testing::TestParamInfo<KindCase>& info) {
  return salon_test::DeskName(info.param.kind);
}

class EveryMachine : public ::testing::TestWithParam<KindCase> {
 protected:
  EveryMachine() {
    salon_test::CreateUIManager(world.World());
    desk = salon_test::CreateDesk(world.World(), GetParam().kind);
  }
  // The second condition requires an empty input pile, so this holds only for a test that queued a
  // single animal. The missing parent shows that the animal no longer hangs on any other object.
  [[nodiscard]] bool OnTable(const engine::SceneObject& animal) const {
    return desk.machine->isMachineWorking && desk.machine->convertedMaterials.empty() &&
           animal.Parent() == nullptr;
  }

  // Declared before the desk so that it is destroyed after it; the desk refers to objects living
  // in this world.
  salon_test::TestWorld world;
  salon_test::Desk desk;
};

TEST_P(EveryMachine, TheFirstTakeComesOneSecondAfterCreation) {
  engine::SceneObject& first =
      salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam().kind));
  // Together with the 0.04 s below this brackets the first tick: nothing at 0.98 s, taken by 1.02
  // s.
  world.RunSeconds(0.98);
  EXPECT_FALSE(desk.machine->isMachineWorking);
  world.RunSeconds(0.04);
  EXPECT_TRUE(OnTable(first));
  EXPECT_TRUE(desk.machine->convertedMaterials.empty());
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_P(EveryMachine, AnAnimalArrivingBetweenTicksIsTakenAtTheNextQuarter) {
  // Runs past the 1.0 s tick, which finds an empty pile, so the animal queued next has to wait for
  // 1.25 s.
  world.RunSeconds(1.1);
  salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam().kind));
  // Ticks at 1.0, 1.25, 1.5 s: nothing at 1.24, the animal is on the table at 1.26.
  world.RunSeconds(0.12);
  EXPECT_FALSE(desk.machine->isMachineWorking);
  world.RunSeconds(0.04);
  EXPECT_TRUE(desk.machine->isMachineWorking);
}

TEST_P(EveryMachine, TheTakeWaitsWhileTheOutputPileHoldsMoreThanEight) {
  // Nine is the smallest count above the limit of 8, so removing one animal is enough to release
  // the take.
  for (int i = 0; i < 9; ++i) {
    desk.output->singleMaterial.push_back(world->CreateCopy(salon_test::AnimalTemplate(9)).GetHandle());
  }
  salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam().kind));
  world.RunSeconds(1.5);
  EXPECT_EQ(desk.machine->isMachineWorking, !GetParam().waitsForOutput);
  // Collected down to 8: the next tick takes it.
  desk.output->singleMaterial.pop_back();
  // Slightly longer than the quarter-second tick, so at least one tick falls inside. Desks that
  // don't wait took the animal earlier and still hold it, since nobody works them here.
  world.RunSeconds(0.26);
  EXPECT_TRUE(desk.machine->isMachineWorking);
}

TEST_P(EveryMachine, TheDesksSpeedParameterFollowsTheUpgradeLevel) {
  desk.machine->MachineUpgradeUpdate(3);
  EXPECT_FLOAT_EQ(desk.deskAnimator->GetFloat(TagManager::ANIM_SPEED_FLOAT), 3.f);
  // Going back to 0 shows that the parameter is written on each call and not merely raised.
  desk.machine->MachineUpgradeUpdate(0);
  EXPECT_FLOAT_EQ(desk.deskAnimator->GetFloat(TagManager::ANIM_SPEED_FLOAT), 0.f);
}

TEST_P(EveryMachine, TheUpgradeAnimationPlaysOnEveryDeskButTheWashingOne) {
  desk.machine->MachineUpgradeAnim();
  EXPECT_EQ(desk.deskAnimator->TimesTriggered("upgrade"), GetParam().kind == DeskKind::Washing ? 0 : 1);
}

TEST_P(EveryMachine, AnAnimationEventFinishesNothing) {
  auto& relay = desk.root->Child(0).AddComponent<AnimationsFunctionController>();
  engine::SceneObject& animal =
      salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam().kind));
  // Late enough for the take at 1.0 s, yet well before even the self-working washing desk would
  // finish.
  world.RunSeconds(1.1);
  ASSERT_TRUE(OnTable(animal));
  relay.PressFinished();
  // One frame gives a reaction to the event the chance to show before the animal is checked again.
  world.RunFrames(1);
  EXPECT_TRUE(OnTable(animal));
  EXPECT_EQ(desk.Progression(animal), salon_test::DeskLevel(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(Desks, EveryMachine,
                         ::testing::Values(KindCase{DeskKind::Haircut, true},
                                           KindCase{DeskKind::Washing, true},
                                           KindCase{DeskKind::Drying, true}, KindCase{DeskKind::Nails, false},
                                           KindCase{DeskKind::Ribbon, false}),
                         KindName);

}  // namespace
