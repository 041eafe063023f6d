#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/text_label.h"
#include "salon/level/ui_manager.h"
#include "tests/support/test_world.h"

namespace {

// The heads-up display with its balance label and the need-to-wash banner (hidden, as authored).
UIManager& CreateHud(salon_test::TestWorld& world, int scoreMultiplier = 1) {
  engine::SceneObject& root = world->CreateCopy([&](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& hud = w.CreateObject("Canvas");
    auto& label = w.CreateObject("ScoreText", &hud).AddComponent<engine::TextLabel>();
    engine::SceneObject& banner = w.CreateObject("NeedToWash", &hud);
    banner.SetActiveSelf(false);
    auto& ui = hud.AddComponent<UIManager>();
    ui.scoreTxt = engine::HandleTo(&label);
    ui.scoreMultiplier = scoreMultiplier;
    ui.needToWashUI = banner.GetHandle();
    return hud;
  });
  return *root.Find<UIManager>();
}

TEST(UIManager, FirstStartWritesAZeroBalance) {
  salon_test::TestWorld world;
  UIManager& ui = CreateHud(world);
  EXPECT_TRUE(world.Prefs().Has("score"));
  EXPECT_EQ(world.Prefs().ReadInt("score", -1), 0);
  EXPECT_EQ(ui.Score(), 0);
  EXPECT_EQ(ui.scoreTxt->Text(), "0");
  EXPECT_EQ(&*UIManager::instance, &ui);
}

TEST(UIManager, TheSavedBalanceComesBack) {
  salon_test::TestWorld world;
  world.Prefs().WriteInt("score", 42);
  UIManager& ui = CreateHud(world);
  EXPECT_EQ(ui.Score(), 42);
  EXPECT_EQ(ui.scoreTxt->Text(), "42");
}

struct ScoreCase {
  const char* name;
  int start;
  int multiplier;
  int amount;
  int expected;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class ScoreAddCases : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreAddCases, ChangesSavesAndShowsTheBalance) {
  const ScoreCase& c = GetParam();
  salon_test::TestWorld world;
  world.Prefs().WriteInt("score", c.start);
  UIManager& ui = CreateHud(world, c.multiplier);
  // A stale stored value shows that every call writes the key, even one that changes nothing.
  world.Prefs().WriteInt("score", -7);
  ui.ScoreAdd(c.amount);
  EXPECT_EQ(ui.Score(), c.expected);
  EXPECT_EQ(world.Prefs().ReadInt("score"), c.expected);
  EXPECT_EQ(ui.scoreTxt->Text(), std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ScoreAddCases,
    ::testing::Values(ScoreCase{"PositiveIsMultiplied", 0, 2, 5, 10},
                      ScoreCase{"NegativeIsNot", 10, 2, -5, 5},
                      ScoreCase{"OverspendingStopsAtZero", 30, 1, -50, 0},
                      ScoreCase{"ZeroChangesNothing", 7, 3, 0, 7},
                      ScoreCase{"OneIsMultiplied", 4, 3, 1, 7},
                      // Past the largest balance the sum stops there instead of wrapping negative.
                      ScoreCase{"HugeAmountIsCapped", INT_MAX - 10, 2, INT_MAX / 2, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIManager, OverlappingBannersHideWhenTheFirstEnds) {
  salon_test::TestWorld world;
  UIManager& ui = CreateHud(world);
  engine::SceneObject& banner = *ui.needToWashUI;
  ui.ShowNeedToWash();
  EXPECT_TRUE(banner.ActiveSelf());
  world.RunSeconds(1.0);
  ui.ShowNeedToWash();
  ASSERT_TRUE(world.RunUntil([&] { return !banner.ActiveSelf(); }, 3.0));
  EXPECT_NEAR(world.Time(), 2.0, 1e-6);
  // The second call's own end, a second later, hides it again without showing it in between.
  world.RunSeconds(1.5);
  EXPECT_FALSE(banner.ActiveSelf());
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST(UIManager, BannerWaitFollowsScaledTime) {
  salon_test::TestWorld world;
  UIManager& ui = CreateHud(world);
  world->GetClock().SetTimeScale(0.5f);
  ui.ShowNeedToWash();
  world.RunSeconds(3.9);
  EXPECT_TRUE(ui.needToWashUI->ActiveSelf());
  world.RunSeconds(0.2);
  EXPECT_FALSE(ui.needToWashUI->ActiveSelf());
}

// The scene (and the manager with it) may go while the banner waits: the task must not reach back
// into the destroyed manager or report an error.
TEST(UIManager, BannerTaskOutlivesItsDestroyedHud) {
  salon_test::TestWorld world;
  UIManager& ui = CreateHud(world);
  ui.ShowNeedToWash();
  world->Destroy(ui.Object());
  world.RunSeconds(2.5);
  EXPECT_EQ(world.Errors().Count(), 0);
  EXPECT_FALSE(UIManager::instance);
}

TEST(UIManager, ASecondManagerKeepsTheFirstAsInstanceButReadsTheBalance) {
  salon_test::TestWorld world;
  UIManager& first = CreateHud(world);
  first.ScoreAdd(12);
  UIManager& second = CreateHud(world);
  EXPECT_EQ(&*UIManager::instance, &first);
  EXPECT_EQ(second.Score(), 12);
  EXPECT_EQ(second.scoreTxt->Text(), "12");
  // Once the first is gone, the place is empty again for the next scene's manager.
  world->Destroy(first.Object());
  world.RunFrames(1);
  UIManager& third = CreateHud(world);
  EXPECT_EQ(&*UIManager::instance, &third);
}

}  // namespace
