// The money area: piles laid nine to a layer, the saved count and the start gift, a collection's
// credit, label, order and vibrations, and each pile's flight into the character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text_label.h"
#include "salon/economy/money_manager.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "tests/support/economy_fixtures.h"
#include "tests/support/salon_fixtures.h"

namespace {

using EventScripts::GameAssets::GameEvents::VoidEvent;
using engine::SceneObject;
using engine::Vector3;

// With the area at the origin, a pile's world position equals the coordinates that Cell gives, so
// the two are compared without an offset.
const Vector3 kCell{0.f, 0.f, 0.f};
const Vector3 kAway{10.f, 0.f, 0.f};
// The area's name ends its key, so this must match the name given in Build. It is spelled out
// because some tests write it before there is an area to ask.
const std::string kKey = "savedMoneyCountTill";

class MoneyArea : public ::testing::Test {
 protected:
  // Creates the stage but no money area, so a test can still set the preferences that the area
  // reads at start.
  explicit MoneyArea(int balance = 0) {
    stage = salon_test::CreateEconomyStage(tw.World(), kAway, balance, 10);
  }
  // Has to come before any use of Piles, PileAt or money, since the pointer is null until then.
  void Build() { money = &salon_test::CreateMoneyArea(tw.World(), "Till", kCell, &taken); }

  // Runs to the frame at which the start-up's second is over and the first piles appear.
  void RunStartUp() {
    tw.RunFrames(1);
    // Fits only a start that has piles to lay; with none the wait runs out and the assertion
    // fails.
    ASSERT_TRUE(tw.RunUntil([&] { return !money->moneyList.empty(); }, 1.5));
  }
  size_t Piles() const { return money->moneyList.size(); }
  // The index is not checked and must be below Piles().
  Vector3 PileAt(size_t k) const { return money->moneyList[k]->GetTransform().Position(); }
  void StepOn() { stage.player->GetTransform().SetPosition(kCell); }

  salon_test::TestWorld tw;
  salon_test::EconomyStage stage;
  VoidEvent taken;
  MoneyManager* money = nullptr;
};

// The k-th pile: line k mod 3 along z, column (k mod 9) div 3 along x, layer k div 9 upward.
Vector3 Cell(int k) {
  // Integer division does the grouping: pile 5 gives x = 5 / 3 = 1, y = 0, z = 2, and pile 10
  // gives 10 % 9 = 1, so x = 0, y = 1, z = 1.
  return Vector3(static_cast<float>((k % 9) / 3), static_cast<float>(k / 9), static_cast<float>(k % 3));
}

TEST_F(MoneyArea, AFirstStartLaysTheGiftOfTenPilesOnTheThreeByThreeRule) {
  Build();
  const double start = tw.Time();
  RunStartUp();
  EXPECT_NEAR(tw.Time() - start, 1.0, 0.021);
  // Just one pile at this moment shows that the gift is laid pile by pile and not in one go.
  EXPECT_EQ(Piles(), 1u);
  ASSERT_TRUE(tw.RunUntil([&] { return Piles() == 10; }, 1.0));
  EXPECT_FALSE(tw.Prefs().Has(kKey)) << "the count is written once the run's last wait is over";
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_TRUE(engine::ApproximatelyEqual(PileAt(k), Cell(static_cast<int>(k)), 1e-4f)) << "pile " << k;
    EXPECT_EQ(money->moneyList[k]->Parent(), &money->Object());
  }
  // The tenth pile began the second layer; the cell waits over the second line.
  EXPECT_TRUE(engine::ApproximatelyEqual(money->spawnPosition->Position(), Vector3(0.f, 1.f, 1.f), 1e-4f));
  ASSERT_TRUE(tw.RunUntil([&] { return tw.Prefs().Has(kKey); }, 0.2));
  EXPECT_EQ(tw.Prefs().ReadInt(kKey), 10);
  tw.RunSeconds(0.5);
  // The last pile laid has had the least time to reach its full size.
  EXPECT_EQ(money->moneyList[9]->GetTransform().LocalScale(), Vector3(1.f));
}

// The field laid is the expected total: 10 stored piles and a gift of 10 make 20, while a player
// who has collected before gets the stored piles alone.
struct StartCase {
  const char* name;
  int stored;
  bool collectedBefore;
  size_t laid;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from MoneyArea.
class MoneyAreaStart : public MoneyArea, public ::testing::WithParamInterface<StartCase> {};

// Uncollected piles come back; the gift comes beside them until the player has collected once.
TEST_P(MoneyAreaStart, LaysTheSavedPilesAndTheGiftUntilTheFirstCollection) {
  const StartCase& c = GetParam();
  // Both preferences go in before Build, because the area reads them when it starts.
  tw.Prefs().WriteInt(kKey, c.stored);
  if (c.collectedBefore) tw.Prefs().WriteInt(MoneyManager::kFirstCollectionKey, 0);
  Build();
  tw.RunSeconds(3.0);
  EXPECT_EQ(Piles(), c.laid);
  // The fallback of -1 tells a missing key from a stored 0, which the none_saved case needs.
  EXPECT_EQ(tw.Prefs().ReadInt(kKey, -1), static_cast<int>(c.laid));
  for (size_t k = 0; k < Piles(); ++k) {
    EXPECT_TRUE(engine::ApproximatelyEqual(PileAt(k), Cell(static_cast<int>(k)), 1e-4f)) << "pile " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(MoneyArea, MoneyAreaStart,
                         ::testing::Values(StartCase{"seven_saved", 7, true, 7},
                                           StartCase{"ten_saved_and_the_gift", 10, false, 20},
                                           StartCase{"none_saved", 0, true, 0}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Starts with twelve saved piles and no gift: a full layer of nine and three on the second. The 2
// s cover the start-up second and the laying.
class MoneyCollection : public MoneyArea {
 protected:
  MoneyCollection() {
    tw.Prefs().WriteInt(MoneyManager::kFirstCollectionKey, 0);
    tw.Prefs().WriteInt(kKey, 12);
    Build();
    tw.RunSeconds(2.0);
  }
};

TEST_F(MoneyCollection, CreditsEveryPileAtOnceThenFliesThemNewestFirstOneAFrame) {
  ASSERT_EQ(Piles(), 12u);
  // A copy of the list, since the manager's own loses its piles in the collection. The handles
  // still tell when each pile is destroyed.
  std::vector<engine::Handle<SceneObject>> piles = money->moneyList;
  std::vector<Vector3> cells;
  for (const auto& pile : piles) cells.push_back(pile->GetTransform().Position());
  int balanceWhenTaken = -1;
  // The listener reads the balance while the event is being raised, so 120 there proves that the
  // credit comes before the event.
  taken.AddListener(engine::Callback<>::Of(this, "taken", [&] { balanceWhenTaken = stage.ui->Score(); }));

  StepOn();
  std::vector<size_t> flownOrder;
  // Dereferences the pile, so it is only used during the twelve frames below, 0.24 s in all,
  // before the first flight has ended.
  auto moved = [&](size_t k) { return !engine::ApproximatelyEqual(piles[k]->GetTransform().Position(), cells[k], 1e-4f); };
  ASSERT_TRUE(tw.RunUntil([&] { return stage.ui->Score() > 0; }, 0.5));
  // Twelve piles at 10 each, credited before most of them have left their cells.
  EXPECT_EQ(stage.ui->Score(), 120);
  EXPECT_EQ(balanceWhenTaken, 120);
  EXPECT_EQ(money->moneyEarnedTxt->Text(), "+120$");
  EXPECT_TRUE(money->moneyEarnedTxt->Object().ActiveSelf());
  const double takenAt = tw.Time();
  // The first check runs before any further frame, so one pile must already be flying in the frame
  // of the credit; hence frame + 1.
  for (int frame = 0; frame < 12; ++frame) {
    size_t flying = 0;
    for (size_t k = 0; k < piles.size(); ++k) flying += moved(k) ? 1 : 0;
    EXPECT_EQ(flying, static_cast<size_t>(frame + 1)) << "one more pile each frame";
    // The decrement inside the condition visits 11 down to 0 and stops without wrapping the
    // unsigned index.
    for (size_t k = piles.size(); k-- > 0;) {
      if (moved(k) && std::find(flownOrder.begin(), flownOrder.end(), k) == flownOrder.end()) flownOrder.push_back(k);
    }
    tw.RunFrames(1);
  }
  std::vector<size_t> newestFirst;
  for (size_t k = 12; k-- > 0;) newestFirst.push_back(k);
  EXPECT_EQ(flownOrder, newestFirst);
  // Twelve requests of 10, one for each pile; the parentheses make this a count and a value, not a
  // list of two.
  EXPECT_EQ(tw.Vibrations().Requests(), std::vector<int>(12, 10));
  EXPECT_EQ(tw.Prefs().ReadInt(kKey, -1), 0);
  EXPECT_TRUE(tw.Prefs().Has(MoneyManager::kFirstCollectionKey));

  ASSERT_TRUE(tw.RunUntil([&] { return !money->moneyEarnedTxt->Object().ActiveSelf(); }, 3.0));
  EXPECT_NEAR(tw.Time() - takenAt, 2.0, 0.021);
  // The oldest pile flies last, so once it is gone all have landed, and the unchanged balance
  // shows that landing credits nothing more.
  ASSERT_TRUE(tw.RunUntil([&] { return !piles[0]; }, 2.0));
  EXPECT_EQ(stage.ui->Score(), 120);

  // The next piles start again on the first cell.
  money->MoneyCreaterRacing(1);
  // No frame has run since the call, so the first pile is laid within the call itself.
  ASSERT_EQ(Piles(), 1u);
  EXPECT_TRUE(engine::ApproximatelyEqual(PileAt(0), Cell(0), 1e-4f));
}

TEST_F(MoneyCollection, APileDivesIntoTheCharacterWhereverItWalks) {
  // The newest pile is the first to fly, so its flight has begun by the end of the two frames
  // below.
  engine::Handle<SceneObject> pile = money->moneyList.back();
  StepOn();
  tw.RunFrames(2);
  // Over the character's head within its spread, 0.25 s after the flight began.
  tw.RunSeconds(0.24);
  const Vector3 top = pile->GetTransform().Position();
  EXPECT_GE(top.y, 1.75f - 1e-3f);
  EXPECT_LE(top.y, 2.5f + 1e-3f);
  EXPECT_LE(std::abs(top.x - kCell.x), 0.25f + 1e-3f);
  // The character walks off during the pause and the dive.
  stage.stick->SetInput({1.f, 0.f});
  // The pause of 0.15 s and then 13 frames of dive.
  tw.RunSeconds(0.15 + 0.26);
  const Vector3 character = stage.player->GetTransform().Position();
  // Unless the character has moved well away, a pile diving at its old place would pass the next
  // check too.
  EXPECT_GT(character.x, 1.f);
  stage.stick->SetInput({0.f, 0.f});
  EXPECT_TRUE(engine::ApproximatelyEqual(pile->GetTransform().Position(), character + Vector3(0.f, 0.75f, 0.f), 0.11f));
  ASSERT_TRUE(tw.RunUntil([&] { return !pile; }, 1.0));
}

TEST_F(MoneyCollection, AnEntryDuringTheFlightsCreditsEachPileOnce) {
  StepOn();
  // One pile leaves each frame, so after these four frames and the two outside the area some of
  // the twelve still lie there when the player enters again.
  tw.RunFrames(4);
  stage.player->GetTransform().SetPosition(kAway);
  tw.RunFrames(2);
  StepOn();
  tw.RunSeconds(1.0);
  EXPECT_EQ(stage.ui->Score(), 120);
  EXPECT_EQ(tw.Vibrations().Requests().size(), 12u);
}

TEST_F(MoneyCollection, PilesLaidDuringACollectionStayCountedAndComeBack) {
  StepOn();
  // The credit has been given but most piles have not flown yet, so the new run is laid into a
  // collection in progress.
  tw.RunFrames(1);
  ASSERT_EQ(stage.ui->Score(), 120);
  money->MoneyCreaterRacing(3);
  tw.RunSeconds(1.0);
  // The three piles of the run went on lying from the first cell; they are what is saved.
  EXPECT_EQ(stage.ui->Score(), 120);
  EXPECT_EQ(Piles(), 3u);
  // Saving 0 would lose the new piles, and 15 would bring back those already paid for.
  EXPECT_EQ(tw.Prefs().ReadInt(kKey, -1), 3);
}

TEST_F(MoneyCollection, OthersWalkingOnTheAreaTakeNothing) {
  int raised = 0;
  taken.AddListener(engine::Callback<>::Of(this, "count", [&] { ++raised; }));
  // The stage's own player stays at kAway, so the passerby is the only one on the area.
  salon_test::CreatePasserby(tw.World(), kCell, "Customer");
  tw.RunSeconds(0.5);
  EXPECT_EQ(Piles(), 12u);
  EXPECT_EQ(stage.ui->Score(), 0);
  EXPECT_EQ(raised, 0);
}

}  // namespace
