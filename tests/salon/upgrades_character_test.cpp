/*
 * Plays the character upgrades through in a test world: standing in the zone fills a ring, the
 * full ring opens a panel, and the panel's buttons trade balance for a level and a bonus. Both are
 * kept under preference keys, and the later tests measure what they do to walking speed, stack
 * limit and sale payout, also after a restart on the same file. UpgradeSalon builds the scene, and
 * its starting balance must be stored before the UI manager is created. Purchases runs one set of
 * checks over the three upgrades, which PurchaseCase tells apart by keys, prices and member
 * pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/cashiers.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/sell_area_controller.h"
#include "salon/economy/upgrade_character_system.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/temporary_preferences_file.h"
#include "tests/support/test_world.h"
#include "tests/support/upgrade_fixtures.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using salon_test::TemporaryPreferencesFile;

const Vector3 kStart{0.f, 0.f, 0.f};
const Vector3 kZone{0.f, 0.f, 5.f};
// On the far side of the start, ten units from the zone, so that one move takes the player clear
// of it.
const Vector3 kAway{0.f, 0.f, -5.f};
// World time advances in whole frames, so the timing checks below allow a frame or two of slack.
constexpr double kFrame = salon_test::TestWorld::kFrameTime;

// The salon as the character upgrades see it: the balance, the player who walks under the stick,
// and the upgrade zone five units ahead of the player with price lists of three entries. A world on
// a preferences file can be started again on what an earlier one saved.
class UpgradeSalon {
 public:
  // Without a file the world uses preferences of its own. With one, the pointer is shared, so a
  // test can hold the file across two worlds.
  explicit UpgradeSalon(std::shared_ptr<const TemporaryPreferencesFile> file = nullptr, int balance = 0)
      : world_(file ? std::make_unique<salon_test::TestWorld>(std::move(file))
                    : std::make_unique<salon_test::TestWorld>()) {
    // Zero means "leave the stored balance alone": a restart on a file passes no balance and must
    // find the saved one. The write comes before the UI manager is created, because the manager
    // takes its score from this key when it starts.
    if (balance > 0) world_->Prefs().WriteInt("score", balance);
    ui = &salon_test::CreateUIManager(world_->World());
    player = salon_test::CreateWalkingPlayer(world_->World(), kStart);
    upgrades = salon_test::CreateCharacterUpgradeZone(world_->World(), kZone);
    world_->RunFrames(1);
  }

  salon_test::TestWorld& World() { return *world_; }
  engine::Preferences& Prefs() { return world_->Prefs(); }
  // The panel counts as open only if its parents are active too.
  bool PanelOpen() const { return upgrades.panel->ActiveWithParents(); }
  float Fill() const { return upgrades.ring->FillAmount(); }

  void StandIn() {
    player.movement->GetTransform().SetPosition(kZone);
    // The 2 s limit leaves ample room for the 0.6 s fill. A failed assertion returns from this
    // helper only, so the calling test still runs on.
    ASSERT_TRUE(world_->RunUntil([this] { return PanelOpen(); }, 2.0)) << "the panel never opened";
  }
  void StepOut() {
    player.movement->GetTransform().SetPosition(kAway);
    // The frame lets the zone notice the exit; drain and panel checks therefore start one frame
    // after the move.
    world_->RunFrames(1);
  }
  // World units per second along x, over half a second with the stick held right.
  float SidewaysSpeed() {
    player.stick->SetInput(Vector2(1.f, 0.f));
    const float from = player.movement->GetTransform().Position().x;
    const double start = world_->Time();
    // The distance is divided by the world time that really passed, since whole frames need not
    // add up to exactly 0.5 s. The walk moves the player about 2.5 units at the starting speed, so
    // a caller that needs the zone again has to call StandIn.
    world_->RunSeconds(0.5);
    player.stick->SetInput(Vector2(0.f));
    return (player.movement->GetTransform().Position().x - from) / static_cast<float>(world_->Time() - start);
  }

 private:
  // The world owns what the members below point to. Declared before them, it is created first and
  // destroyed last.
  std::unique_ptr<salon_test::TestWorld> world_;

 public:
  UIManager* ui = nullptr;
  salon_test::WalkingPlayer player;
  salon_test::CharacterUpgradeZone upgrades;
};

// Ring and panel.

TEST(CharacterUpgradeZone, TheRingFillsOverSixTenthsOfASecondAndThePanelOpensTheFrameAfter) {
  UpgradeSalon salon;
  EXPECT_FLOAT_EQ(salon.Fill(), 0.f);
  salon.player.movement->GetTransform().SetPosition(kZone);
  salon.World().RunFrames(1);
  // Taken after the entry frame, when the ring has already begun to fill. That is why the expected
  // time further down is 0.6 s less one frame.
  const double entered = salon.World().Time();
  float last = salon.Fill();
  EXPECT_GT(last, 0.f);
  // Stepping frame by frame shows that the fill grows on each frame and that the panel stays shut
  // until the ring is full.
  while (salon.Fill() < 1.f) {
    EXPECT_FALSE(salon.PanelOpen()) << "open at fill " << salon.Fill();
    salon.World().RunFrames(1);
    EXPECT_GT(salon.Fill(), last);
    last = salon.Fill();
    ASSERT_LT(salon.World().Time() - entered, 1.0) << "the ring never filled";
  }
  EXPECT_NEAR(salon.World().Time() - entered, 0.6 - kFrame, kFrame + 1e-6);
  // In the frame that fills the ring the panel is still closed; it takes one more frame to open.
  EXPECT_FALSE(salon.PanelOpen());
  salon.World().RunFrames(1);
  EXPECT_TRUE(salon.PanelOpen());
  // No balance is needed to open it, and it closes at once when the player walks off.
  EXPECT_EQ(salon.ui->Score(), 0);
  salon.StepOut();
  EXPECT_FALSE(salon.PanelOpen());
}

TEST(CharacterUpgradeZone, LeavingEarlyNeverOpensThePanelAndTheRingDrainsToZeroInTwoTenths) {
  UpgradeSalon salon;
  salon.player.movement->GetTransform().SetPosition(kZone);
  salon.World().RunSeconds(0.3);
  const float reached = salon.Fill();
  // Half of the 0.6 s fill has passed, so the ring stands near 0.3 / 0.6 = 0.5.
  EXPECT_NEAR(reached, 0.5f, 0.05f);
  salon.StepOut();
  const double left = salon.World().Time();
  float last = salon.Fill();
  EXPECT_LT(last, reached);
  // The drain has to fall on each frame without a pause, and the time limit inside ends the loop
  // if it stalls.
  while (salon.Fill() > 0.f) {
    salon.World().RunFrames(1);
    EXPECT_LT(salon.Fill(), last);
    last = salon.Fill();
    ASSERT_LT(salon.World().Time() - left, 0.5) << "the ring never emptied";
  }
  EXPECT_LE(salon.World().Time() - left, 0.2 + 1e-6);
  // Longer than a whole fill, so a fill that survived the exit would reach the end and open the
  // panel here.
  salon.World().RunSeconds(1.0);
  EXPECT_FLOAT_EQ(salon.Fill(), 0.f);
  EXPECT_FALSE(salon.PanelOpen());
}

TEST(CharacterUpgradeZone, ComingBackDuringTheDrainFillsAfreshOnceTheDrainIsOver) {
  UpgradeSalon salon;
  salon.StandIn();
  salon.StepOut();
  // Only a few frames of the 0.2 s drain have run when the player returns, so drain and new fill
  // overlap.
  salon.World().RunFrames(2);
  salon.player.movement->GetTransform().SetPosition(kZone);
  salon.World().RunFrames(1);
  const double back = salon.World().Time();
  // The drain still writes for the rest of its 0.2 s; from then on the fill counts from this entry.
  salon.World().RunSeconds(0.3);
  // At about 0.3 s the drain is over and the ring should show 0.3 / 0.6 = 0.5. A fill that began
  // only when the drain ended would lag clearly behind.
  EXPECT_NEAR(salon.Fill(), (salon.World().Time() - back) / 0.6, 0.05);
  EXPECT_FALSE(salon.PanelOpen());
  ASSERT_TRUE(salon.World().RunUntil([&] { return salon.PanelOpen(); }, 1.0));
  EXPECT_NEAR(salon.World().Time() - back, 0.6, 2 * kFrame + 1e-6);
}

TEST(CharacterUpgradeZone, AnEntryReportedTwiceLeavesNoFillToOpenThePanelAfterTheExit) {
  UpgradeSalon salon;
  salon.player.movement->GetTransform().SetPosition(kZone);
  salon.World().RunSeconds(0.3);
  auto* volume = salon.upgrades.zone->Object().Find<engine::Collider>();
  // Switching the zone's collider off for a frame and on again, with the player standing still
  // inside, brings about the second entry.
  volume->SetEnabled(false);
  salon.World().RunFrames(1);
  volume->SetEnabled(true);
  salon.World().RunFrames(2);
  salon.StepOut();
  // The exit has to end the fills of both entries: one left running would need at most 0.6 s and
  // would open the panel within this second.
  salon.World().RunSeconds(1.0);
  EXPECT_FALSE(salon.PanelOpen());
  EXPECT_FLOAT_EQ(salon.Fill(), 0.f);
}

// The three purchases.

enum class Kind { Speed, Capacity, Income };

// One row of the purchase table. The member pointers name a button, a label and a purchase method
// without needing an object, so the rows can be built before any world exists; each test applies
// them to its own salon.
struct PurchaseCase {
  const char* name;
  Kind kind;
  const char* levelKey;
  const char* bonusKey;
  const char* analyticsName;
  // As CharacterUpgradePrices has them.
  std::vector<int> prices;
  engine::Button* salon_test::CharacterUpgradeZone::*button;
  engine::TextLabel* salon_test::CharacterUpgradeZone::*price;
  void (UpgradeCharacterSystem::*buy)();
};

// GoogleTest calls this to print a case, which would otherwise appear as raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class Purchases : public ::testing::TestWithParam<PurchaseCase> {
 protected:
  // The member access binds tighter than the pointer-to-member operator, so this reads the case's
  // pointer first and then applies it to the zone. The outer brackets are needed before
  // dereferencing the result.
  static engine::Button& ButtonOf(UpgradeSalon& salon) { return *(salon.upgrades.*GetParam().button); }
  static const engine::TextLabel& PriceOf(UpgradeSalon& salon) { return *(salon.upgrades.*GetParam().price); }
  // The level as its key holds it (the speed level is a float).
  static float Level(UpgradeSalon& salon) {
    // The fallback of -1 tells a key that was never written from a stored level of 0.
    return GetParam().kind == Kind::Speed ? salon.Prefs().ReadFloat(GetParam().levelKey, -1.f)
                                          : static_cast<float>(salon.Prefs().ReadInt(GetParam().levelKey, -1));
  }
  static float Bonus(UpgradeSalon& salon) {
    // Read with the same type choice and the same -1 fallback as the level.
    return GetParam().kind == Kind::Speed ? salon.Prefs().ReadFloat(GetParam().bonusKey, -1.f)
                                          : static_cast<float>(salon.Prefs().ReadInt(GetParam().bonusKey, -1));
  }
};

TEST_P(Purchases, AClickPaysThePriceRaisesTheLevelAndShowsTheNextPrice) {
  const PurchaseCase& c = GetParam();
  // 100 covers the dearest first price, 40, so each case can pay.
  UpgradeSalon salon(nullptr, 100);
  salon.StandIn();
  EXPECT_EQ(PriceOf(salon).Text(), std::to_string(c.prices[0]));
  ButtonOf(salon).Click();
  EXPECT_EQ(salon.ui->Score(), 100 - c.prices[0]);
  EXPECT_EQ(salon.Prefs().ReadInt("score"), 100 - c.prices[0]);
  EXPECT_FLOAT_EQ(Level(salon), 1.f);
  EXPECT_FLOAT_EQ(Bonus(salon), c.kind == Kind::Speed ? 0.05f : 1.f);
  EXPECT_EQ(PriceOf(salon).Text(), std::to_string(c.prices[1]));
  EXPECT_TRUE(salon.player.levelUp->IsPlaying());
  // The whole list is compared, so one click must send exactly this one record.
  const std::vector<engine::ProgressionRecord> sent{
      {engine::ProgressionStatus::Start, "Upgrade", c.analyticsName, "", 0}};
  EXPECT_EQ(salon.World().Analytics().Records(), sent);
}

TEST_P(Purchases, TheLastPriceLeavesMaxOnADeadButtonAndNothingMoreIsSold) {
  const PurchaseCase& c = GetParam();
  UpgradeSalon salon(nullptr, 1000);
  salon.StandIn();
  // One click per price. For income that is 40 + 50 + 60 = 150, which leaves 850 of the 1000 and
  // the level at 3, one past the last price index.
  for (size_t i = 0; i < c.prices.size(); ++i) ButtonOf(salon).Click();
  const int paid = c.prices[0] + c.prices[1] + c.prices[2];
  EXPECT_EQ(salon.ui->Score(), 1000 - paid);
  EXPECT_FLOAT_EQ(Level(salon), 3.f);
  EXPECT_EQ(PriceOf(salon).Text(), "MAX");
  EXPECT_FALSE(ButtonOf(salon).interactable);
  // Even called past its dead button, the purchase sells nothing more.
  (salon.upgrades.zone->*c.buy)();
  EXPECT_EQ(salon.ui->Score(), 1000 - paid);
  EXPECT_FLOAT_EQ(Level(salon), 3.f);
  // One record per sale: the extra call above must not add a fourth.
  EXPECT_EQ(salon.World().Analytics().Records().size(), 3u);
}

TEST_P(Purchases, ABalanceOneBelowThePriceChangesNothing) {
  const PurchaseCase& c = GetParam();
  // One short of the first price: 9 for speed, 14 for capacity, 39 for income.
  UpgradeSalon salon(nullptr, c.prices[0] - 1);
  salon.StandIn();
  ButtonOf(salon).Click();
  EXPECT_EQ(salon.ui->Score(), c.prices[0] - 1);
  // The bonus key may be absent or hold 0. Presence is checked first because Bonus returns -1 for
  // an absent key, which would look like a change.
  EXPECT_FALSE(salon.Prefs().Has(c.bonusKey) && Bonus(salon) != 0.f);
  EXPECT_LE(Level(salon), 0.f);
  EXPECT_EQ(PriceOf(salon).Text(), std::to_string(c.prices[0]));
  // Being short of money must not look like being sold out: the button stays live and keeps its
  // price.
  EXPECT_TRUE(ButtonOf(salon).interactable);
  EXPECT_FALSE(salon.player.levelUp->IsPlaying());
  EXPECT_TRUE(salon.World().Analytics().Records().empty());
}

// For speed the two keys are easily swapped: "upgradeSpeed" holds the level and "speedUpgrade" the
// bonus. The analytics names are compared letter by letter, so their spelling has to match what
// the purchase sends. The case names become part of the test names and must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    EachPurchase, Purchases,
    ::testing::Values(PurchaseCase{"Speed", Kind::Speed, "upgradeSpeed", "speedUpgrade", "Speed upgrade",
                                   {10, 20, 30}, &salon_test::CharacterUpgradeZone::speedButton,
                                   &salon_test::CharacterUpgradeZone::speedPrice, &UpgradeCharacterSystem::SpeedUpgrade},
                      PurchaseCase{"Capacity", Kind::Capacity, "maxCollectedLevel", "maxCollected",
                                   "Capasity upgrade", {15, 25, 35}, &salon_test::CharacterUpgradeZone::capacityButton,
                                   &salon_test::CharacterUpgradeZone::capacityPrice,
                                   &UpgradeCharacterSystem::MaxFollowerCapasityUpgrade},
                      PurchaseCase{"Income", Kind::Income, "incomeUpgradeLevel", "incomeUpgrade", "Income upgrade",
                                   {40, 50, 60}, &salon_test::CharacterUpgradeZone::incomeButton,
                                   &salon_test::CharacterUpgradeZone::incomePrice, &UpgradeCharacterSystem::IncomeUpgrade}),
    [](const auto& info) { return std::string(info.param.name); });

// What the readers make of the bonuses.

TEST(CharacterUpgradeReaders, SpeedPurchasesQuickenTheWalkByFiveHundredthsThenAQuarter) {
  UpgradeSalon salon(nullptr, 100);
  // The speed without upgrades, to which the stored bonus is added below.
  EXPECT_NEAR(salon.SidewaysSpeed(), 5.f, 1e-3f);
  salon.StandIn();
  salon.upgrades.speedButton->Click();
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("upgradeSpeed"), 1.f);
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("speedUpgrade"), 0.05f);
  EXPECT_NEAR(salon.SidewaysSpeed(), 5.05f, 1e-3f);
  // The measured walk has carried the player sideways, so the player is put back in the zone
  // before the second purchase.
  salon.StandIn();
  salon.upgrades.speedButton->Click();
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("upgradeSpeed"), 2.f);
  // The second step adds 0.25 to the 0.05 already stored, so the bonus is 0.30 and the speed 5 +
  // 0.30.
  EXPECT_FLOAT_EQ(salon.Prefs().ReadFloat("speedUpgrade"), 0.30f);
  EXPECT_NEAR(salon.SidewaysSpeed(), 5.30f, 1e-3f);
}

TEST(CharacterUpgradeReaders, TwoCapacityPurchasesLetTheStackHoldTwoMore) {
  UpgradeSalon salon(nullptr, 100);
  salon.StandIn();
  salon.upgrades.capacityButton->Click();
  salon.upgrades.capacityButton->Click();
  EXPECT_EQ(salon.Prefs().ReadInt("maxCollectedLevel"), 2);
  EXPECT_EQ(salon.Prefs().ReadInt("maxCollected"), 2);
  PlayerStackController& stack = *salon.player.stack;
  // Two purchases raise the limit from 20 to 22. With 21 items there is still room; the 22nd makes
  // the check report a full stack.
  for (int i = 0; i < 21; ++i) stack.stackedMaterials.push_back(salon.World()->CreateObject("Item").GetHandle());
  EXPECT_FALSE(stack.CheckMaxCarryCount());
  stack.stackedMaterials.push_back(salon.World()->CreateObject("Item").GetHandle());
  EXPECT_TRUE(stack.CheckMaxCarryCount());
}

// A cashier far off to the side of the upgrade zone, with no start gift on its money area: the
// piles there are the sale's. One sale of an animal groomed three times pays 6 piles, plus one per
// income purchase.
TEST(CharacterUpgradeReaders, EachIncomePurchaseAddsAPileToEverySale) {
  UpgradeSalon salon(nullptr, 500);
  engine::World& world = salon.World().World();
  // Written before the cashier is built, so its money area finds the key in place and lays out no
  // gift that would spoil the count.
  salon.Prefs().WriteInt(MoneyManager::kFirstCollectionKey, 0);
  const Vector3 far(30.f, 0.f, 0.f);
  const salon_test::CustomerArea area = salon_test::CreateCustomerArea(world, {.offset = far});
  content::CashierSpec spec;
  spec.name = "Cashier";
  spec.zone = far + Vector3(11.f, 0.f, -3.f);
  spec.moneyArea = far + Vector3(11.f, 0.f, -7.f);
  spec.exit = &world.CreateObject("Exit");
  spec.exit->GetTransform().SetPosition(far + Vector3(20.f, 0.f, -10.f));
  SellAreaController& cashier = content::BuildCashier(world, area.cleanLine->Object(), spec);
  const MoneyManager& money = *cashier.Object().FindInDescendants<MoneyManager>();
  salon.World().RunSeconds(1.1);

  salon.StandIn();
  salon.upgrades.incomeButton->Click();
  // The two purchases cost 40 + 50, well within the 500.
  salon.upgrades.incomeButton->Click();
  ASSERT_EQ(salon.Prefs().ReadInt("incomeUpgrade"), 2);

  StackSystem& pile = *area.cleanPile;
  engine::SceneObject& animal = world.CreateCopy(salon_test::AnimalTemplate(3), pile.materialDropPos->Position(),
                                                 engine::IdentityRotation(), pile.Object().Parent());
  // The animal is placed and listed before DropPointHandle moves the drop position on, as for any
  // landing on a pile.
  area.cleanLine->cleanAnimals.push_back(animal.GetHandle());
  pile.DropPointHandle();
  engine::SceneObject& customer = world.CreateCopy(salon_test::PersonCustomerTemplate(),
                                                   area.cleanSlots[0]->Position(), engine::IdentityRotation());
  customer.SetTag(std::string(TagManager::CUSTOMER_CLEAN_TAG));
  area.cleanLine->cleanCustomerList.push_back(customer.GetHandle());
  // The count is kept beside the list, so a customer added by hand has to be added to both.
  area.cleanLine->cleanListCount += 1;

  salon.player.movement->GetTransform().SetPosition(spec.zone);
  salon.World().RunSeconds(1.0);
  // Six piles for an animal groomed three times, plus one for each of the two income purchases.
  EXPECT_EQ(money.moneyList.size(), 8u);
}

// Scenario: the player walks into the zone under the stick, buys speed, and walks out faster.
TEST(CharacterUpgradeReaders, APlayerWhoWalksInAndBuysSpeedWalksOutFaster) {
  UpgradeSalon salon(nullptr, 50);
  salon.player.stick->SetInput(Vector2(0.f, 1.f));
  // A ring above zero is the sign that the player has entered. Letting go of the stick at once
  // keeps the player inside while the ring fills.
  ASSERT_TRUE(salon.World().RunUntil([&] { return salon.Fill() > 0.f; }, 3.0)) << "never reached the zone";
  salon.player.stick->SetInput(Vector2(0.f));
  ASSERT_TRUE(salon.World().RunUntil([&] { return salon.PanelOpen(); }, 1.0));
  salon.upgrades.speedButton->Click();
  EXPECT_EQ(salon.ui->Score(), 40);
  salon.player.stick->SetInput(Vector2(0.f, -1.f));
  const double start = salon.World().Time();
  const float from = salon.player.movement->GetTransform().Position().z;
  salon.World().RunSeconds(1.0);
  // Walking out lowers z, so the start minus the end gives a positive speed.
  const float speed = (from - salon.player.movement->GetTransform().Position().z) /
                      static_cast<float>(salon.World().Time() - start);
  EXPECT_NEAR(speed, 5.05f, 1e-3f);
  EXPECT_FALSE(salon.PanelOpen());
}

// Saved levels.

TEST(CharacterUpgradeLevels, TheLabelsShowThePriceOfEachStoredLevelWhenEnabled) {
  // A bare world is used because UpgradeSalon runs a frame while it is built, and the labels are
  // to be read before the first frame.
  salon_test::TestWorld world;
  world.Prefs().WriteFloat("upgradeSpeed", 2.f);
  world.Prefs().WriteInt("incomeUpgradeLevel", 1);
  salon_test::CreateUIManager(world.World());
  const auto upgrades = salon_test::CreateCharacterUpgradeZone(world.World(), kZone);
  // The level is the index into the price list: speed level 2 shows the third price, 30, income
  // level 1 the second, 50, and the missing capacity level counts as 0 and shows 15.
  EXPECT_EQ(upgrades.speedPrice->Text(), "30");
  EXPECT_EQ(upgrades.capacityPrice->Text(), "15");
  EXPECT_EQ(upgrades.incomePrice->Text(), "50");
  EXPECT_FALSE(world.Prefs().Has("maxCollectedLevel"));
  world.RunFrames(1);
  // The missing level key is written as 0 during the first frame, not when the zone is created.
  EXPECT_EQ(world.Prefs().ReadInt("maxCollectedLevel", -1), 0);
}

TEST(CharacterUpgradeLevels, EverythingBoughtComesBackAfterARestart) {
  auto file = std::make_shared<TemporaryPreferencesFile>();
  {
    // The inner scope destroys the first world before the second one opens the same file.
    UpgradeSalon first(file, 500);
    first.StandIn();
    first.upgrades.speedButton->Click();
    for (int i = 0; i < 3; ++i) first.upgrades.capacityButton->Click();
    first.upgrades.incomeButton->Click();
    first.upgrades.incomeButton->Click();
    // Speed once is 10, capacity three times 15 + 25 + 35 = 75, and income twice 40 + 50 = 90, so
    // 325 remain.
    EXPECT_EQ(first.ui->Score(), 500 - 10 - 75 - 90);
  }
  UpgradeSalon again(file);
  EXPECT_EQ(again.ui->Score(), 500 - 10 - 75 - 90);
  EXPECT_EQ(again.upgrades.speedPrice->Text(), "20");
  EXPECT_EQ(again.upgrades.capacityPrice->Text(), "MAX");
  // The sold-out state is worked out again from the stored level, with no click in this world.
  EXPECT_FALSE(again.upgrades.capacityButton->interactable);
  EXPECT_EQ(again.upgrades.incomePrice->Text(), "60");
  EXPECT_EQ(again.Prefs().ReadInt("incomeUpgrade"), 2);
  // The base of 20 plus the three capacity purchases.
  EXPECT_EQ(again.player.stack->maxStackCount, 23);
  EXPECT_NEAR(again.SidewaysSpeed(), 5.05f, 1e-3f);
}

}  // namespace
