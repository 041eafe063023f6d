// The cashier: its pace, the hand-back of the newest clean animal to the front customer, what the
// customer pays, its walk out, and the first sale's camera shot and next pad, once for the game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/buy_pads.h"
#include "content/cashiers.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "engine/render/virtual_camera.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/place_after_bought.h"
#include "salon/economy/sell_area_controller.h"
#include "salon/player/player_movement.h"
#include "salon/stack/stack_system.h"
#include "salon/tag_manager.h"
#include "tests/support/economy_fixtures.h"
#include "tests/support/salon_fixtures.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The player starts here, well outside the cashier's zone, so nothing is sold until a test calls
// StepIn. The money area lies 4 units from the zone along z, so a player standing at kZone is not
// placed on the piles that the tests count.
const Vector3 kAway{20.f, 0.f, 20.f};
const Vector3 kZone{11.f, 0.f, -3.f};
const Vector3 kMoney{11.f, 0.f, -7.f};
const Vector3 kExit{20.f, 0.f, -10.f};
const Vector3 kNextPad{14.f, 0.f, 4.f};

// The order decides how the cashier learns of its pad: through the spec when the pad exists
// already, or through nextObjectToBuy when the pad is made afterwards.
enum class BuildOrder { PadFirst, CashierFirst };

// A person area with its cashier; the test fills the clean desk and the clean line itself.
class Cashier {
 public:
  // Preferences that a test needs at start must be written before this constructor, because it
  // builds the scene and also runs its first 1.1 s. The first-collection key is written only when
  // absent, so a value set by the test is kept.
  explicit Cashier(salon_test::TestWorld& tw, BuildOrder order = BuildOrder::PadFirst, bool car = false) : tw(tw) {
    // No start gift: the piles counted are the sales'.
    if (!tw.Prefs().Has(MoneyManager::kFirstCollectionKey)) tw.Prefs().WriteInt(MoneyManager::kFirstCollectionKey, 0);
    stage = salon_test::CreateEconomyStage(tw.World(), kAway);
    salon_test::AreaLayout layout;
    layout.car = car;
    area = salon_test::CreateCustomerArea(tw.World(), layout);
    exit = &tw->CreateObject("Exit");
    exit->GetTransform().SetPosition(kExit);
    if (order == BuildOrder::PadFirst) BuildPad();
    content::CashierSpec spec;
    spec.name = "Cashier";
    spec.zone = kZone;
    spec.moneyArea = kMoney;
    spec.exit = exit;
    // With CashierFirst no pad has been built at this point, so the spec carries null and the
    // handle is filled in below.
    spec.nextPad = next ? &next->Object() : nullptr;
    if (order == BuildOrder::CashierFirst) {
      // The pad does not exist yet: the cashier is given it once it does, still before any start.
      cashier = &content::BuildCashier(tw.World(), area.cleanLine->Object(), spec);
      BuildPad();
      cashier->nextObjectToBuy = next->Object().GetHandle();
    } else {
      cashier = &content::BuildCashier(tw.World(), area.cleanLine->Object(), spec);
    }
    money = cashier->Object().FindInDescendants<MoneyManager>();
    // The money area waits one second at start before it lays anything; 1.1 s puts that wait
    // behind every test that uses this stage.
    tw.RunSeconds(1.1);
  }

  // Must run once per stage, and before anything reads next, which is null until then. The pad is
  // not asked to be visible from the start, so it stays closed until the cashier opens it.
  void BuildPad() {
    content::BuyPadSpec pad;
    pad.saveName = "Next";
    pad.position = kNextPad;
    pad.place = &tw->CreateObject("NextPlace");
    next = content::BuildBuyPad(tw.World(), pad).Find<PlaceAfterBought>();
  }

  // Puts an animal on the desk without the player's stack. The copy takes the drop cell's position
  // before DropPointHandle is called, so it lies on the cell that was current. It is appended to
  // cleanAnimals, which makes the last one added the newest and the first to be sold.
  SceneObject& AnimalOnDesk(int progression) {
    StackSystem& pile = *area.cleanPile;
    SceneObject& animal = tw->CreateCopy(salon_test::AnimalTemplate(progression), pile.materialDropPos->Position(),
                                         engine::IdentityRotation(), pile.Object().Parent());
    area.cleanLine->cleanAnimals.push_back(animal.GetHandle());
    pile.DropPointHandle();
    return animal;
  }

  // The list's size before the insertion picks the slot: the first customer stands on
  // cleanSlots[0], the second on cleanSlots[1]. The index is not checked, so the layout must still
  // have a free slot when this is called.
  SceneObject& CustomerInLine(bool car = false) {
    CleanLineController& line = *area.cleanLine;
    const size_t slot = line.cleanCustomerList.size();
    SceneObject& customer = tw->CreateCopy(car ? salon_test::CarCustomerTemplate() : salon_test::PersonCustomerTemplate(),
                                           area.cleanSlots[slot]->Position(), engine::IdentityRotation());
    customer.SetTag(std::string(TagManager::CUSTOMER_CLEAN_TAG));
    line.cleanCustomerList.push_back(customer.GetHandle());
    // The line keeps its count apart from its list. Both have to grow together here, since the
    // tests compare the count after sales: three customers and one sale must give 2.
    line.cleanListCount += 1;
    return customer;
  }

  // The player is set down directly instead of walking, so the time of entry is exact. The cashier
  // reacts only in the frames run afterwards.
  void StepIn() { stage.player->GetTransform().SetPosition(kZone); }
  void StepOut() { stage.player->GetTransform().SetPosition(kAway); }
  size_t Piles() const { return money->moneyList.size(); }
  // A customer counts as served as soon as it has left the line's list, although its object lives
  // on for seconds while it walks out. Identity is compared by pointer, so the argument must still
  // be a live object.
  bool Served(const SceneObject& customer) const {
    for (const auto& c : area.cleanLine->cleanCustomerList) {
      if (c.Raw() == &customer) return false;
    }
    return true;
  }
  // The tests read 15 as the shot being on and 1 as the camera at rest.
  int Priority() const { return cashier->cashierCam->Priority(); }

  salon_test::TestWorld& tw;
  salon_test::EconomyStage stage;
  salon_test::CustomerArea area;
  SceneObject* exit = nullptr;
  // Null until BuildPad has run; the constructor runs it in both build orders.
  PlaceAfterBought* next = nullptr;
  SellAreaController* cashier = nullptr;
  MoneyManager* money = nullptr;
};

// The last field is the expected number of piles, with the income upgrade already added in.
struct PriceCase {
  const char* name;
  int progression;
  int incomeUpgrade;
  size_t piles;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the struct's bytes.
void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.name; }

class CashierPrice : public ::testing::TestWithParam<PriceCase> {};

// Each upgrade level adds one pile to the price of the grooming: progression 3 pays 6, and with
// upgrade 2 it pays 6 + 2 = 8.
TEST_P(CashierPrice, TheCustomerPaysByTheAnimalsGroomingPlusTheIncomeUpgrade) {
  const PriceCase& c = GetParam();
  salon_test::TestWorld tw;
  // Written before the stage is built, so the cashier finds it whether it reads the upgrade at
  // start or at the sale.
  if (c.incomeUpgrade != 0) tw.Prefs().WriteInt(SellAreaController::kIncomeUpgradeKey, c.incomeUpgrade);
  Cashier s(tw);
  s.AnimalOnDesk(c.progression);
  s.CustomerInLine();
  s.StepIn();
  // The piles are laid one after another, so the wait grows with the price: 0.1 s for the sale to
  // begin and 0.05 s for each pile, which is 0.4 s for 6 piles and 0.6 s for 10.
  tw.RunSeconds(0.1 + 0.05 * static_cast<double>(c.piles));
  EXPECT_EQ(s.Piles(), c.piles);
  // The extra time would reveal further piles, and it lets the laying run finish its last wait,
  // after which the count is saved.
  tw.RunSeconds(0.2);
  EXPECT_EQ(s.Piles(), c.piles) << "one sale only";
  EXPECT_EQ(tw.Prefs().ReadInt(s.money->SavedCountKey()), static_cast<int>(c.piles));
}

// The price does not simply rise with progression: 6 pays 10 but 7 pays 6 again. Values outside
// the table, 9 and -1, still pay one pile, and the upgrade is added to that as well: 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(Cashier, CashierPrice,
                         ::testing::Values(PriceCase{"washed_cut_dried", 3, 0, 6}, PriceCase{"with_income_upgrade_2", 3, 2, 8},
                                           PriceCase{"nails_and_ribbon", 6, 0, 10}, PriceCase{"progression_7", 7, 0, 6},
                                           PriceCase{"fresh_from_the_street", 0, 0, 2},
                                           PriceCase{"beyond_the_table", 9, 0, 1},
                                           PriceCase{"beyond_the_table_with_upgrade", 9, 2, 3},
                                           PriceCase{"negative", -1, 0, 1}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// Two animals meet three customers, so the last customer also shows that a sale needs both sides.
TEST(Cashier, SellsTheNewestAnimalToTheFrontCustomerEvery500Ms) {
  salon_test::TestWorld tw;
  Cashier s(tw);
  SceneObject& older = s.AnimalOnDesk(3);
  SceneObject& newer = s.AnimalOnDesk(3);
  SceneObject& first = s.CustomerInLine();
  SceneObject& second = s.CustomerInLine();
  SceneObject& third = s.CustomerInLine();
  s.StepIn();
  ASSERT_TRUE(tw.RunUntil([&] { return s.Served(first); }, 0.5));
  const double firstSale = tw.Time();
  EXPECT_EQ(newer.Parent(), &first);
  EXPECT_FALSE(s.Served(second));
  EXPECT_EQ(s.area.cleanLine->cleanListCount, 2);
  // The line closes up: the second customer heads for slot 0.
  EXPECT_TRUE(engine::ApproximatelyEqual(second.Find<CustomerController>()->agent->Destination(),
                                         s.area.cleanSlots[0]->Position(), 0.05f));
  ASSERT_TRUE(tw.RunUntil([&] { return s.Served(second); }, 1.0));
  // The tolerance is one 0.02 s frame plus a little rounding, because a sale can only be seen at
  // the end of a frame.
  EXPECT_NEAR(tw.Time() - firstSale, 0.5, 0.021);
  EXPECT_EQ(older.Parent(), &second);
  // Two full paces pass with a customer waiting but no animal left, and nothing may be sold.
  tw.RunSeconds(1.0);
  EXPECT_FALSE(s.Served(third));
  EXPECT_EQ(s.area.cleanLine->cleanCustomerList[0].Raw(), &third);
  EXPECT_TRUE(engine::ApproximatelyEqual(third.Find<CustomerController>()->agent->Destination(),
                                         s.area.cleanSlots[0]->Position(), 0.05f));
  EXPECT_EQ(s.area.cleanLine->cleanListCount, 1);
  // The drop cell is back on the pile's first cell.
  EXPECT_TRUE(engine::ApproximatelyEqual(s.area.cleanPile->materialDropPos->Position(), Vector3(8.f, 0.f, 2.f), 1e-4f));
}

// The player has already stood in the zone for a second when the customer comes. The 0.2 s limit
// is shorter than the 0.5 s pace, so a turn without a sale must not cost a full pace.
TEST(Cashier, WaitsForAnAnimalAndACustomerAndSellsWithin200MsOfBoth) {
  salon_test::TestWorld tw;
  Cashier s(tw);
  s.AnimalOnDesk(3);
  s.StepIn();
  tw.RunSeconds(1.0);
  EXPECT_EQ(s.Piles(), 0u);
  SceneObject& customer = s.CustomerInLine();
  const double arrived = tw.Time();
  ASSERT_TRUE(tw.RunUntil([&] { return s.Served(customer); }, 0.5));
  EXPECT_LE(tw.Time() - arrived, 0.2 + 0.021);
}

TEST(Cashier, LeavingStopsTheSalesAndComingBackKeepsThePace) {
  salon_test::TestWorld tw;
  Cashier s(tw);
  // With three pairs there is always something left to sell, so a pause in the sales can only come
  // from the player's absence.
  for (int i = 0; i < 3; ++i) s.AnimalOnDesk(3);
  for (int i = 0; i < 3; ++i) s.CustomerInLine();
  s.StepIn();
  ASSERT_TRUE(tw.RunUntil([&] { return s.area.cleanLine->cleanAnimals.size() == 2; }, 0.5));
  const double firstSale = tw.Time();
  // The player is out from about 0.1 s to 0.2 s after the first sale and back some 0.3 s before
  // the second is due. Restarting the pace on entry would put the second sale near 0.7 s, and
  // selling at once would put it near 0.2 s.
  tw.RunSeconds(0.1);
  s.StepOut();
  tw.RunSeconds(0.1);
  s.StepIn();
  ASSERT_TRUE(tw.RunUntil([&] { return s.area.cleanLine->cleanAnimals.size() == 1; }, 1.0));
  EXPECT_NEAR(tw.Time() - firstSale, 0.5, 0.021) << "the second sale keeps to the first's pace";
  s.StepOut();
  // Four paces pass with one animal and one customer still there; the list must stay at 1.
  tw.RunSeconds(2.0);
  EXPECT_EQ(s.area.cleanLine->cleanAnimals.size(), 1u);
}

struct LeaveCase {
  const char* name;
  bool car;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class CashierLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(CashierLeave, TheServedCustomerTakesTheAnimalToTheExitAndGoesFiveSecondsAfterItLanded) {
  salon_test::TestWorld tw;
  Cashier s(tw, BuildOrder::PadFirst, GetParam().car);
  // Handles are kept instead of references because both objects are destroyed during the test, and
  // a handle then reads as false.
  engine::Handle<SceneObject> animal = s.AnimalOnDesk(3).GetHandle();
  SceneObject& customerObject = s.CustomerInLine(GetParam().car);
  if (GetParam().car) {
    // A car has no driver to animate.
    for (auto* a : customerObject.FindAllInDescendants<engine::Animator>()) tw->Destroy(*a);
    tw.RunFrames(1);
  }
  engine::Handle<SceneObject> customer = customerObject.GetHandle();
  s.StepIn();
  ASSERT_TRUE(tw.RunUntil([&] { return s.Served(*customer); }, 0.5));
  const double sold = tw.Time();
  // The customer is sent to the exit only once the animal has landed, so its destination marks the
  // end of the jump. The lambda dereferences the customer and may only run while it exists.
  auto leaving = [&] {
    return engine::ApproximatelyEqual(customer->Find<CustomerController>()->agent->Destination(),
                                      s.exit->GetTransform().Position(), 0.05f);
  };
  ASSERT_TRUE(tw.RunUntil(leaving, 1.0));
  // In 0.02 s frames the 0.25 s jump needs 13. The first falls in the frame of the sale, which
  // leaves 12 x 0.02 = 0.24 s to measure from there.
  const double landed = tw.Time();
  // The 0.25 s jump began updating in the frame of the sale.
  EXPECT_NEAR(landed - sold, 0.24, 0.021);
  const engine::Transform& holder = *customer->Find<CustomerController>()->animalCreateTransform;
  // The sold animal is a child of the customer, so its local position can be compared directly
  // with the holder's.
  EXPECT_TRUE(engine::ApproximatelyEqual(animal->GetTransform().LocalPosition(), holder.LocalPosition(), 1e-4f));
  EXPECT_TRUE(engine::ApproximatelyEqual(customer->Find<CustomerController>()->agent->Destination(),
                                         s.exit->GetTransform().Position(), 0.05f));
  // Applies to the person only; the car's animators were removed above.
  if (auto* animator = customer->FindInDescendants<engine::Animator>()) {
    EXPECT_TRUE(animator->GetBool(TagManager::CARRYING_BOOL_ANIM));
  }
  ASSERT_TRUE(tw.RunUntil([&] { return !customer; }, 6.0));
  EXPECT_NEAR(tw.Time() - landed, 5.0, 0.021);
  // The animal hangs under the customer and goes with it.
  EXPECT_FALSE(animal);
}

INSTANTIATE_TEST_SUITE_P(Cashier, CashierLeave,
                         ::testing::Values(LeaveCase{"person", false}, LeaveCase{"car_without_animator", true}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST(Cashier, TheFirstSaleEverShowsTheShotAndOpensTheNextPadOnce) {
  salon_test::TestWorld tw;
  Cashier s(tw);
  // The second pair is sold about 0.5 s after the first, while the 3 s shot is still on, which
  // tests that a later sale neither restarts nor prolongs it.
  for (int i = 0; i < 2; ++i) {
    s.AnimalOnDesk(3);
    s.CustomerInLine();
  }
  EXPECT_FALSE(s.next->Object().Find<engine::BoxCollider>()->Enabled());
  s.StepIn();
  ASSERT_TRUE(tw.RunUntil([&] { return s.Priority() == 15; }, 0.5));
  const double shot = tw.Time();
  EXPECT_TRUE(s.next->Object().Find<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(s.next->Object().Child(0).ActiveSelf() && s.next->Object().Child(1).ActiveSelf());
  EXPECT_TRUE(tw.Prefs().Has(SellAreaController::kCashierOpenKey));
  ASSERT_TRUE(tw.RunUntil([&] { return s.area.cleanLine->cleanAnimals.empty(); }, 1.0));
  ASSERT_TRUE(tw.RunUntil([&] { return s.Priority() == 1; }, 3.5));
  // Measured from the first sale. A shot restarted by the second would end near 3.5 s.
  EXPECT_NEAR(tw.Time() - shot, 3.0, 0.021);
  tw.RunSeconds(1.0);
  EXPECT_EQ(s.Priority(), 1) << "the second sale shows nothing";
}

TEST(Cashier, WithoutANextPadTheFirstSaleLeavesTheUnlockForLater) {
  salon_test::TestWorld tw;
  Cashier s(tw);
  // Cleared after the start-up has run, so only the sale itself meets the empty handle.
  s.cashier->nextObjectToBuy.Reset();
  s.AnimalOnDesk(3);
  s.CustomerInLine();
  s.StepIn();
  tw.RunSeconds(0.5);
  // The payment does not depend on the pad: progression 3 still brings its 6 piles.
  EXPECT_EQ(s.Piles(), 6u);
  EXPECT_EQ(s.Priority(), 1);
  // With the key unwritten, the first-sale step stays open for a later sale.
  EXPECT_FALSE(tw.Prefs().Has(SellAreaController::kCashierOpenKey));
}

struct OrderCase {
  const char* name;
  BuildOrder order;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class CashierRestart : public ::testing::TestWithParam<OrderCase> {};

// Whichever was built first, the pad opened by an earlier game's first sale is open again at start,
// without a camera shot.
TEST_P(CashierRestart, ThePadOpenedByTheFirstSaleStaysOpenAfterARestart) {
  salon_test::TestWorld tw;
  // The stored value is 0 and still counts as opened, so it is the key's presence that matters.
  tw.Prefs().WriteInt(SellAreaController::kCashierOpenKey, 0);
  Cashier s(tw, GetParam().order);
  const SceneObject& pad = s.next->Object();
  EXPECT_TRUE(pad.Find<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(pad.Child(0).ActiveSelf() && pad.Child(1).ActiveSelf());
  // The stage has run only 1.1 s, so a 3 s shot begun at start would still show as 15 here.
  EXPECT_EQ(s.Priority(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cashier, CashierRestart,
                         ::testing::Values(OrderCase{"pad_built_first", BuildOrder::PadFirst},
                                           OrderCase{"cashier_built_first", BuildOrder::CashierFirst}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
