// What the end of a headless run tells of the game played: the customers served in each area, the
// places bought and the tutorial's step, counted as a scripted player plays from a fresh save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/run_report.h"
#include "content/game_content.h"
#include "content/salon_economy.h"
#include "salon/animal_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_watch.h"
#include "tests/support/scripted_player.h"
#include "tests/support/test_world.h"

namespace {

TEST(RunReport, CountsTheCustomersServedAndThePlacesBoughtOfAGamePlayed) {
  salon_test::TestWorld tw;
  content::InstallGame(tw.World());
  tw->LoadScene(content::kBootScene);
  salon_app::RunReport report;
  ASSERT_TRUE(tw.RunUntil(
      [&] {
        report.Frame(tw.World());
        return tw->FindObject("Player") != nullptr;
      },
      5.0));
  salon_test::SalonWatch watch(content::kPileValue);
  watch.Watch(tw);
  salon_test::ScriptedPlayer player(tw, watch);
  // Served, seen from outside: a customer on its way out with its animal back.
  std::vector<engine::Handle<engine::SceneObject>> served;
  player.everyFrame = [&] {
    report.Frame(tw.World());
    for (CustomerController* customer : tw->FindEvery<CustomerController>()) {
      engine::SceneObject& who = customer->Object();
      if (who.Tag() != TagManager::CUSTOMER_CLEAN_TAG || !who.FindInDescendants<AnimalController>()) continue;
      if (std::find(served.begin(), served.end(), who.GetHandle()) == served.end()) served.push_back(who.GetHandle());
    }
  };
  ASSERT_TRUE(player.PlayUntil([&] { return served.size() >= 3; }, 600.0));
  // The last ones paid are still on their way out with their animals.
  player.RunUntil([] { return false; }, 1.0);

  const std::string text = report.Text(tw.World());
  EXPECT_NE(text.find("customers served: " + std::to_string(served.size()) + " on foot, 0 by car\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("sales: " + std::to_string(served.size()) + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("places bought: " + std::to_string(player.Done().padsBought) + " of 9 ("), std::string::npos)
      << text;
  EXPECT_NE(text.find("HairCut1"), std::string::npos) << text;
  // The tutorial has followed the first sale.
  const int step = tw.Prefs().ReadInt("TutorialStep");
  EXPECT_GT(step, 0);
  EXPECT_NE(text.find("tutorial step: " + std::to_string(step) + "\n"), std::string::npos) << text;
}

TEST(RunReport, AFreshSalonHasServedNobodyAndBoughtNothing) {
  salon_test::TestWorld tw;
  content::InstallGame(tw.World());
  tw->LoadScene(content::kBootScene);
  salon_app::RunReport report;
  for (int i = 0; i < 300; ++i) {
    tw.RunFrames(1);
    report.Frame(tw.World());
  }
  EXPECT_EQ(report.Text(tw.World()),
            "customers served: 0 on foot, 0 by car\nsales: 0\nplaces bought: 0 of 9\ntutorial step: 0\n");
}

}  // namespace
