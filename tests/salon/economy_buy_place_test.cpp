// Buy pads: the one-second hold, the payment one step a frame, the price left kept across restarts,
// and what a paid pad records.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/buy_pads.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/place_after_bought.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "tests/support/economy_fixtures.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

const Vector3 kPadAt{0.f, 0.f, 0.f};
const Vector3 kAway{8.f, 0.f, 0.f};
constexpr const char* kSaveName = "Chair";
constexpr int kHoldFrames = 50;

// One pad in an otherwise empty salon, the player standing away from it.
class PadStage {
 public:
  PadStage(salon_test::TestWorld& tw, int price, int balance) : tw(tw) {
    stage = salon_test::CreateEconomyStage(tw.World(), kAway, balance);
    place = &tw->CreateObject("Chair");
    content::BuyPadSpec spec;
    spec.saveName = kSaveName;
    spec.price = price;
    spec.position = kPadAt;
    spec.place = place;
    spec.visibleFromStart = true;
    pad = content::BuildBuyPad(tw.World(), spec).Find<BuyPlace>();
    tw.RunFrames(1);
  }

  int Balance() const { return stage.ui->Score(); }
  float HoldBar() const { return pad->waitBeforeBuySlider->Value(); }
  float Paid() const { return pad->slider->Value(); }
  std::string PriceText() const { return pad->moneyTxt->Text(); }
  bool Bought() { return tw.Prefs().Has(kSaveName); }
  int PriceLeftKept() { return tw.Prefs().ReadInt(std::string(kSaveName) + BuyPlace::kPriceLeftSuffix, -1); }

  void StepOn() { Player().SetPosition(kPadAt); }
  void StepOff() { Player().SetPosition(kAway); }
  engine::Transform& Player() { return stage.player->GetTransform(); }

  // Steps on and runs until the hold bar first moves: the frame of the trigger entry.
  void StepOnAndEnter() {
    StepOn();
    ASSERT_TRUE(tw.RunUntil([&] { return HoldBar() > 0.f; }, 1.0));
  }

  salon_test::TestWorld& tw;
  salon_test::EconomyStage stage;
  SceneObject* place = nullptr;
  BuyPlace* pad = nullptr;
};

struct PayCase {
  const char* name;
  int price;
  std::vector<int> steps;
};

std::vector<int> Repeat(std::vector<int> head, int value, int times) {
  head.insert(head.end(), static_cast<size_t>(times), value);
  return head;
}

void PrintTo(const PayCase& c, std::ostream* out) { *out << c.name; }

class PaySteps : public ::testing::TestWithParam<PayCase> {};

// The balance covers the price: the bar fills for 1 s, then each frame takes one step, 30 while more
// than 50 is left, 1 from there; "mfb" holds the price left after each step; the frame after the last
// step records the purchase.
TEST_P(PaySteps, TheHoldThenOneStepAFrameUntilPaid) {
  const PayCase& c = GetParam();
  salon_test::TestWorld tw;
  PadStage s(tw, c.price, 1000);
  s.StepOnAndEnter();
  EXPECT_FLOAT_EQ(s.HoldBar(), 2.f);
  tw.RunFrames(kHoldFrames - 1);
  EXPECT_FLOAT_EQ(s.HoldBar(), 100.f);
  EXPECT_EQ(s.Balance(), 1000) << "the first step comes one frame after the bar is full";

  std::vector<int> steps;
  int left = c.price;
  while (steps.size() <= c.steps.size()) {
    const int before = s.Balance();
    tw.RunFrames(1);
    if (s.Balance() == before) break;
    ASSERT_FALSE(s.Bought()) << "bought while still paying";
    steps.push_back(before - s.Balance());
    left -= steps.back();
    EXPECT_EQ(s.PriceLeftKept(), left);
    EXPECT_EQ(s.PriceText(), std::to_string(left));
    EXPECT_FLOAT_EQ(s.Paid(), static_cast<float>(c.price - left));
    EXPECT_TRUE(s.stage.moneyVfx->IsPlaying());
  }
  EXPECT_EQ(steps, c.steps);
  // The loop above ran one frame past the last step, the frame that records the purchase.
  EXPECT_TRUE(s.Bought());
  EXPECT_EQ(s.Balance(), 1000 - c.price);
  EXPECT_FALSE(s.stage.moneyVfx->IsPlaying());
  ASSERT_EQ(tw.Analytics().Records().size(), 1u);
  EXPECT_EQ(tw.Analytics().Records()[0],
            (engine::ProgressionRecord{engine::ProgressionStatus::Start, "Item Bought ", kSaveName, "0", 0}));
  EXPECT_EQ(tw.Vibrations().Requests(), std::vector<int>(c.steps.size(), 10));
}

INSTANTIATE_TEST_SUITE_P(
    BuyPad, PaySteps,
    ::testing::Values(PayCase{"price_120", 120, Repeat({30, 30, 30}, 1, 30)}, PayCase{"price_51", 51, Repeat({30}, 1, 21)},
                      PayCase{"price_50", 50, Repeat({}, 1, 50)}, PayCase{"price_25", 25, Repeat({}, 1, 25)}),
    [](const ::testing::TestParamInfo<PayCase>& info) { return std::string(info.param.name); });

// A step takes no more than the balance holds, and the price left is kept with what was paid.
TEST(BuyPad, ABalanceThatRunsOutStopsThePaymentAndARestartAsksWhatIsLeft) {
  salon_test::RestartableSalon salon([](salon_test::TestWorld&) {});
  salon_test::TestWorld& tw = salon.Start();
  {
    PadStage s(tw, 100, 10);
    s.StepOnAndEnter();
    tw.RunFrames(kHoldFrames);
    EXPECT_EQ(s.Balance(), 0);
    EXPECT_EQ(s.PriceText(), "90");
    EXPECT_EQ(s.PriceLeftKept(), 90);
    tw.RunFrames(1);
    EXPECT_FALSE(s.stage.moneyVfx->IsPlaying());
    EXPECT_LT(s.HoldBar(), 100.f) << "the bar drains";
    tw.RunFrames(9);
    EXPECT_FLOAT_EQ(s.HoldBar(), 0.f);
    EXPECT_FALSE(s.Bought());
    EXPECT_TRUE(tw.Analytics().Records().empty());
  }
  salon_test::TestWorld& again = salon.Start();
  PadStage s(again, 100, 0);
  EXPECT_EQ(s.pad->_MoneyForBuy(), 90);
  EXPECT_EQ(s.PriceText(), "90");
  EXPECT_FLOAT_EQ(s.Paid(), 10.f);
}

TEST(BuyPad, ARestartResumesFromThePriceLeft) {
  salon_test::RestartableSalon salon([](salon_test::TestWorld&) {});
  salon_test::TestWorld& tw = salon.Start();
  {
    PadStage s(tw, 120, 1000);
    s.StepOnAndEnter();
    // The hold, then three steps of 30 and five of 1.
    tw.RunFrames(kHoldFrames - 1 + 8);
    s.StepOff();
    tw.RunFrames(2);
    EXPECT_EQ(s.PriceText(), "25");
    EXPECT_EQ(s.PriceLeftKept(), 25);
  }
  salon_test::TestWorld& again = salon.Start();
  PadStage s(again, 120, 0);
  EXPECT_EQ(s.pad->_MoneyForBuy(), 25);
  EXPECT_EQ(s.PriceText(), "25");
  EXPECT_FLOAT_EQ(s.Paid(), 95.f);
  EXPECT_FLOAT_EQ(s.pad->slider->maxValue, 120.f);
}

TEST(BuyPad, LeavingDuringTheHoldPaysNothingAndDrainsTheBar) {
  salon_test::TestWorld tw;
  PadStage s(tw, 25, 100);
  s.StepOnAndEnter();
  tw.RunFrames(24);
  EXPECT_FLOAT_EQ(s.HoldBar(), 50.f);
  s.StepOff();
  tw.RunFrames(1);
  const float draining = s.HoldBar();
  EXPECT_LT(draining, 50.f);
  tw.RunFrames(9);
  EXPECT_FLOAT_EQ(s.HoldBar(), 0.f);
  tw.RunSeconds(2.0);
  EXPECT_EQ(s.Balance(), 100);
  EXPECT_FLOAT_EQ(s.HoldBar(), 0.f);

  // Entering again holds from the start.
  s.StepOnAndEnter();
  EXPECT_FLOAT_EQ(s.HoldBar(), 2.f);
}

TEST(BuyPad, LeavingWhilePayingStopsAtOnceAndKeepsWhatWasPaid) {
  salon_test::TestWorld tw;
  PadStage s(tw, 40, 100);
  s.StepOnAndEnter();
  tw.RunFrames(kHoldFrames - 1 + 5);
  ASSERT_EQ(s.Balance(), 95);
  s.StepOff();
  tw.RunSeconds(1.0);
  EXPECT_EQ(s.Balance(), 95);
  EXPECT_EQ(s.PriceText(), "35");
  EXPECT_FLOAT_EQ(s.Paid(), 5.f);
  EXPECT_EQ(s.PriceLeftKept(), 35);
  EXPECT_FALSE(s.stage.moneyVfx->IsPlaying());
  EXPECT_FALSE(s.Bought());
}

TEST(BuyPad, AnEmptyBalanceStartsNoHold) {
  salon_test::TestWorld tw;
  PadStage s(tw, 25, 0);
  s.StepOn();
  tw.RunSeconds(2.0);
  EXPECT_FLOAT_EQ(s.HoldBar(), 0.f);
  EXPECT_FALSE(s.Bought());
}

struct FreeCase {
  const char* name;
  int price;
};

void PrintTo(const FreeCase& c, std::ostream* out) { *out << c.name; }

class FreePad : public ::testing::TestWithParam<FreeCase> {};

// Nothing to pay: bought the frame the hold ends, the event carrying the editor price.
TEST_P(FreePad, IsBoughtAsSoonAsTheHoldEnds) {
  salon_test::TestWorld tw;
  PadStage s(tw, GetParam().price, 5);
  s.StepOnAndEnter();
  tw.RunFrames(kHoldFrames - 1);
  EXPECT_FALSE(s.Bought());
  tw.RunFrames(1);
  EXPECT_TRUE(s.Bought());
  EXPECT_EQ(s.Balance(), 5);
  ASSERT_EQ(tw.Analytics().Records().size(), 1u);
  EXPECT_EQ(tw.Analytics().Records()[0].progression3, std::to_string(GetParam().price));
}

INSTANTIATE_TEST_SUITE_P(BuyPad, FreePad, ::testing::Values(FreeCase{"zero", 0}, FreeCase{"negative", -5}),
                         [](const ::testing::TestParamInfo<FreeCase>& info) { return std::string(info.param.name); });

TEST(BuyPad, ABoughtPadWithAPriceLeftKeptReplaysItsRevealAndRestoresThePrice) {
  salon_test::TestWorld tw;
  tw.Prefs().WriteInt(kSaveName, 1);
  tw.Prefs().WriteInt(std::string(kSaveName) + BuyPlace::kPriceLeftSuffix, 7);
  PadStage s(tw, 25, 0);
  EXPECT_EQ(s.pad->_MoneyForBuy(), 7);
  EXPECT_EQ(s.PriceText(), "7");
  EXPECT_TRUE(s.place->ActiveSelf()) << "the place is shown again 0.01 s after start";
  tw.RunSeconds(1.1);
  EXPECT_FALSE(s.pad->Object().ActiveSelf());
}

}  // namespace
