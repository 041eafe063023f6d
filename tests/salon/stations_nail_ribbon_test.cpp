// The nail and ribbon desks: only the player, empty-handed, works them; 0.7 s into a job the nails
// are done or the bow tie goes on, and the finish writes both pile counts.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game_assets/void_event.h"
#include "salon/i_animal.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/nail_trimming_machines.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using salon_test::DeskKind;

// Outside the desk's work zone. The player starts here and is sent back here whenever a test needs
// them gone.
const Vector3 kAway{0.f, 0.f, -8.f};
// Path from the animal's body down its bones to the bow tie. The tests dereference the result of
// the lookup directly, so a renamed bone would break them.
constexpr const char* kBowTie = "metarig/spine.007/spine.008/spine.009/spine.010/spine.011/05_Papyon";

std::string KindName(const ::testing::TestParamInfo<DeskKind>& info) {
  return salon_test::DeskName(info.param);
}

class FinishingJob : public ::testing::TestWithParam<DeskKind> {
 protected:
  FinishingJob() {
    salon_test::CreateUIManager(world.World());
    desk = salon_test::CreateDesk(world.World(), GetParam());
    player = salon_test::CreateStationPlayer(world.World(), kAway);
    // The event has to be in place before a job finishes, because the listener below is how the
    // tests observe the order of steps inside the finish.
    Machine()._tutorial_ProgressCheck =
        &world->GetAssets().Create<EventScripts::GameAssets::GameEvents::VoidEvent>("Done");
    Machine()._tutorial_ProgressCheck->AddListener(engine::Callback<>::Of(this, "done", [this] {
      // Heard after the machine is free and before the counts are written.
      freeWhenHeard = !Machine().isMachineWorking;
      // The default of -1 separates a count that was never written from a saved count of zero.
      outputCountWhenHeard = world.Prefs().ReadInt(desk.output->_saveName, -1);
      ++finishes;
    }));
  }

  // The cast is unchecked, so the suite may only be instantiated with desks whose machine is a
  // NailTrimmingMachines.
  NailTrimmingMachines& Machine() { return *static_cast<NailTrimmingMachines*>(desk.machine); }
  SceneObject& Body(SceneObject& animal) { return salon_test::BodyOf(animal); }
  SceneObject& AnimalOnTable() { return salon_test::AnimalOnTable(world, desk); }
  // A finish is recognised by the animal's progression rising above the level the desk accepts,
  // not by where the animal lies.
  bool Finished(SceneObject& animal) { return desk.Progression(animal) > salon_test::DeskLevel(GetParam()); }

  salon_test::TestWorld world;
  salon_test::Desk desk;
  salon_test::StationPlayer player;
  int finishes = 0;
  bool freeWhenHeard = false;
  int outputCountWhenHeard = -1;
};

TEST_P(FinishingJob, TheDecorationShowsSevenTenthsIntoTheJob) {
  SceneObject& animal = AnimalOnTable();
  // The cage gets the desk's material as the animal is taken, not at the finish.
  EXPECT_EQ(Body(animal).Child(0).Find<engine::MeshRenderer>()->SharedMaterial(), desk.cageOut);
  // Switched on by hand so that the two desks can be told apart: the ribbon job has to switch it
  // off, while the nail job leaves it on.
  Body(animal).Child(2).SetActiveSelf(true);
  player.MoveTo(desk.WorkAt());
  // Two frames let the zone notice the player before the timing starts. The waits of 0.6 s and
  // 0.15 s then bracket the change at 0.7 s.
  world.RunFrames(2);
  world.RunSeconds(0.6);
  EXPECT_FALSE(Body(animal).Child(3).ActiveSelf());
  EXPECT_FALSE(Body(animal).FindChild(kBowTie)->ActiveSelf());
  world.RunSeconds(0.15);
  const bool nails = GetParam() == DeskKind::Nails;
  EXPECT_EQ(Body(animal).Child(3).ActiveSelf(), nails);
  EXPECT_EQ(Body(animal).FindChild(kBowTie)->ActiveSelf(), !nails);
  EXPECT_EQ(Body(animal).Child(2).ActiveSelf(), nails);
  EXPECT_TRUE(Machine().ps->IsPlaying());
  ASSERT_TRUE(world.RunUntil([&] { return Finished(animal); }, 2.0));
  // The nails are put away with the finish; the bow tie stays on.
  EXPECT_FALSE(Body(animal).Child(3).ActiveSelf());
  EXPECT_EQ(Body(animal).FindChild(kBowTie)->ActiveSelf(), !nails);
  EXPECT_FALSE(Machine().ps->IsPlaying());
}

TEST_P(FinishingJob, TheFinishWritesBothPileCountsAndTellsTheTutorialOnce) {
  SceneObject& animal = AnimalOnTable();
  // This second animal stays on the input pile during the job, which is why the saved input count
  // is expected to be 1.
  salon_test::PutOnInputPile(world.World(), desk, salon_test::DeskLevel(GetParam()));
  // The stale values 7 and 5 match neither real count, so a finish that skipped a write would be
  // noticed.
  world.Prefs().WriteInt(desk.input->_saveName, 7);
  world.Prefs().WriteInt(desk.output->_saveName, 5);
  player.MoveTo(desk.WorkAt());
  const double start = world.Time();
  ASSERT_TRUE(world.RunUntil([&] { return Finished(animal); }, 3.0));
  EXPECT_NEAR(world.Time() - start, 2.0, 0.05);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(freeWhenHeard);
  // Still the stale 5: the tutorial hears of the finish before the output count is saved. The new
  // value, 1, is read only after a further 0.2 s.
  EXPECT_EQ(outputCountWhenHeard, 5);
  EXPECT_EQ(world.Prefs().ReadInt(desk.input->_saveName), 1);
  world.RunSeconds(0.2);
  EXPECT_EQ(world.Prefs().ReadInt(desk.output->_saveName), 1);
}

TEST_P(FinishingJob, NoWorkerCanRunIt) {
  // The worker stands at the work spot before the animal arrives, so position and timing can't be
  // the reason that nothing happens.
  salon_test::CreateWorker(world.World(), desk.WorkAt());
  SceneObject& animal = AnimalOnTable();
  // Longer than the 2 s a player needs, so a job run by the worker would have ended by now.
  world.RunSeconds(3.0);
  EXPECT_FALSE(Finished(animal));
  EXPECT_FALSE(desk.ring->Object().ActiveSelf());
}

TEST_P(FinishingJob, LeavingEarlyResetsTheRingButTheDecorationStillComes) {
  SceneObject& animal = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  // Leaves before the 0.7 s mark. The 0.5 s away brings the total to 0.9 s, so the effect must
  // have started without the player.
  world.RunSeconds(0.4);
  player.MoveTo(kAway);
  world.RunSeconds(0.5);
  EXPECT_FALSE(desk.ring->Object().ActiveSelf());
  EXPECT_TRUE(Machine().ps->IsPlaying());
  EXPECT_FALSE(Finished(animal));
  player.MoveTo(desk.WorkAt());
  const double back = world.Time();
  ASSERT_TRUE(world.RunUntil([&] { return Finished(animal); }, 3.0));
  // A full 2 s counted from the return. Had the first 0.4 s been kept, the job would have ended
  // after about 1.6 s.
  EXPECT_NEAR(world.Time() - back, 2.0, 0.06);
}

TEST_P(FinishingJob, APlayerWhoLeftWhileTheZoneWasOffIsNotWorkingTheNextAnimal) {
  SceneObject& first = AnimalOnTable();
  player.MoveTo(desk.WorkAt());
  ASSERT_TRUE(world.RunUntil([&] { return Finished(first); }, 3.0));
  // The player moves off between two jobs, while the zone is off. If the desk still counted them
  // as present, the second animal would be finished within the 3 s below.
  player.MoveTo(kAway);
  SceneObject& second = AnimalOnTable();
  world.RunSeconds(3.0);
  EXPECT_FALSE(Finished(second));
}

INSTANTIATE_TEST_SUITE_P(Desks, FinishingJob, ::testing::Values(DeskKind::Nails, DeskKind::Ribbon), KindName);

}  // namespace
