// The whole salon played from a fresh save by a scripted player, through the stick and the panels'
// buttons only: the start gift, the opening pad, customers of both areas through every desk, the
// money, every pad of the chain, the workers and the upgrades, the tutorial to its end. A watch checks the salon's rules every
// game second; half-way the game starts again on the same save and everything bought comes back.
//
// The long game (eight hours of game time, every upgrade to its last level) runs outside CI:
//   SALON_LONG_PLAY=1 build/tests/salon_tests --gtest_filter='SalonPlayThrough.LongGame*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "content/salon_economy.h"
#include "engine/core/world.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/place_after_bought.h"
#include "salon/level/ui_manager.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "tests/support/salon_watch.h"
#include "tests/support/scripted_player.h"
#include "tests/support/temporary_preferences_file.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;

constexpr double kMinutes = 60.0;

// What a restart must bring back, read from the scene and the save.
struct Progress {
  std::map<std::string, bool> bought;
  std::map<std::string, size_t> piles;
  std::map<std::string, float> upgrades;
  int balance = 0;
  int tutorialStep = 0;
  bool tutorialDone = false;

  bool operator==(const Progress&) const = default;
};

// The upgrade levels, as the save keeps them.
const char* const kUpgradeKeys[] = {
    "upgradeSpeed",          "maxCollectedLevel",          "incomeUpgradeLevel",        "HairCutMachinelevel",
    "DryingMachinelevel",    "NailMachinelevel",           "RibbonMachinelevel",        "upgSpeedHaircutDesk",
    "upgSpeedWashingDesk",   "upgSpeedDryingDesk",         "upgSpeedNailDesk",          "upgSpeedRibbonDesk",
    "maxCollectedLevelHaircutDesk", "maxCollectedLevelWashingDesk", "maxCollectedLevelDryingDesk",
    "maxCollectedLevelNailDesk",    "maxCollectedLevelRibbonDesk"};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  out << "balance " << p.balance << ", tutorial step " << p.tutorialStep << (p.tutorialDone ? " (done)" : "")
      << "; bought:";
  for (const auto& [name, yes] : p.bought) out << " " << name << "=" << yes;
  out << "; piles:";
  for (const auto& [name, n] : p.piles) out << " " << name << "=" << n;
  out << "; upgrades:";
  for (const auto& [name, level] : p.upgrades) out << " " << name << "=" << level;
  return out;
}

class SalonPlayThrough : public ::testing::Test {
 protected:
  void StartGame() {
    tw.reset();
    tw.emplace(file);
    content::InstallGame(tw->World());
    (*tw)->LoadScene(content::kBootScene);
    ASSERT_TRUE(tw->RunUntil([&] { return (*tw)->FindObject("Player") != nullptr; }, 5.0));
    watch.Watch(*tw);
    // The same player, with what it has done so far, in the game started again.
    if (bot) {
      bot->Play(*tw);
    } else {
      bot = std::make_unique<salon_test::ScriptedPlayer>(*tw, watch);
    }
    // The bought places show, and the money areas lay their piles, within the first second.
    bot->RunUntil([] { return false; }, 1.5);
  }

  // `withTable`: an animal on a desk's table counts with its input pile. The animal on the table as
  // the game ends is in neither saved pile and is not restored; the restored pile's newest animal
  // goes onto the table soon after the start.
  Progress Now(bool withTable) {
    Progress p;
    for (BuyPlace* pad : (*tw)->FindEvery<BuyPlace>(true)) {
      const bool bought = tw->Prefs().Has(pad->SaveName());
      p.bought[pad->SaveName()] = bought;
      // What a bought pad sold stands in the salon, and its pad is gone.
      const auto* reveal = pad->Object().Find<PlaceAfterBought>();
      if (bought && reveal && reveal->placeActivate) {
        p.bought[pad->SaveName() + " shown"] = reveal->placeActivate->ActiveWithParents() && !pad->Object().ActiveSelf();
      }
    }
    for (MachineController* machine : (*tw)->FindEvery<MachineController>()) {
      const std::string& name = machine->Object().Name();
      p.piles[name + " input"] = machine->convertedMaterials.size() + (withTable && machine->isMachineWorking ? 1 : 0);
      p.piles[name + " output"] = machine->_getMaterialFromMachine->singleMaterial.size();
    }
    for (MoneyManager* money : (*tw)->FindEvery<MoneyManager>()) {
      p.piles[money->Object().Parent()->Name() + " money"] = money->moneyList.size();
    }
    for (const char* key : kUpgradeKeys) {
      p.upgrades[key] = tw->Prefs().ReadFloat(key, static_cast<float>(tw->Prefs().ReadInt(key)));
    }
    p.balance = UIManager::instance->Score();
    p.tutorialStep = tw->Prefs().ReadInt("TutorialStep");
    p.tutorialDone = tw->Prefs().Has("TutorialIsCompleted");
    return p;
  }

  void ExpectNoFaults() {
    for (const std::string& fault : watch.Faults()) ADD_FAILURE() << fault;
  }

  void Report(const char* when) {
    const salon_test::ScriptedPlayer::Tally& done = bot->Done();
    std::cout << "[ salon    ] " << when << " at " << (playedBefore + tw->Time()) / kMinutes << " min of play: " << done.personSales
              << " walk-in and " << done.carSales << " car customers served, " << done.padsBought << " pads and "
              << done.upgradesBought << " upgrades bought, balance " << UIManager::instance->Score() << " ("
              << watch.Collected() << " collected, " << watch.PaidTotal() << " paid)\n";
  }

  // Plays up to the restart: the person area's desks, the car area and its nail desk bought, and car
  // animals left on the nail desk's input pile, as a player who quits in the middle of a round.
  void PlayTheFirstHalf() {
    ASSERT_TRUE(bot->PlayUntil([&] { return tw->Prefs().Has("NailDesk"); }, 30.0 * kMinutes))
        << "the nail desk was not bought";
    bot->LeaveAnimalsAt("CarArea", "NailMachine");
    EXPECT_GT((*tw)->FindObject("NailMachine")->Find<MachineController>()->convertedMaterials.size(), 0u);
    watch.CheckSavedPiles();
    Report("half-way");
  }

  // Starts the game again on the save and checks that it comes back as it was.
  void Restart() {
    const Progress before = Now(false);
    const double played = tw->Time();
    StartGame();
    bot->RunUntil([] { return false; }, 1.0);
    const Progress after = Now(true);
    EXPECT_EQ(after, before) << "before: " << before << "\nafter:  " << after;
    playedBefore += played;
  }

  std::shared_ptr<salon_test::TemporaryPreferencesFile> file = std::make_shared<salon_test::TemporaryPreferencesFile>();
  std::optional<salon_test::TestWorld> tw;
  salon_test::SalonWatch watch{content::kPileValue};
  std::unique_ptr<salon_test::ScriptedPlayer> bot;
  double playedBefore = 0.0;
};

TEST_F(SalonPlayThrough, FromTheFirstCoinToEveryPadBoughtWithARestartHalfWay) {
  StartGame();
  // The start gift lies at the person cashier; nothing else takes money before the opening pad.
  MoneyManager& gift = *(*tw)->FindObject("PersonCashier")->FindInDescendants<MoneyManager>();
  EXPECT_TRUE(bot->RunUntil([&] { return gift.moneyList.size() == 10u; }, 2.0));
  PlayTheFirstHalf();
  Restart();
  const bool done =
      bot->PlayUntil([&] { return bot->EveryPadBought() && bot->EachKindOfUpgradeBought(); }, 40.0 * kMinutes);
  Report("the second half");
  ExpectNoFaults();
  ASSERT_TRUE(done) << "not every pad and kind of upgrade was bought: " << Now(true);
  bot->StandAside(3.0);
  watch.CheckSavedPiles();
  Report("every pad bought");
  EXPECT_GT(bot->Done().personSales, 0);
  EXPECT_GT(bot->Done().carSales, 0);
  // The tutorial followed the road to its end, its steps passing as the player did each thing.
  EXPECT_EQ(tw->Prefs().ReadString("TutorialIsCompleted"), "True");
  ExpectNoFaults();
}

TEST_F(SalonPlayThrough, LongGameOfEightHoursBuysEveryUpgrade) {
  if (!std::getenv("SALON_LONG_PLAY")) GTEST_SKIP() << "set SALON_LONG_PLAY=1 to play eight hours of game time";
  StartGame();
  PlayTheFirstHalf();
  Restart();
  bot->PlayUntil([&] { return bot->EveryPadBought() && bot->EveryUpgradeBought(); }, 8.0 * 60.0 * kMinutes);
  Report("every upgrade bought");
  EXPECT_TRUE(bot->EveryPadBought());
  EXPECT_TRUE(bot->EveryUpgradeBought());
  // The rest of the eight hours, serving.
  bot->PlayUntil([] { return false; }, 8.0 * 60.0 * kMinutes - tw->Time() - playedBefore);
  bot->StandAside(3.0);
  watch.CheckSavedPiles();
  Report("eight hours");
  ExpectNoFaults();
}

}  // namespace
