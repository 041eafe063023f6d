// A desk's piles after a restart: the counts the last game saved, in the SQLite store the program
// uses, come back 0.5 s after start as new animals with the progression and look of the desk.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "salon/i_animal.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/temporary_preferences_file.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using salon_test::DeskKind;

// Path from the animal's body to the bow tie, whose active state is compared with the bowTie flag
// of each case.
constexpr const char* kBowTie = "metarig/spine.007/spine.008/spine.009/spine.010/spine.011/05_Papyon";

// The flags describe animals on the rebuilt output pile. What the input pile should look like is
// worked out from the desk's kind inside the test.
struct SavedLook {
  DeskKind kind;
  // The progression of the rebuilt output pile.
  int finished;
  bool hairGone;
  bool washed;
  bool washOverlay;
  bool bowTie;
};

void PrintTo(const SavedLook& look, std::ostream* os) {
  *os << salon_test::DeskName(look.kind);
}

class SavedPiles : public ::testing::TestWithParam<SavedLook> {
 protected:
  // Shared ownership lets two worlds, one after the other, open the same file, and the fixture's
  // own reference keeps it in existence between them.
  std::shared_ptr<salon_test::TemporaryPreferencesFile> file =
      std::make_shared<salon_test::TemporaryPreferencesFile>();
};

// True only if every child of the body's second child is inactive. It would also be true if there
// were no pieces at all.
bool HairGone(SceneObject& body) {
  for (SceneObject* piece : body.Child(1).Children()) {
    if (piece->ActiveSelf()) return false;
  }
  return true;
}

TEST_P(SavedPiles, ComeBackWithTheDesksProgressionAndLook) {
  const SavedLook& look = GetParam();
  const int level = salon_test::DeskLevel(look.kind);
  {
    // The last game: two animals dropped by the player, three finished animals on the output pile.
    salon_test::TestWorld first(file);
    salon_test::CreateUIManager(first.World());
    const salon_test::Desk desk = salon_test::CreateDesk(first.World(), look.kind);
    const salon_test::StationPlayer player =
        salon_test::CreateStationPlayer(first.World(), Vector3(0.f, 0.f, -8.f));
    // Waits out the restore at 0.5 s, so that it is over before the test starts filling the piles.
    first.RunSeconds(0.6);
    // Marking the machine busy stops its ticks from taking animals, so both dropped animals are
    // still on the input pile when they are counted.
    desk.machine->isMachineWorking = true;
    salon_test::LoadOntoPlayer(first.World(), player, level);
    salon_test::LoadOntoPlayer(first.World(), player, level);
    player.MoveTo(desk.InputAt());
    first.RunSeconds(0.5);
    for (int i = 0; i < 3; ++i)
      desk.output->singleMaterial.push_back(first->CreateCopy(salon_test::AnimalTemplate()).GetHandle());
    // The three animals were pushed straight into the list, which saves nothing by itself, so the
    // count has to be written explicitly.
    desk.output->SaveGetMaterial();
    ASSERT_EQ(desk.machine->convertedMaterials.size(), 2u);
  }

  // The first world was destroyed at the end of the block above, so everything found from here on
  // comes from the file and not from live objects.
  salon_test::TestWorld again(file);
  salon_test::CreateUIManager(again.World());
  const salon_test::Desk desk = salon_test::CreateDesk(again.World(), look.kind);
  // Set before the first take at 1.0 s for the same reason as in the first world: the rebuilt
  // input pile must stay complete.
  desk.machine->isMachineWorking = true;
  // With the 0.1 s below this brackets the restore: empty piles at 0.45 s, full ones at 0.55 s.
  again.RunSeconds(0.45);
  EXPECT_TRUE(desk.machine->convertedMaterials.empty());
  again.RunSeconds(0.1);
  ASSERT_EQ(desk.machine->convertedMaterials.size(), 2u);
  ASSERT_EQ(desk.output->singleMaterial.size(), 3u);
  for (const auto& handle : desk.machine->convertedMaterials) {
    SceneObject& body = *handle->Find<IAnimal>()->AnimalParentObject();
    EXPECT_EQ(desk.Progression(*handle), level);
    EXPECT_FALSE(body.Child(0).ActiveSelf());
    // Animals waiting for washing or drying have already been through the haircut. Those waiting
    // at the other desks still have their hair.
    EXPECT_EQ(HairGone(body), look.kind == DeskKind::Washing || look.kind == DeskKind::Drying);
  }
  for (const auto& handle : desk.output->singleMaterial) {
    SceneObject& body = *handle->Find<IAnimal>()->AnimalParentObject();
    EXPECT_EQ(desk.Progression(*handle), look.finished);
    EXPECT_FALSE(body.Child(0).ActiveSelf());
    EXPECT_EQ(body.Child(0).Find<engine::MeshRenderer>()->SharedMaterial(), desk.cageOut);
    EXPECT_EQ(HairGone(body), look.hairGone);
    // The flag is the opposite of the effect's state: a washed animal has its dirt cloud switched
    // off.
    EXPECT_EQ(!body.FindChild("DirtyCloudVfx")->ActiveSelf(), look.washed);
    EXPECT_EQ(body.Child(2).ActiveSelf(), look.washOverlay);
    EXPECT_EQ(body.FindChild(kBowTie)->ActiveSelf(), look.bowTie);
    if (look.washed) {
      const auto& skin = body.FindInDescendants<engine::SkinnedMeshRenderer>()->SharedMaterial();
      // The skins are indexed by the animal's type, so their order has to follow the AnimalType
      // enumeration.
      EXPECT_EQ(skin, desk.cleanSkins[static_cast<size_t>(handle->Find<IAnimal>()->AnimalType())]);
    }
  }
  // The piles stand on their grids: the next drop cell is the fourth of the output grid.
  EXPECT_TRUE(engine::ApproximatelyEqual(desk.machine->_stackSystem->materialDropPos->Position(),
                                         desk.origin + Vector3(4.f, 0.f, 3.5f), 1e-4f));
  EXPECT_EQ(again.Errors().Count(), 0);
}

// Only the washing desk's animals keep the wash overlay; those from the drying desk are washed
// too, but without it. A new desk needs its own row here.
INSTANTIATE_TEST_SUITE_P(Desks, SavedPiles,
                         ::testing::Values(SavedLook{DeskKind::Haircut, 1, true, false, false, false},
                                           SavedLook{DeskKind::Washing, 2, true, true, true, false},
                                           SavedLook{DeskKind::Drying, 3, true, true, false, false},
                                           SavedLook{DeskKind::Nails, 5, false, false, false, false},
                                           SavedLook{DeskKind::Ribbon, 6, false, false, false, true}),
                         [](const ::testing::TestParamInfo<SavedLook>& info) {
                           return std::string(salon_test::DeskName(info.param.kind));
                         });

TEST(SavedWashingPile, IsDrawnFromTheFirstFiveKindsOnly) {
  auto prefs = std::make_unique<engine::MemoryPreferences>();
  // Written under the literal key before the world exists. If the desk's save name changed,
  // nothing would be restored and the size check below would fail.
  prefs->WriteInt("getMachineSaveWashingMachine", 60);
  salon_test::TestWorld world(salon_test::TestWorld::kFrameTime, 7, std::move(prefs));
  salon_test::CreateUIManager(world.World());
  const salon_test::Desk desk = salon_test::CreateDesk(world.World(), DeskKind::Washing);
  desk.machine->isMachineWorking = true;
  world.RunSeconds(0.6);
  // Sixty draws make the check meaningful: with six equally likely kinds, the chance of never
  // drawing Dog3 would be about 2 in 100,000.
  ASSERT_EQ(desk.output->singleMaterial.size(), 60u);
  for (const auto& handle : desk.output->singleMaterial)
    EXPECT_NE(handle->Find<IAnimal>()->AnimalType(), AnimalType::Dog3);
}

}  // namespace
