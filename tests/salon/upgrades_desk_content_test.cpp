// The salon's desk upgrades as the content wires them onto a desk: the tap keeps its levels under
// the desk's own name, the panel's rows reach the desk, and the worker's row buys the desk's speed.
#include <gtest/gtest.h>

#include "content/desk_upgrades.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "salon/level/ui_manager.h"
#include "salon/stations/add_material_to_machine.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The panel zone lies six units in front of the desk, and the waiting place a further six away, so
// a step between the two enters or leaves the zone.
const Vector3 kPanelAt{0.f, 0.f, -6.f};
const Vector3 kAway{0.f, 0.f, -12.f};

// Builds one haircut desk with its upgrades, a saved balance of 1000 and a player waiting outside
// the panel's zone. The tests then work through what the content attached, found by object names,
// so renaming a child in the content breaks these lookups.
class DeskUpgradeContent : public ::testing::Test {
 protected:
  DeskUpgradeContent() {
    // Saved before the UI manager is created, so that its score starts from 1000.
    world.Prefs().WriteInt("score", 1000);
    ui = &salon_test::CreateUIManager(world.World());
    desk = salon_test::CreateDesk(world.World(), salon_test::DeskKind::Haircut);
    worker = &desk.workerAnimator->Object();
    content::DeskUpgradeSpec spec;
    spec.title = "HAIRCUT";
    spec.panelName = "HaircutDesk";
    spec.tapPrices = {50, 100, 150};
    spec.tapAt = Vector3(0.f, 0.f, 5.f);
    spec.panelAt = kPanelAt;
    spec.worker = worker;
    // Built as a scene is, so every field is set before the components come to life.
    world.World().CreateCopy(
        [&](engine::World& w) -> SceneObject& {
          // The upgrades are attached to the desk's own root, and the callback hands back the
          // child that holds them.
          content::AddDeskUpgrades(w, *desk.root, spec);
          return *desk.root->FindChild("Upgrades");
        },
        desk.root);
    player = salon_test::CreateStationPlayer(world.World(), kAway);
    // Gives the delayed part of the panel's start time to run before a test looks at the desk.
    world.RunSeconds(0.1);
  }

  engine::Button& Row(const char* name) { return *desk.root->FindChild(std::string("DeskUpgradePanelCanvas/DeskUpgradePanel/") + name)->Find<engine::Button>(); }
  const engine::TextLabel& RowLabel(const char* row, const char* label) {
    return *Row(row).Object().FindChild(label)->Find<engine::TextLabel>();
  }
  // Steps away first, so a second call makes a fresh entry even when the player already stands at
  // the panel. The two frames after each move let the zone notice it.
  void Visit() {
    player.MoveTo(kAway);
    world.RunFrames(2);
    player.MoveTo(kPanelAt);
    world.RunFrames(2);
  }

  // Declared before the members that point into it, so it is destroyed after them.
  salon_test::TestWorld world;
  UIManager* ui = nullptr;
  salon_test::Desk desk;
  SceneObject* worker = nullptr;
  salon_test::StationPlayer player;
};

TEST_F(DeskUpgradeContent, TheTapKeepsItsLevelsUnderTheDesksOwnNameAndShowsItsPrice) {
  // The fallback of -1 tells a missing key from a stored level of 1.
  EXPECT_EQ(world.Prefs().ReadInt("HaircutMachinelevel", -1), 1);
  const auto* price = desk.root->FindChild("Upgrades/SpeedTap/PriceSign/Price")->Find<engine::TextLabel>();
  EXPECT_EQ(price->Text(), "50$");
}

TEST_F(DeskUpgradeContent, ThePanelsRowsReachTheDesk) {
  Visit();
  Row("DeskCapacityButton").Click();
  // The first capacity level adds 2 to the starting 12.
  EXPECT_EQ(desk.input->maxConvertedMaterial, 14);
  EXPECT_EQ(RowLabel("DeskCapacityButton", "Level").Text(), "1");
  Row("DeskSpeedButton").Click();
  EXPECT_FLOAT_EQ(desk.deskAnimator->GetFloat("anim_speed"), 1.f);
  EXPECT_EQ(RowLabel("DeskSpeedButton", "Price").Text(), "50");
  // Each row sells its first level for 30, which leaves 940.
  EXPECT_EQ(ui->Score(), 1000 - 30 - 30);
}

TEST_F(DeskUpgradeContent, TheWorkersRowShowsOnlyForAWorkerAtWorkAndBuysTheDesksSpeed) {
  worker->SetActiveSelf(false);
  Visit();
  EXPECT_FALSE(Row("WorkerButton").Object().ActiveSelf());
  worker->SetActiveSelf(true);
  Visit();
  // The first visit found the worker inactive and the row hidden; only the visit after the worker
  // is switched on has to show it.
  ASSERT_TRUE(Row("WorkerButton").Object().ActiveWithParents());
  Row("WorkerButton").Click();
  EXPECT_EQ(world.Prefs().ReadInt("HaircutMachinelevel"), 2);
  // The worker's row charges the tap's first price, 1000 - 50, and raises the tap's own saved
  // level from 1 to 2.
  EXPECT_EQ(ui->Score(), 950);
}

}  // namespace
