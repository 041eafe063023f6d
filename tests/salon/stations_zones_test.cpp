// A desk's input and output zones: which carried animals drop onto the input pile and at what pace,
// and how finished animals are picked up from the output pile.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game_assets/void_event.h"
#include "salon/events.h"
#include "salon/i_animal.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using salon_test::DeskKind;

// Starting place and way out: the tests count on this point lying outside both zones of the desk,
// so nothing drops or jumps until a test moves the player.
const Vector3 kAway{0.f, 0.f, -8.f};

// A nail desk, whose machine takes nothing onto its table until we let its timer run: the tests
// stop short of its first take (1 s) or hold the table busy.
class DeskZones : public ::testing::Test {
 protected:
  // The one frame runs before the busy flag is raised, so the desk and the player have been
  // through a frame by the time a test loads animals.
  DeskZones() {
    ui = &salon_test::CreateUIManager(world.World());
    desk = salon_test::CreateDesk(world.World(), DeskKind::Nails);
    player = salon_test::CreateStationPlayer(world.World(), kAway);
    world.RunFrames(1);
    // The table stays busy: what lands on the input pile stays there.
    desk.machine->isMachineWorking = true;
  }
  std::vector<engine::Handle<SceneObject>>& InputPile() { return desk.machine->convertedMaterials; }
  // This is the controller's own list, not a copy: index 0 is the animal loaded first, and the
  // back is the top of the stack.
  std::vector<engine::Handle<SceneObject>>& Carried() { return player.stack->StackedMaterialList(); }
  // What the machine does when it finishes an animal, landed at once.
  SceneObject& Finished(int progression = 5) {
    // The order matters: the copy is placed at the current drop position and listed first, and
    // only then does DropPointHandle move the position on for the next animal.
    StackSystem& grid = *desk.machine->_stackSystem;
    SceneObject& animal = world->CreateCopy(salon_test::AnimalTemplate(progression),
                                            grid.materialDropPos->Position(), engine::IdentityRotation());
    desk.output->singleMaterial.push_back(animal.GetHandle());
    grid.DropPointHandle();
    return animal;
  }

  salon_test::TestWorld world;
  UIManager* ui = nullptr;
  salon_test::Desk desk;
  salon_test::StationPlayer player;
};

TEST_F(DeskZones, MatchingAnimalsDropTopFirstAndTheOthersStayOnTheBack) {
  SceneObject& bottom = salon_test::LoadOntoPlayer(world.World(), player, 4);
  SceneObject& middle = salon_test::LoadOntoPlayer(world.World(), player, 5);
  SceneObject& top = salon_test::LoadOntoPlayer(world.World(), player, 4);
  int stacked = 0;
  // The callback writes to a local counter and the event is not part of the fixture, so the test
  // takes the callback off again before it ends. The removal passes a different, empty lambda: the
  // owner and the name "stacked" are what the two share.
  Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, "stacked", [&] { ++stacked; }));
  player.MoveTo(desk.InputAt());
  world.RunFrames(2);
  ASSERT_EQ(InputPile().size(), 1u);
  EXPECT_TRUE(InputPile()[0] == top.GetHandle());
  EXPECT_EQ(top.Parent(), nullptr);
  EXPECT_FALSE(top.Find<IAnimal>()->AnimalParentObject()->Child(0).ActiveSelf());
  // The stored number is the size of the input pile: 1 after the first drop, 2 after the second.
  EXPECT_EQ(world.Prefs().ReadInt(desk.input->_saveName), 1);
  EXPECT_EQ(desk.input->redEnterArea->color, ui->redFull);
  // The middle one is passed over without a wait; the bottom one follows 0.12 s after the top.
  world.RunSeconds(0.08);
  EXPECT_EQ(InputPile().size(), 1u);
  world.RunSeconds(0.02);
  // Had the passed-over animal used up a wait of its own, the bottom one would land only 0.24 s
  // after the top, and this would still find one.
  ASSERT_EQ(InputPile().size(), 2u);
  EXPECT_TRUE(InputPile()[1] == bottom.GetHandle());
  ASSERT_EQ(Carried().size(), 1u);
  EXPECT_TRUE(Carried()[0] == middle.GetHandle());
  EXPECT_EQ(stacked, 2);
  EXPECT_EQ(world.Prefs().ReadInt(desk.input->_saveName), 2);
  Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, "stacked", [] {}));
  player.MoveTo(kAway);
  world.RunFrames(2);
  EXPECT_EQ(desk.input->redEnterArea->color, ui->redHalf);
}

TEST_F(DeskZones, ACarriedPackageIsPassedOverAndTheAnimalsBelowItStillDrop) {
  SceneObject& bottom = salon_test::LoadOntoPlayer(world.World(), player, 4);
  auto& carried = Carried();
  // The slot is picked before the package is listed, so the list's size is the index of the next
  // free place: one animal carried gives slot 1. The package is a bare object with no animal
  // component.
  engine::Transform& slot = *player.stack->StackTransforms()[carried.size()];
  SceneObject& package = world->CreateObject("Package", &slot.Object());
  carried.push_back(package.GetHandle());
  player.MoveTo(desk.InputAt());
  // Half a second holds several rounds of 0.12 s, so the package on top would have had time to
  // drop or to block the animal below.
  world.RunSeconds(0.5);
  ASSERT_EQ(InputPile().size(), 1u);
  EXPECT_TRUE(InputPile()[0] == bottom.GetHandle());
  ASSERT_EQ(Carried().size(), 1u);
  EXPECT_TRUE(Carried()[0] == package.GetHandle());
}

TEST_F(DeskZones, TheInputPileTakesNoMoreThanItsCapacity) {
  for (int i = 0; i < 10; ++i) salon_test::LoadOntoPlayer(world.World(), player, 4);
  player.MoveTo(desk.InputAt());
  // Ten drops need nine waits of 0.12 s, about 1.1 s. After 2 s it is therefore the capacity of 8
  // that holds two animals back, not the time.
  world.RunSeconds(2.0);
  EXPECT_EQ(InputPile().size(), 8u);
  EXPECT_EQ(Carried().size(), 2u);
}

TEST_F(DeskZones, LeavingDuringTheWaitKeepsTheRestOnTheBack) {
  for (int i = 0; i < 3; ++i) salon_test::LoadOntoPlayer(world.World(), player, 4);
  player.MoveTo(desk.InputAt());
  // Long enough for the first drop, but only half of the 0.12 s wait before the second. The full
  // second spent away would show a wait that went on after the exit.
  world.RunSeconds(0.06);
  player.MoveTo(kAway);
  world.RunSeconds(1.0);
  EXPECT_EQ(InputPile().size(), 1u);
  EXPECT_EQ(Carried().size(), 2u);
}

TEST_F(DeskZones, TheDropAnnouncesItselfToTheTutorial) {
  auto& dropped = world->GetAssets().Create<EventScripts::GameAssets::GameEvents::VoidEvent>("Dropped");
  int heard = 0;
  dropped.AddListener(engine::Callback<>::Of(this, "dropped", [&] { ++heard; }));
  desk.input->addAnimalToTable = &dropped;
  salon_test::LoadOntoPlayer(world.World(), player, 4);
  salon_test::LoadOntoPlayer(world.World(), player, 4);
  player.MoveTo(desk.InputAt());
  world.RunSeconds(0.5);
  // The event is raised once per animal, not once per visit; both drops fit easily into the half
  // second.
  EXPECT_EQ(heard, 2);
}

TEST_F(DeskZones, FinishedAnimalsJumpOnTheBackEveryQuarterSecondWhileThereIsRoom) {
  player.stack->maxStackCountBase = 2;
  // The limit in use is worked out again from the base here, so the call has to follow the
  // assignment. With no capacity bought, the limit is 2.
  player.stack->MaxStackCountUpdated();
  SceneObject& oldest = Finished();
  SceneObject& middle = Finished();
  SceneObject& newest = Finished();
  player.MoveTo(desk.OutputAt());
  world.RunFrames(2);
  ASSERT_EQ(Carried().size(), 1u);
  // Pickup goes from the end of the output list, so the newest animal leaves first. The stored
  // count then drops from 3 to 2.
  EXPECT_TRUE(Carried()[0] == newest.GetHandle());
  EXPECT_EQ(newest.Parent(), &player.stack->StackTransforms()[0]->Object());
  EXPECT_EQ(world.Prefs().ReadInt(desk.output->_saveName), 2);
  EXPECT_EQ(desk.output->bluEnterArea->color, ui->blueFull);
  world.RunSeconds(0.2);
  EXPECT_EQ(Carried().size(), 1u);
  world.RunSeconds(0.06);
  ASSERT_EQ(Carried().size(), 2u);
  EXPECT_TRUE(Carried()[1] == middle.GetHandle());
  world.RunSeconds(1.0);
  // Full: the oldest stays on the pile, and the drop cell stands on its neighbour.
  ASSERT_EQ(desk.output->singleMaterial.size(), 1u);
  EXPECT_TRUE(desk.output->singleMaterial[0] == oldest.GetHandle());
  // Three landings moved the cell on three places and two pickups brought it back two, which
  // leaves it one past the first cell.
  EXPECT_TRUE(engine::ApproximatelyEqual(desk.machine->_stackSystem->materialDropPos->Position(),
                                         desk.origin + Vector3(3.5f, 0.f, 3.5f), 1e-4f));
  EXPECT_EQ(world.Prefs().ReadInt(desk.output->_saveName), 1);
}

TEST_F(DeskZones, AnAnimalLandingWhileThePlayerWaitsIsTakenAtTheNextRound) {
  player.MoveTo(desk.OutputAt());
  // More than two empty rounds pass here, so the pickup has to keep going on an empty pile instead
  // of ending.
  world.RunSeconds(0.6);
  Finished();
  // Slightly longer than one round of 0.25 s, so a round falls inside it wherever the wait stood
  // when the animal landed.
  world.RunSeconds(0.26);
  EXPECT_EQ(Carried().size(), 1u);
}

TEST_F(DeskZones, SteppingOutAndBackWithinAWaitKeepsTheSamePace) {
  // Four animals keep the pile from running out, so the counts below depend on the pace alone.
  for (int i = 0; i < 4; ++i) Finished();
  player.MoveTo(desk.OutputAt());
  world.RunFrames(2);
  player.MoveTo(kAway);
  world.RunFrames(2);
  player.MoveTo(desk.OutputAt());
  world.RunFrames(2);
  // A fresh pickup begun by the second entry would already have taken another animal. If it ran
  // beside the first one, the next check would find more than two.
  EXPECT_EQ(Carried().size(), 1u);
  world.RunSeconds(0.26);
  EXPECT_EQ(Carried().size(), 2u);
}

// At the drying desk, an animal that skipped the wash is refused with the need-to-wash banner.
TEST(DryingDeskInput, AnUnwashedAnimalIsRefusedWithTheNeedToWashBanner) {
  salon_test::TestWorld world;
  UIManager& ui = salon_test::CreateUIManager(world.World());
  SceneObject& banner = world->CreateObject("NeedToWash");
  // Hidden beforehand, so that finding it active later can only come from the refusal.
  banner.SetActiveSelf(false);
  ui.needToWashUI = banner.GetHandle();
  const salon_test::Desk desk = salon_test::CreateDesk(world.World(), DeskKind::Drying);
  const salon_test::StationPlayer player = salon_test::CreateStationPlayer(world.World(), kAway);
  world.RunFrames(1);
  salon_test::LoadOntoPlayer(world.World(), player, 1);
  player.MoveTo(desk.InputAt());
  world.RunFrames(2);
  EXPECT_TRUE(banner.ActiveSelf());
  // A refusal moves nothing: the animal is not on the pile and is still in the player's list.
  EXPECT_TRUE(desk.machine->convertedMaterials.empty());
  EXPECT_EQ(player.stack->StackedMaterialList().size(), 1u);
}

}  // namespace
