// A new player's first visit in the real salon, on the real preferences file: the start gift is
// collected, the salon opened, a customer served and paid; the game then starts again and the
// balance, the bought places and the uncollected money come back.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>

#include "content/game_content.h"
#include "engine/core/math.h"
#include "engine/input/joystick.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/sell_area_controller.h"
#include "salon/i_animal.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "tests/support/temporary_preferences_file.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Free floor: the aisle in front of the desks, the aisle between the desks and the person clean
// line, and a spot beside the person cashier away from its money.
const Vector3 kFrontAisle{-3.2f, 0.f, -4.2f};
const Vector3 kLeftAisleFront{-9.8f, 0.f, -4.2f};
const Vector3 kLeftAisleBack{-9.8f, 0.f, 3.8f};
const Vector3 kBesideTheCashier{-7.f, 0.f, 2.2f};

class SalonRoad : public ::testing::Test {
 protected:
  void StartGame() {
    tw.reset();
    tw.emplace(file);
    content::InstallGame(tw->World());
    (*tw)->LoadScene(content::kFirstSalonScene);
    tw->RunFrames(1);
    player = (*tw)->FindObject("Player");
    stick = (*tw)->FindFirst<engine::Joystick>();
    ASSERT_TRUE(player && stick);
  }

  // Steers with the stick, aiming anew each frame, until the character stands within 0.3 of `to`.
  // Legs with waypoints keep to the aisles, round the counters and clear of other zones.
  bool WalkTo(std::initializer_list<Vector3> legs) {
    for (const Vector3& to : legs) {
      if (!WalkTo(to)) return false;
    }
    return true;
  }
  bool WalkTo(const Vector3& to, double maxSeconds = 15.0) {
    const bool arrived = tw->RunUntil(
        [&] {
          const Vector3 p = player->GetTransform().Position();
          const engine::Vector2 way(to.x - p.x, to.z - p.z);
          if (glm::length(way) < 0.3f) return true;
          stick->SetInput(glm::normalize(way));
          return false;
        },
        maxSeconds);
    stick->SetInput({0.f, 0.f});
    return arrived;
  }

  MoneyManager& MoneyOf(const char* cashier) {
    return *(*tw)->FindObject(cashier)->FindInDescendants<MoneyManager>();
  }
  Vector3 Where(const char* name) { return (*tw)->FindObject(name)->GetTransform().Position(); }
  int Balance() { return UIManager::instance->Score(); }

  std::shared_ptr<salon_test::TemporaryPreferencesFile> file = std::make_shared<salon_test::TemporaryPreferencesFile>();
  std::optional<salon_test::TestWorld> tw;
  SceneObject* player = nullptr;
  engine::Joystick* stick = nullptr;
};

TEST_F(SalonRoad, FromTheStartGiftToAPaidCustomerAndBackAfterARestart) {
  StartGame();
  MoneyManager& personMoney = MoneyOf("PersonCashier");
  ASSERT_TRUE(tw->RunUntil([&] { return personMoney.moneyList.size() == 10; }, 3.0));

  // The start gift, collected.
  ASSERT_TRUE(WalkTo(personMoney.Object().GetTransform().Position()));
  tw->RunSeconds(0.5);
  EXPECT_EQ(Balance(), 100);

  // The first pad opens the salon.
  BuyPlace& open = *(*tw)->FindObject("BuyPadHairCut1")->Find<BuyPlace>();
  ASSERT_TRUE(WalkTo({kLeftAisleFront, open.GetTransform().Position()}));
  ASSERT_TRUE(tw->RunUntil([&] { return tw->Prefs().Has("HairCut1"); }, 3.0));
  EXPECT_EQ(Balance(), 50);
  tw->RunSeconds(1.5);
  EXPECT_TRUE((*tw)->FindObject("SalonOpen")->ActiveSelf());
  EXPECT_FALSE(open.Object().ActiveSelf());

  // A customer walks in and leaves its animal; the player carries it off. The grooming desks are
  // not part of this road: the animal is taken as groomed for the clean desk.
  DirtyLineController& dirty = *(*tw)->FindFirst<DirtyLineController>();
  ASSERT_TRUE(tw->RunUntil([&] { return !dirty.droppedPets.empty(); }, 40.0));
  ASSERT_TRUE(WalkTo({kFrontAisle, dirty.Object().FindChild("FloorPickUp")->GetTransform().Position()}));
  auto& stack = *player->Find<PlayerStackController>();
  ASSERT_TRUE(tw->RunUntil([&] { return !stack.StackedMaterialList().empty(); }, 2.0));
  // Out of the pick-up zone first, so nothing more is loaded after the grooming below.
  ASSERT_TRUE(WalkTo(kFrontAisle));
  for (const auto& animal : stack.StackedMaterialList()) animal->Find<IAnimal>()->SetAnimalProgression(3);

  CleanLineController& clean = *(*tw)->FindObject("PersonArea")->FindChild("CleanDesk")->Find<CleanLineController>();
  ASSERT_TRUE(WalkTo({kLeftAisleFront, kLeftAisleBack, clean.GetTransform().Position()}));
  ASSERT_TRUE(tw->RunUntil([&] { return stack.StackedMaterialList().empty(); }, 3.0));
  ASSERT_TRUE(tw->RunUntil([&] { return !clean.cleanCustomerList.empty(); }, 20.0));

  // At the cashier the customer pays 6 piles for its washed, cut and dried animal.
  const int balanceBefore = Balance();
  ASSERT_TRUE(WalkTo(Where("PersonCashier")));
  ASSERT_TRUE(tw->RunUntil([&] { return personMoney.moneyList.size() >= 6; }, 3.0));
  EXPECT_TRUE(tw->Prefs().Has(SellAreaController::kCashierOpenKey));
  SceneObject& lounge = *(*tw)->FindObject("BuyPadWaitingCorner");
  EXPECT_TRUE(lounge.Child(0).ActiveSelf());
  // Out of the cashier's zone, away from the money.
  ASSERT_TRUE(WalkTo(kBesideTheCashier));
  tw->RunSeconds(1.0);
  const size_t uncollected = personMoney.moneyList.size();
  EXPECT_EQ(Balance(), balanceBefore);
  EXPECT_EQ(tw->Errors().Count(), 0);

  // The game starts again on what it saved.
  StartGame();
  EXPECT_EQ(Balance(), 50);
  tw->RunSeconds(0.1);
  EXPECT_TRUE((*tw)->FindObject("SalonOpen")->ActiveSelf());
  tw->RunSeconds(2.0);
  EXPECT_FALSE((*tw)->FindObject("BuyPadHairCut1")->ActiveSelf());
  EXPECT_TRUE((*tw)->FindObject("BuyPadWaitingCorner")->Child(0).ActiveSelf());
  MoneyManager& again = MoneyOf("PersonCashier");
  EXPECT_EQ(again.moneyList.size(), uncollected) << "no start gift once the player has collected";
  EXPECT_FALSE((*tw)->FindObject("CarArea")->ActiveSelf()) << "the car area, with its cashier, is not bought";

  // Collected now, they fly into the character and count at last.
  ASSERT_TRUE(WalkTo(again.Object().GetTransform().Position()));
  tw->RunSeconds(1.5);
  EXPECT_EQ(Balance(), 50 + 10 * static_cast<int>(uncollected));
  EXPECT_TRUE(again.moneyList.empty());
  EXPECT_EQ(again.Object().ChildCount(), 3u) << "the flown piles are gone; the cell, mark and label stay";
  EXPECT_EQ(tw->Errors().Count(), 0);
}

}  // namespace
