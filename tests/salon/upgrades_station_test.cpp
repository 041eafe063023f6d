/*
 * Buys upgrades at a desk in two ways, from the speed tap and from the panel that opens around the
 * player, and checks the balance, the saved keys, the labels and the effect on the desk.
 * DeskUpgrades sets up the whole scene in its constructor, with the balance saved before the UI
 * manager is created. Tests then either call the tap directly or enter the panel's zone and click
 * its buttons, since the panel's listeners exist only during a visit. The tap's levels are saved
 * under the desk's object name, the panel's under keys ending in its suffix. Parameterised tests
 * measure working time and pile size, and the last test restarts on the same preferences file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "salon/economy/machine_upgrade_ui_opener.h"
#include "salon/economy/machines_upgrader.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/station_fixtures.h"
#include "tests/support/temporary_preferences_file.h"
#include "tests/support/test_world.h"
#include "tests/support/upgrade_fixtures.h"

namespace {

using engine::Vector3;
using salon_test::DeskKind;
using salon_test::TemporaryPreferencesFile;

const Vector3 kAway{0.f, 0.f, -12.f};
const Vector3 kTapAt{0.f, 0.f, 5.f};
const Vector3 kPanelAt{0.f, 0.f, -6.f};
// The last entry only marks the end of the list: 20 and 40 can be paid, 60 never is, so the tap
// goes from level 1 to level 3.
const std::vector<int> kTapPrices{20, 40, 60};

// One desk with its speed tap (prices 20, 40, 60) and its upgrade panel (suffix "Desk1"), the
// balance and the player waiting away from the desk; on a preferences file when given one, so a
// later salon can start again on what this one saved.
class DeskUpgrades {
 public:
  // The optional file is tested before it is moved into the world, and without one the world uses
  // its default preferences. The desk must exist before the tap and the panel, which are both
  // built onto it.
  explicit DeskUpgrades(DeskKind kind = DeskKind::Haircut, int balance = 0,
                        std::shared_ptr<const TemporaryPreferencesFile> file = nullptr,
                        std::vector<int> tapPrices = kTapPrices)
      : world_(file ? std::make_unique<salon_test::TestWorld>(std::move(file))
                    : std::make_unique<salon_test::TestWorld>()) {
    // A balance of 0 writes nothing, so a salon started again on a file keeps the score saved
    // there instead of having it overwritten.
    if (balance > 0) world_->Prefs().WriteInt("score", balance);
    ui = &salon_test::CreateUIManager(World());
    desk = salon_test::CreateDesk(World(), kind);
    tap = salon_test::CreateDeskSpeedTap(World(), desk, std::move(tapPrices), kTapAt);
    panel = salon_test::CreateDeskPanel(World(), desk, "Desk1", kPanelAt);
    player = salon_test::CreateStationPlayer(World(), kAway);
  }

  engine::World& World() { return world_->World(); }
  salon_test::TestWorld& Test() { return *world_; }
  engine::Preferences& Prefs() { return world_->Prefs(); }
  [[nodiscard]] std::string SpeedKey() const { return desk.root->Name(); }
  // This is the value the panel's speed levels set; the tap's bonus is seen in WorkTime instead.
  [[nodiscard]] float AnimSpeed() const { return desk.deskAnimator->GetFloat(TagManager::ANIM_SPEED_FLOAT); }

  // Moves the player into the zone and gives it two frames to react. It returns void because
  // ASSERT_TRUE needs that; a failure ends this helper, not the test that called it.
  void EnterPanel() {
    player.MoveTo(kPanelAt);
    world_->RunFrames(2);
    ASSERT_TRUE(panel.panel->ActiveSelf()) << "the panel did not open";
  }
  void LeavePanel() {
    player.MoveTo(kAway);
    world_->RunFrames(2);
  }
  // Seconds from the player's entry into the work zone to the finish of one animal of the desk's
  // level, put on the input pile and taken onto the table first.
  double WorkTime() {
    engine::SceneObject& animal = salon_test::PutOnInputPile(World(), desk, salon_test::DeskLevel(desk.kind));
    const int before = desk.Progression(animal);
    // The animal must be on the table before the player arrives, or the time spent taking it would
    // be counted as work. EXPECT_TRUE is used because a function returning double cannot hold an
    // ASSERT.
    EXPECT_TRUE(world_->RunUntil([&] { return desk.machine->isMachineWorking; }, 3.0)) << "nothing was taken";
    player.MoveTo(desk.WorkAt());
    // One frame lets the work zone notice the player before the clock is read.
    world_->RunFrames(1);
    const double entered = world_->Time();
    EXPECT_TRUE(world_->RunUntil([&] { return desk.Progression(animal) > before; }, 5.0)) << "never finished";
    const double lasted = world_->Time() - entered;
    // Leaves the work zone, so that no further work is done on the player's account.
    player.MoveTo(kAway);
    world_->RunFrames(2);
    return lasted;
  }

 private:
  // Declared ahead of the public members, so the world is built before they are filled and
  // destroyed after them.
  std::unique_ptr<salon_test::TestWorld> world_;

 public:
  UIManager* ui = nullptr;
  salon_test::Desk desk;
  salon_test::DeskSpeedTap tap;
  salon_test::DeskPanel panel;
  salon_test::StationPlayer player;
};

// The speed tap.

TEST(DeskSpeedTap, TheFirstEnablingStoresATenthAtLevelOneAndShowsTheFirstPrice) {
  DeskUpgrades salon;
  // The fallbacks of -1 would show through if the tap had stored nothing.
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("HaircutMachine", -1.f), 0.1f);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel", -1), 1);
  EXPECT_EQ(salon.tap.price->Text(), "20$");
}

TEST(DeskSpeedTap, EachTapPaysTheNextPriceAndTheLastEntryIsNeverCharged) {
  DeskUpgrades salon(DeskKind::Haircut, 200);
  salon.Test().RunFrames(1);
  // The first tap costs 20 of 200, moves level 1 to 2 and the bonus from 0.1 to 0.2, and the label
  // goes on to the next price.
  salon.tap.upgrader->UpgradeMachine();
  EXPECT_EQ(salon.ui->Score(), 180);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel"), 2);
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("HaircutMachine"), 0.2f);
  EXPECT_EQ(salon.tap.price->Text(), "40$");
  EXPECT_TRUE(salon.desk.deskAnimator->IsTriggerSet("upgrade"));
  EXPECT_TRUE(salon.tap.vfx->IsPlaying());

  // The second tap costs 40, leaving 140. Level 3 reaches the last entry of the list, so the label
  // reads MAX rather than 60.
  salon.tap.upgrader->UpgradeMachine();
  EXPECT_EQ(salon.ui->Score(), 140);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel"), 3);
  // Tenths have no exact float form, so a small tolerance is allowed.
  EXPECT_NEAR(salon.Prefs().ReadFloat("HaircutMachine"), 0.3f, 1e-6f);
  EXPECT_EQ(salon.tap.price->Text(), "MAX");

  // A tap at the maximum is told apart by its label alone, which changes from "MAX" to "Max";
  // balance and level stay as they were.
  salon.tap.upgrader->UpgradeMachine();
  EXPECT_EQ(salon.tap.price->Text(), "Max");
  EXPECT_EQ(salon.ui->Score(), 140);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel"), 3);
}

TEST(DeskSpeedTap, AListOfOnePriceIsAtItsMaximumFromTheStart) {
  // The only price is also the last entry, so level 1 is already the maximum and the 20 is never
  // charged although the balance would cover it.
  DeskUpgrades salon(DeskKind::Haircut, 200, nullptr, {20});
  EXPECT_EQ(salon.tap.price->Text(), "MAX");
  salon.tap.upgrader->UpgradeMachine();
  EXPECT_EQ(salon.tap.price->Text(), "Max");
  EXPECT_EQ(salon.ui->Score(), 200);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel"), 1);
}

TEST(DeskSpeedTap, TooLittleMoneyChangesNothingNotEvenTheLabel) {
  // One short of the first price of 20, the closest balance that must still be refused.
  DeskUpgrades salon(DeskKind::Haircut, 19);
  salon.Test().RunFrames(1);
  salon.tap.upgrader->UpgradeMachine();
  EXPECT_EQ(salon.ui->Score(), 19);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel"), 1);
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("HaircutMachine"), 0.1f);
  EXPECT_EQ(salon.tap.price->Text(), "20$");
  EXPECT_FALSE(salon.desk.deskAnimator->IsTriggerSet("upgrade"));
  EXPECT_FALSE(salon.tap.vfx->IsPlaying());
}

// A press and a release on the tap's collider, through the main camera, buy one level; a press
// that slides off it buys nothing.
TEST(DeskSpeedTap, AClickOnTheTapInTheWorldBuysALevel) {
  DeskUpgrades salon(DeskKind::Haircut, 100);
  engine::SceneObject& eye = salon.World().CreateObject("MainCamera");
  eye.SetTag(std::string(engine::Camera::kMainCameraTag));
  // Places the camera at (0, 8, -1), above and in front of the tap, and turns it towards the tap.
  const Vector3 from = kTapAt + Vector3(0.f, 8.f, -6.f);
  eye.GetTransform().SetPositionAndRotation(from, engine::RotationLookingAt(from, kTapAt));
  auto& camera = eye.AddComponent<engine::Camera>();
  salon.Test().RunFrames(2);
  const engine::Vector2 screen(1080.f, 1920.f);
  // Aims half a unit above the tap's origin and projects that point to the screen, so the press
  // goes through the same camera and screen size as the pointer's ray.
  const Vector3 point = camera.WorldToScreenPoint(kTapAt + Vector3(0.f, 0.5f, 0.f), screen);
  const engine::Vector2 onTap(point.x, point.y);

  ASSERT_TRUE(engine::Pointer::PressAt(salon.World(), onTap, screen));
  // The release near the screen's corner is off the tap, so the press before it counts for nothing
  // and the balance stays at 100.
  engine::Pointer::ReleaseAt(salon.World(), engine::Vector2(10.f, 10.f), screen);
  EXPECT_EQ(salon.ui->Score(), 100);
  engine::Pointer::PressAt(salon.World(), onTap, screen);
  // Pressed and released on the same point, the tap sells its first level for 20.
  engine::Pointer::ReleaseAt(salon.World(), onTap, screen);
  EXPECT_EQ(salon.ui->Score(), 80);
  EXPECT_EQ(salon.Prefs().ReadInt("HaircutMachinelevel"), 2);
}

// One desk kind with a number of taps and the expected working time, 2 - 0.1 * (taps + 1) seconds:
// no tap gives 1.9, two taps give 1.7.
struct WorkCase {
  const char* name;
  DeskKind kind;
  int taps;
  double seconds;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

class BoughtWorkTime : public ::testing::TestWithParam<WorkCase> {};

// The tap's tenth is there before any purchase: the desks work 1.9 s, and 0.1 s less per tap.
TEST_P(BoughtWorkTime, IsTwoSecondsLessTheStoredBonus) {
  const WorkCase& c = GetParam();
  // The balance of 1000 covers the most taps a case makes, two for 20 + 40.
  DeskUpgrades salon(c.kind, 1000);
  salon.Test().RunFrames(1);
  for (int i = 0; i < c.taps; ++i) salon.tap.upgrader->UpgradeMachine();
  EXPECT_NEAR(salon.WorkTime(), c.seconds, salon_test::TestWorld::kFrameTime + 1e-6);
}

// The name function turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Desks, BoughtWorkTime,
                         ::testing::Values(WorkCase{"HaircutUnbought", DeskKind::Haircut, 0, 1.9},
                                           WorkCase{"HaircutTwoTaps", DeskKind::Haircut, 2, 1.7},
                                           WorkCase{"DryingOneTap", DeskKind::Drying, 1, 1.8},
                                           WorkCase{"NailsOneTap", DeskKind::Nails, 1, 1.8},
                                           WorkCase{"RibbonUnbought", DeskKind::Ribbon, 0, 1.9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The desk's panel.

TEST(DeskPanel, StartsAtLevelZeroAndSetsTheInputCapacityAHundredthOfASecondAfterEnabling) {
  DeskUpgrades salon;
  EXPECT_EQ(salon.Prefs().ReadInt("maxCollectedLevelDesk1", -1), 0);
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("upgSpeedDesk1", -1.f), 0.f);
  // No time has passed yet, so this is the desk's own capacity, before the panel has replaced it.
  EXPECT_EQ(salon.desk.input->maxConvertedMaterial, 8);
  // Runs past the hundredth of a second after which the panel sets the base capacity of 12.
  salon.Test().RunSeconds(0.02);
  EXPECT_EQ(salon.desk.input->maxConvertedMaterial, 12);
  EXPECT_EQ(salon.panel.speedLevel->Text(), "0");
  EXPECT_EQ(salon.panel.speedPrice->Text(), "30");
  EXPECT_EQ(salon.panel.capacityLevel->Text(), "0");
  EXPECT_EQ(salon.panel.capacityPrice->Text(), "30");
  EXPECT_FLOAT_EQ(salon.AnimSpeed(), 0.f);
  EXPECT_FALSE(salon.panel.panel->ActiveSelf());
}

TEST(DeskPanel, OpensWhileThePlayerStaysAndTakesOnlyItsOwnListenersAwayOnLeaving) {
  DeskUpgrades salon(DeskKind::Haircut, 100);
  int contentClicks = 0;
  // Stands for a listener the content attached itself, which the panel must leave in place when it
  // clears its own.
  salon.panel.speedButton->AddContentListener([&] { ++contentClicks; });
  salon.EnterPanel();
  // The content's listener and the panel's one make two; the capacity button has the panel's
  // alone.
  EXPECT_EQ(salon.panel.speedButton->ListenerCount(), 2u);
  EXPECT_EQ(salon.panel.capacityButton->ListenerCount(), 1u);
  salon.LeavePanel();
  EXPECT_FALSE(salon.panel.panel->ActiveSelf());
  EXPECT_EQ(salon.panel.speedButton->ListenerCount(), 1u);
  EXPECT_EQ(salon.panel.capacityButton->ListenerCount(), 0u);
  // Opening and closing the panel must not fire the button.
  EXPECT_EQ(contentClicks, 0);
}

TEST(DeskPanel, FiveSpeedLevelsCostThirtyToFiveHundredThenShowMax) {
  DeskUpgrades salon(DeskKind::Haircut, 1000);
  salon.EnterPanel();
  // The price at index i buys level i + 1. Together they come to 880, so 120 of the 1000 is left
  // at the end.
  const int prices[] = {30, 50, 100, 200, 500};
  int balance = 1000;
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(salon.panel.speedPrice->Text(), std::to_string(prices[level]));
    salon.panel.speedButton->Click();
    balance -= prices[level];
    EXPECT_EQ(salon.ui->Score(), balance);
    EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("upgSpeedDesk1"), static_cast<float>(level + 1));
    // The stored bonus is half a unit above the level held before the click: 0.5 after the first
    // purchase, 4.5 after the fifth.
    EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("speedUpgradeDesk1"), static_cast<float>(level) + 0.5f);
    EXPECT_EQ(salon.panel.speedLevel->Text(), std::to_string(level + 1));
    // The desk's animator gets the whole level, not the stored bonus, so the first purchase sets
    // 1.
    EXPECT_FLOAT_EQ(salon.AnimSpeed(), static_cast<float>(level + 1));
  }
  EXPECT_EQ(salon.panel.speedPrice->Text(), "MAX");
  // The button that ran out is switched off by itself; the other row can still sell.
  EXPECT_FALSE(salon.panel.speedButton->interactable);
  EXPECT_TRUE(salon.panel.capacityButton->interactable);
  // The character's own keys stay untouched by a desk's purchases.
  EXPECT_FALSE(salon.Prefs().Has("upgradeSpeed"));
  EXPECT_FALSE(salon.Prefs().Has("maxCollected"));
}

TEST(DeskPanel, FiveCapacityLevelsWidenTheInputPileFromTwelveToTwentyTwo) {
  DeskUpgrades salon(DeskKind::Haircut, 1000);
  salon.EnterPanel();
  EXPECT_EQ(salon.desk.input->maxConvertedMaterial, 12);
  for (int level = 1; level <= 5; ++level) {
    salon.panel.capacityButton->Click();
    // Each level adds 2 to the base of 12, and the bonus is saved apart from the level: level 3
    // saves 6 and gives a capacity of 18.
    EXPECT_EQ(salon.desk.input->maxConvertedMaterial, 12 + 2 * level);
    EXPECT_EQ(salon.Prefs().ReadInt("maxCollectedDesk1"), 2 * level);
    EXPECT_EQ(salon.Prefs().ReadInt("maxCollectedLevelDesk1"), level);
    EXPECT_EQ(salon.panel.capacityLevel->Text(), std::to_string(level));
  }
  // Capacity follows the same price steps as speed, 30 + 50 + 100 + 200 + 500.
  EXPECT_EQ(salon.ui->Score(), 1000 - 880);
  EXPECT_EQ(salon.panel.capacityPrice->Text(), "MAX");
  EXPECT_FALSE(salon.panel.capacityButton->interactable);
}

TEST(DeskPanel, TooLittleMoneyBuysNeitherLevel) {
  // One short of the first price in both rows.
  DeskUpgrades salon(DeskKind::Haircut, 29);
  salon.EnterPanel();
  salon.panel.speedButton->Click();
  salon.panel.capacityButton->Click();
  EXPECT_EQ(salon.ui->Score(), 29);
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("upgSpeedDesk1"), 0.f);
  EXPECT_EQ(salon.Prefs().ReadInt("maxCollectedLevelDesk1"), 0);
  EXPECT_EQ(salon.desk.input->maxConvertedMaterial, 12);
  EXPECT_EQ(salon.panel.speedPrice->Text(), "30");
  EXPECT_EQ(salon.panel.capacityPrice->Text(), "30");
}

// Switching the zone's volume off and on while the player stands in it reports a second entry
// with no exit between: a click still buys one level.
TEST(DeskPanel, AnEntryReportedTwiceStillBuysOncePerClick) {
  DeskUpgrades salon(DeskKind::Haircut, 1000);
  salon.EnterPanel();
  auto* volume = salon.panel.opener->Object().Find<engine::Collider>();
  // The volume stays off for a frame and then gets two frames to find the player again, who has
  // not moved.
  volume->SetEnabled(false);
  salon.Test().RunFrames(1);
  volume->SetEnabled(true);
  salon.Test().RunFrames(2);
  salon.panel.capacityButton->Click();
  // A listener added twice would sell two levels for 30 + 50 and leave 920; 970 shows that one was
  // sold.
  EXPECT_EQ(salon.ui->Score(), 970);
  EXPECT_EQ(salon.Prefs().ReadInt("maxCollectedLevelDesk1"), 1);
}

// A panel left without its suffix would share the character upgrades' keys: it sells nothing and
// leaves the character's walking bonus and carrying levels as they were.
TEST(DeskPanel, WithoutItsOwnNameSellsNothingAndLeavesTheCharactersKeysAlone) {
  salon_test::TestWorld world;
  world.Prefs().WriteInt("score", 1000);
  // Values a character would have saved from its own upgrades, each different from what an
  // untouched desk would hold, so that any write by the panel shows.
  world.Prefs().WriteFloat("speedUpgrade", 0.3f);
  world.Prefs().WriteInt("maxCollectedLevel", 2);
  world.Prefs().WriteInt("maxCollected", 2);
  UIManager& ui = salon_test::CreateUIManager(world.World());
  const salon_test::Desk desk = salon_test::CreateDesk(world.World(), DeskKind::Haircut);
  const salon_test::DeskPanel panel = salon_test::CreateDeskPanel(world.World(), desk, "", kPanelAt);
  // The player starts inside the zone, so the panel opens without a move.
  salon_test::CreateStationPlayer(world.World(), kPanelAt);
  world.RunSeconds(0.1);
  // Checked before the clicks, since a panel that never opened would also sell nothing and the
  // rest would pass for the wrong reason.
  ASSERT_TRUE(panel.panel->ActiveSelf());
  // The character's saved level of 2 must not appear as the desk's.
  EXPECT_EQ(panel.capacityLevel->Text(), "0");
  panel.speedButton->Click();
  panel.capacityButton->Click();
  EXPECT_EQ(ui.Score(), 1000);
  EXPECT_FLOAT_EQ(world.Prefs().ReadFloat("speedUpgrade"), 0.3f);
  EXPECT_EQ(world.Prefs().ReadInt("maxCollectedLevel"), 2);
  EXPECT_EQ(world.Prefs().ReadInt("maxCollected"), 2);
  EXPECT_EQ(desk.input->maxConvertedMaterial, 12);
}

// A saved capacity level and the number of animals the input pile then holds, 12 + 2 * level.
struct PileCase {
  const char* name;
  int capacityLevel;
  size_t holds;
};

void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }

class InputPileLimit : public ::testing::TestWithParam<PileCase> {};

// The player brings 18 animals for the desk; the machine takes none while its output pile waits
// to be collected, so the input pile fills to its limit and the rest stay on the player's back.
TEST_P(InputPileLimit, FollowsTheSavedCapacityLevel) {
  salon_test::TestWorld world;
  // Saved before the panel is created, so the panel starts from this level as it would after a
  // restart.
  world.Prefs().WriteInt("maxCollectedLevelDesk1", GetParam().capacityLevel);
  salon_test::CreateUIManager(world.World());
  const salon_test::Desk desk = salon_test::CreateDesk(world.World(), DeskKind::Haircut);
  salon_test::CreateDeskPanel(world.World(), desk, "Desk1", kPanelAt);
  // Nine animals put straight into the output list keep the machine from taking any off the input
  // pile, which would make room for more.
  for (int i = 0; i < 9; ++i) desk.output->singleMaterial.push_back(world->CreateCopy(salon_test::AnimalTemplate(9)).GetHandle());
  const salon_test::StationPlayer player = salon_test::CreateStationPlayer(world.World(), kAway);
  // Past the desk's pile rebuild, half a second after start.
  world.RunSeconds(0.6);
  // Eighteen is more than either case can hold, so the pile's limit and not the supply decides the
  // result.
  for (int i = 0; i < 18; ++i) salon_test::LoadOntoPlayer(world.World(), player, 0);
  player.MoveTo(desk.InputAt());
  // Long enough for the unloading to reach the limit and stop.
  world.RunSeconds(4.0);
  EXPECT_EQ(desk.machine->convertedMaterials.size(), GetParam().holds);
  // What the pile refused stays with the player: 6 at level zero, 2 at level two.
  EXPECT_EQ(player.stack->StackedMaterialList().size(), 18 - GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(Levels, InputPileLimit,
                         ::testing::Values(PileCase{"LevelZero", 0, 12}, PileCase{"LevelTwo", 2, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything bought at a desk comes back after a restart on the same save.
TEST(DeskUpgradeLevels, ComeBackAfterARestart) {
  // Shared by both salons, so the file outlives the first one.
  auto file = std::make_shared<TemporaryPreferencesFile>();
  {
    // The inner scope destroys the first salon before the second opens the same file.
    DeskUpgrades first(DeskKind::Haircut, 1000, file);
    first.EnterPanel();
    first.panel.speedButton->Click();
    first.panel.speedButton->Click();
    for (int i = 0; i < 3; ++i) first.panel.capacityButton->Click();
    first.tap.upgrader->UpgradeMachine();
    // Two speed levels cost 30 + 50, three capacity levels 30 + 50 + 100 and one tap 20, which
    // leaves 720.
    EXPECT_EQ(first.ui->Score(), 1000 - 80 - 180 - 20);
  }
  // The balance of 0 leaves the saved score alone, so the 720 has to come from the file.
  DeskUpgrades again(DeskKind::Haircut, 0, file);
  again.Test().RunSeconds(0.02);
  EXPECT_EQ(again.ui->Score(), 720);
  // Three saved levels give 12 + 6.
  EXPECT_EQ(again.desk.input->maxConvertedMaterial, 18);
  EXPECT_FLOAT_EQ(again.AnimSpeed(), 2.f);
  EXPECT_EQ(again.panel.speedLevel->Text(), "2");
  EXPECT_EQ(again.panel.speedPrice->Text(), "100");
  EXPECT_EQ(again.panel.capacityLevel->Text(), "3");
  EXPECT_EQ(again.panel.capacityPrice->Text(), "200");
  EXPECT_EQ(again.tap.price->Text(), "40$");
  // One tap brings the stored bonus to 0.2, hence 1.8 s. The two speed levels bought at the panel
  // do not shorten this time.
  EXPECT_NEAR(again.WorkTime(), 1.8, salon_test::TestWorld::kFrameTime + 1e-6);
}

}  // namespace
