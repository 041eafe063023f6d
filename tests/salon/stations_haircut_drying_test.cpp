// The haircut and drying desks: a job runs while the player, empty-handed, or the desk's worker
// stands in the work zone, lasts 2 s less the desk's speed bonus, and starts again from zero after
// whoever works it steps out.
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/memory_preferences.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/slider.h"
#include "salon/economy/place_after_bought.h"
#include "salon/events.h"
#include "salon/i_animal.h"
#include "salon/player/player_movement.h"
#include "salon/stations/custom_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using salon_test::DeskKind;

const Vector3 kAway{0.f, 0.f, -8.f};

std::string KindName(const ::testing::TestParamInfo<DeskKind>& info) {
  return salon_test::DeskName(info.param);
}

// A desk of the kind with one animal already on its table, and the player waiting away from it.
class GroomingJob : public ::testing::TestWithParam<DeskKind> {
 protected:
  // Runs no frames itself, so a test can still write preferences or load the player before the
  // desk's first frame.
  GroomingJob() {
    salon_test::CreateUIManager(world.World());
    desk = salon_test::CreateDesk(world.World(), GetParam());
    player = salon_test::CreateStationPlayer(world.World(), kAway);
  }

  // The cast is unchecked, so this holds only for desk kinds whose machine is a CustomMachine, as
  // both kinds tested here are.
  CustomMachine& Machine() { return *static_cast<CustomMachine*>(desk.machine); }
  SceneObject& Body(SceneObject& animal) { return salon_test::BodyOf(animal); }

  // Time passes in the world during this call: by its return the animal has been on the table for
  // about 0.2 s, which the timing of the worker's job further down has to subtract.
  SceneObject& AnimalOnTable() { return salon_test::AnimalOnTable(world, desk); }
  // Runs until the animal's progression rises; the seconds it took, or -1.
  double SecondsUntilFinished(SceneObject& animal, double most = 5.0) {
    const double start = world.Time();
    const int before = desk.Progression(animal);
    if (!world.RunUntil([&] { return desk.Progression(animal) > before; }, most)) return -1.0;
    return world.Time() - start;
  }

  salon_test::TestWorld world;
  salon_test::Desk desk;
  salon_test::StationPlayer player;
};

// The animal arrives at the desk's own level and leaves one higher. The further 0.2 s gives it
// time to reach the output pile, where the saved count must agree with the pile's single entry. By
// then both the worker's and the player's working bools have to be down.
TEST_P(GroomingJob, AJobLastsTwoSecondsAndEndsOnTheOutputPile) {
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  EXPECT_NEAR(SecondsUntilFinished(animal), 2.0, 0.05);
  EXPECT_FALSE(Machine().isMachineWorking);
  EXPECT_EQ(desk.Progression(animal), salon_test::DeskLevel(GetParam()) + 1);
  world.RunSeconds(0.2);
  ASSERT_EQ(desk.output->singleMaterial.size(), 1u);
  EXPECT_TRUE(desk.output->singleMaterial[0] == animal.GetHandle());
  EXPECT_EQ(world.Prefs().ReadInt(desk.output->_saveName), 1);
  EXPECT_EQ(Body(animal).Child(0).Find<engine::MeshRenderer>()->SharedMaterial(), desk.cageOut);
  EXPECT_FALSE(desk.workerAnimator->GetBool(TagManager::WORKING_BOOL_ANIM));
  EXPECT_FALSE(player.animator->GetBool(TagManager::WORKING_BOOL_ANIM));
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_P(GroomingJob, TheDesksSpeedKeyShortensTheJob) {
  // The bonus is stored under the desk root's name and written before the job starts: 2.0 - 0.5
  // leaves 1.5 s.
  world.Prefs().WriteFloat(desk.root->Name(), 0.5f);
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  EXPECT_NEAR(SecondsUntilFinished(animal), 1.5, 0.05);
  // The key keeps the bought bonus: the finish writes nothing over it.
  EXPECT_FLOAT_EQ(world.Prefs().ReadFloat(desk.root->Name()), 0.5f);
}

// 2.0 - 2.5 is below zero, so there is no time left to wait and the finish must come without a
// delay or a hang.
TEST_P(GroomingJob, ABonusOfTwoSecondsOrMoreFinishesTheJobAtOnce) {
  world.Prefs().WriteFloat(desk.root->Name(), 2.5f);
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  // The entry is reported at the next physics step, and the job ends in its first step.
  world.RunFrames(1);
  EXPECT_EQ(desk.Progression(animal), salon_test::DeskLevel(GetParam()) + 1);
}

// The player leaves after 1.2 s of the 2 s. If that progress were kept, the second visit would
// need only 0.8 s; it must take the full 2 s again. Meanwhile the animal stays on the table at its
// old level, and the ring is both hidden and set back to zero.
TEST_P(GroomingJob, SteppingOutCancelsTheJobAndComingBackStartsItFromZero) {
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  world.RunSeconds(1.2);
  EXPECT_TRUE(desk.ring->Object().ActiveSelf());
  EXPECT_TRUE(player.animator->GetBool(TagManager::WORKING_BOOL_ANIM));
  player.MoveTo(kAway);
  world.RunSeconds(0.5);
  EXPECT_FALSE(desk.ring->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(desk.ring->Value(), 0.f);
  EXPECT_FALSE(player.animator->GetBool(TagManager::WORKING_BOOL_ANIM));
  EXPECT_TRUE(Machine()._isThereItemOnTable);
  EXPECT_EQ(desk.Progression(animal), salon_test::DeskLevel(GetParam()));
  player.MoveTo(desk.WorkAt());
  EXPECT_NEAR(SecondsUntilFinished(animal), 2.0, 0.06);
}

TEST_P(GroomingJob, APlayerCarryingAnythingStartsNothing) {
  SceneObject& animal = AnimalOnTable();
  salon_test::LoadOntoPlayer(world.World(), player, 9);
  player.MoveTo(desk.WorkAt());
  // Longer than a whole job, so one started by mistake would have finished and raised the
  // progression.
  world.RunSeconds(3.0);
  EXPECT_EQ(desk.Progression(animal), salon_test::DeskLevel(GetParam()));
  EXPECT_FALSE(desk.ring->Object().ActiveSelf());
}

// Time spent waiting at an empty table earns nothing. The clock here starts when the animal is put
// on the input pile, so the result holds its way to the table plus the full job, hence more than 2
// s.
TEST_P(GroomingJob, APlayerWaitingAtAnEmptyTableStartsOnTheNextAnimal) {
  player.MoveTo(desk.WorkAt());
  world.RunSeconds(1.5);
  SceneObject& animal = salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam()));
  EXPECT_GT(SecondsUntilFinished(animal, 3.0), 2.0);
}

// Both animals are queued at once and the worker never steps out, so the second job has to start
// without a new entry into the zone. The first limit is wider than a single job needs; the second
// leaves 3 s for fetching the next animal and working on it.
TEST_P(GroomingJob, TheWorkerWorksEveryAnimalInTurn) {
  salon_test::CreateWorker(world.World(), desk.WorkAt());
  SceneObject& first = salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam()));
  SceneObject& second = salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam()));
  ASSERT_TRUE(
      world.RunUntil([&] { return desk.workerAnimator->GetBool(TagManager::WORKING_BOOL_ANIM); }, 2.0));
  ASSERT_TRUE(
      world.RunUntil([&] { return desk.Progression(first) > salon_test::DeskLevel(GetParam()); }, 6.0));
  ASSERT_TRUE(
      world.RunUntil([&] { return desk.Progression(second) > salon_test::DeskLevel(GetParam()); }, 3.0));
  // The worker's job turns nobody and hands the player no tool.
  EXPECT_FALSE(player.animator->GetBool(TagManager::WORKING_BOOL_ANIM));
  EXPECT_FALSE(player.movement->hairCutAleti->ActiveSelf());
  EXPECT_FALSE(player.movement->dryAleti->ActiveSelf());
}

// The load keeps the player from starting a job, so only the worker's counts. Of its 2 s, 0.2 +
// 0.5 + 0.3 have gone when the clock starts, leaving 1.0 s. Had the player's exit cancelled the
// job, about a full 2 s would remain.
TEST_P(GroomingJob, APlayerPassingThroughDoesNotStopTheWorker) {
  salon_test::CreateWorker(world.World(), desk.WorkAt());
  SceneObject& animal = AnimalOnTable();
  salon_test::LoadOntoPlayer(world.World(), player, 9);
  world.RunSeconds(0.5);
  player.MoveTo(desk.WorkAt());
  world.RunSeconds(0.3);
  player.MoveTo(kAway);
  // Started at the take, 0.2 s before the table test above: the worker's 2 s run on undisturbed.
  EXPECT_NEAR(SecondsUntilFinished(animal), 2.0 - 0.2 - 0.5 - 0.3, 0.06);
}

// The order matters: finish, leave, and only then the next animal. A machine that still took the
// player for present would complete the second job within the 3 s and hand out a tool.
TEST_P(GroomingJob, APlayerWhoLeftWhileTheZoneWasOffIsNotWorkingTheNextAnimal) {
  SceneObject& first = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  ASSERT_GT(SecondsUntilFinished(first), 0.0);
  // Gone while the work zone is off, between the finish and the next take.
  player.MoveTo(kAway);
  SceneObject& second = AnimalOnTable();
  world.RunSeconds(3.0);
  EXPECT_EQ(desk.Progression(second), salon_test::DeskLevel(GetParam()));
  EXPECT_FALSE(player.movement->hairCutAleti->ActiveSelf());
  EXPECT_FALSE(player.movement->dryAleti->ActiveSelf());
}

// Exactly one tool may be active, chosen by the kind of desk, and stepping out has to put it away
// even though the job is unfinished.
TEST_P(GroomingJob, ThePlayerFacesTheTableAndHoldsTheDesksTool) {
  AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  world.RunSeconds(0.5);
  const bool drying = GetParam() == DeskKind::Drying;
  EXPECT_EQ(player.movement->dryAleti->ActiveSelf(), drying);
  EXPECT_EQ(player.movement->hairCutAleti->ActiveSelf(), !drying);
  EXPECT_NEAR(engine::EulerFromRotation(player.object->GetTransform().Rotation()).y, 180.f, 1.f);
  player.MoveTo(kAway);
  world.RunFrames(3);
  EXPECT_FALSE(player.movement->dryAleti->ActiveSelf());
  EXPECT_FALSE(player.movement->hairCutAleti->ActiveSelf());
}

TEST_P(GroomingJob, TheFirstFinishOffersTheWorkerPad) {
  // Lets the delayed offer at 0.75 s go by first: with no key stored, the pad must still be
  // hidden.
  world.RunSeconds(1.0);
  EXPECT_FALSE(desk.pad->Child(0).ActiveSelf());
  int heard = 0;
  engine::Delegate<>& open =
      GetParam() == DeskKind::Drying ? Events::OpenAIDryArea : Events::OpenAIHelpersHairCut;
  // Each kind of desk raises its own event, and a finish must raise it exactly once.
  open.Add(engine::Callback<>::Of(this, "heard", [&] { ++heard; }));
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  ASSERT_GT(SecondsUntilFinished(animal), 0.0);
  open.Remove(engine::Callback<>::Of(this, "heard", [] {}));
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(world.Prefs().Has(GetParam() == DeskKind::Drying ? CustomMachine::kDryingBuyableKey
                                                               : CustomMachine::kHaircutBuyableKey));
  EXPECT_TRUE(desk.pad->Child(0).ActiveSelf());
  EXPECT_TRUE(desk.pad->Child(1).ActiveSelf());
  EXPECT_TRUE(desk.pad->Find<engine::BoxCollider>()->Enabled());
}

TEST_P(GroomingJob, ABoughtWorkerPadIsNotOfferedAgain) {
  // A worker already bought is recorded under the desk root's name plus "Worker". It has to be
  // written before the finish, which would otherwise offer the pad.
  world.Prefs().WriteInt(desk.root->Name() + "Worker", 1);
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  ASSERT_GT(SecondsUntilFinished(animal), 0.0);
  // Leaves time for a late offer to show itself before the pad is checked.
  world.RunSeconds(1.0);
  EXPECT_FALSE(desk.pad->Child(0).ActiveSelf());
  EXPECT_FALSE(desk.pad->Child(1).ActiveSelf());
}

// A second world with its own preferences plays the restarted game, while the fixture's world
// stands still. The key is stored as 0 and the pad is offered all the same, so its presence
// counts, not its value. The checks at 0.7 s and 0.8 s bracket the 0.75 s delay.
TEST_P(GroomingJob, AfterARestartTheUnboughtPadIsOfferedAgainThreeQuartersOfASecondIn) {
  auto prefs = std::make_unique<engine::MemoryPreferences>();
  prefs->WriteInt(
      GetParam() == DeskKind::Drying ? CustomMachine::kDryingBuyableKey : CustomMachine::kHaircutBuyableKey,
      0);
  salon_test::TestWorld again(salon_test::TestWorld::kFrameTime, 7, std::move(prefs));
  salon_test::CreateUIManager(again.World());
  const salon_test::Desk restarted = salon_test::CreateDesk(again.World(), GetParam());
  again.RunSeconds(0.7);
  EXPECT_FALSE(restarted.pad->Child(0).ActiveSelf());
  again.RunSeconds(0.1);
  EXPECT_TRUE(restarted.pad->Child(0).ActiveSelf());
  EXPECT_TRUE(restarted.pad->Find<engine::BoxCollider>()->Enabled());
}

// Runs each test of the shared fixture once per kind of desk, with the kind's name as suffix.
INSTANTIATE_TEST_SUITE_P(Desks, GroomingJob, ::testing::Values(DeskKind::Haircut, DeskKind::Drying),
                         KindName);

// A suite of its own, so that its tests can be instantiated for the haircut desk alone. Deriving
// from the shared fixture brings in its helpers but does not run its tests again.
class HaircutJob : public GroomingJob {};

// The first piece is gone within two frames of the entry, and each further 0.15 s must take one
// more while the next is still on. The flame has to be lit from the start and out again after the
// finish.
TEST_P(HaircutJob, TheHairComesOffPieceByPieceUnderTheFlame) {
  SceneObject& animal = AnimalOnTable();
  SceneObject& hair = Body(animal).Child(1);
  player.MoveTo(desk.WorkAt());
  world.RunFrames(2);
  // The child is looked up by its exact name, dotless i included, so this file's encoding has to
  // be kept.
  EXPECT_TRUE(Body(animal).FindChild("ZuvFlameAtıyor")->ActiveSelf());
  EXPECT_FALSE(hair.Child(0).ActiveSelf());
  EXPECT_TRUE(hair.Child(1).ActiveSelf());
  world.RunSeconds(0.15);
  EXPECT_FALSE(hair.Child(1).ActiveSelf());
  EXPECT_TRUE(hair.Child(2).ActiveSelf());
  world.RunSeconds(0.15);
  EXPECT_FALSE(hair.Child(2).ActiveSelf());
  ASSERT_GT(SecondsUntilFinished(animal), 0.0);
  EXPECT_FALSE(Body(animal).FindChild("ZuvFlameAtıyor")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Desks, HaircutJob, ::testing::Values(DeskKind::Haircut), KindName);

class DryingJob : public GroomingJob {};

TEST_P(DryingJob, TheWashOverlayDriesAwaySevenTenthsIn) {
  SceneObject& animal = AnimalOnTable();
  SceneObject& overlay = Body(animal).Child(2);
  // No wash has run in this test, so the overlay is switched on by hand.
  overlay.SetActiveSelf(true);
  player.MoveTo(desk.WorkAt());
  // Two frames let the entry be reported and the job begin. The checks then fall at about 0.6 s
  // and 0.75 s, on either side of the 0.7 s at which the overlay goes. The hair's first piece must
  // stay on, since drying cuts nothing.
  world.RunFrames(2);
  world.RunSeconds(0.6);
  EXPECT_TRUE(overlay.ActiveSelf());
  world.RunSeconds(0.15);
  EXPECT_FALSE(overlay.ActiveSelf());
  EXPECT_TRUE(Body(animal).Child(1).Child(0).ActiveSelf());
}

// The drying pad is left as the scene has it once the haircut has been done anywhere.
TEST_P(DryingJob, OnlyTheHaircutsKeyLeavesThePadAsTheSceneHasIt) {
  auto prefs = std::make_unique<engine::MemoryPreferences>();
  prefs->WriteInt(CustomMachine::kHaircutBuyableKey, 0);
  salon_test::TestWorld again(salon_test::TestWorld::kFrameTime, 7, std::move(prefs));
  salon_test::CreateUIManager(again.World());
  const salon_test::Desk restarted = salon_test::CreateDesk(again.World(), DeskKind::Drying);
  // The pad is shown by hand before the first frame. After 1 s, past the point at which a
  // restarted desk makes its offer, it must still be showing, so the start-up has not hidden it.
  PlaceAfterBought::ShowPad(*restarted.pad, true);
  again.RunSeconds(1.0);
  EXPECT_TRUE(restarted.pad->Child(0).ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Desks, DryingJob, ::testing::Values(DeskKind::Drying), KindName);

}  // namespace
