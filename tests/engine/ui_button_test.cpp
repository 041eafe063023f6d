/*
 * Checks how a button orders and runs its click listeners, and when it refuses a click. The
 * fixture builds one button in a test world, and listeners made by Note append a name to a shared
 * list, so a test clicks and then reads that list. Content listeners run before run-time ones
 * whatever the order of adding, and the bulk removal drops the run-time ones and leaves the
 * others.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "tests/support/test_world.h"

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  // Needs tw built first. Members are initialised in declaration order, so tw has to stay declared
  // above button.
  ButtonTest() : button(tw->CreateObject("speed button").AddComponent<engine::Button>()) {}

  // The name is copied into the closure, so it outlives this call. The closure also holds the
  // fixture pointer and must not run once the fixture is gone.
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }

  salon_test::TestWorld tw;
  engine::Button& button;
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, AClickRunsContentListenersThenRunTimeOnesInOrder) {
  button.AddListener(Note("buy"));
  button.AddContentListener(Note("sound"));
  button.AddListener(Note("refresh"));
  button.AddContentListener(Note("analytics"));
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"sound", "analytics", "buy", "refresh"}));
}

TEST_F(ButtonTest, RemovingAllListenersKeepsTheContentOnes) {
  button.AddContentListener(Note("sound"));
  button.AddListener(Note("buy"));
  button.AddListener(Note("buy again"));
  button.RemoveRunTimeListeners();
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"sound"}));

  // A zone entered again adds its listener once more, and one click buys once.
  button.AddListener(Note("buy"));
  calls.clear();
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"sound", "buy"}));
}

TEST_F(ButtonTest, AListenerAddedTwiceRunsTwice) {
  auto buy = Note("buy");
  button.AddListener(buy);
  button.AddListener(buy);
  button.Click();
  EXPECT_EQ(calls.size(), 2u);
}

struct Blocked {
  const char* why;
  bool interactable;
  bool enabled;
  bool active;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const Blocked& c, std::ostream* out) { *out << c.why; }

class ButtonBlocked : public ButtonTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(ButtonBlocked, AButtonThatCannotBePressedIgnoresClicks) {
  const Blocked c = GetParam();
  button.AddContentListener(Note("sound"));
  button.AddListener(Note("buy"));
  // Exactly one of the three flags is false in each case, so each condition is shown to block a
  // click by itself.
  button.interactable = c.interactable;
  button.SetEnabled(c.enabled);
  button.Object().SetActiveSelf(c.active);
  EXPECT_FALSE(button.Pressable());
  button.Click();
  EXPECT_TRUE(calls.empty()) << c.why;

  // With the flags restored, one click gives two calls: the refused click left both listeners in
  // place.
  button.interactable = true;
  button.SetEnabled(true);
  button.Object().SetActiveSelf(true);
  button.Click();
  EXPECT_EQ(calls.size(), 2u) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonBlocked,
                         ::testing::Values(Blocked{"not interactable", false, true, true},
                                           Blocked{"disabled", true, false, true},
                                           Blocked{"object hidden", true, true, false}));

TEST_F(ButtonTest, AListenerThatRemovesTheRunTimeListenersTakesEffectNextClick) {
  button.AddListener([this] {
    calls.push_back("close panel");
    button.RemoveRunTimeListeners();
  });
  button.AddListener(Note("buy"));
  // The removal happens while this click is under way, yet "buy" still runs in it. The next click
  // finds no run-time listener left.
  button.Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"close panel", "buy"}));
  calls.clear();
  button.Click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, AListenerThatThrowsStopsTheClickAndReachesTheCaller) {
  button.AddContentListener([] { throw std::runtime_error("broken"); });
  button.AddListener(Note("buy"));
  EXPECT_THROW(button.Click(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, EmptyListenersAreIgnored) {
  button.AddListener(nullptr);
  button.AddContentListener(nullptr);
  EXPECT_EQ(button.ListenerCount(), 0u);
  EXPECT_NO_THROW(button.Click());
}

}  // namespace
