/*
 * Checks the event assets that pass a raise on to registered listeners, first without a payload
 * and then with one. A listener is identified by its target together with its operation, so a
 * callback built afresh can remove one added earlier. Listeners write to a log or list owned by
 * the test, which shows who was called, in what order and with what value. The tests also fix what
 * happens when a listener is registered twice, removes itself or throws during a raise. A typed
 * suite repeats the same check for each payload kind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game_assets/int_event.h"
#include "game_assets/typed_events.h"
#include "game_assets/void_event.h"

namespace {

using EventScripts::GameAssets::GameEvents::IntEvent;
using EventScripts::GameAssets::GameEvents::VoidEvent;
using Log = std::vector<std::string>;

// A listening component as the game writes them: it registers its own member operation.
struct Follower {
  Log* log;
  std::string id;
  void EventActivated() { log->push_back(id); }
  void Other() { log->push_back(id + "!"); }
  // Builds a new callback on each call. Removal through it works because the target and the member
  // operation are compared, not the callback object.
  VoidEvent::Listener Callback() { return VoidEvent::Listener::Of(this, &Follower::EventActivated); }
};

class VoidEventTest : public ::testing::Test {
 protected:
  // Clears the log first, so the result holds the calls of this raise alone.
  Log RaiseAndTake() {
    log.clear();
    event.Raise();
    return log;
  }

  VoidEvent event;
  Log log;
  Follower a{&log, "A"};
  Follower b{&log, "B"};
  Follower c{&log, "C"};
};

TEST_F(VoidEventTest, RaiseOnAFreshAssetDoesNothing) {
  EXPECT_TRUE(RaiseAndTake().empty());
  EXPECT_TRUE(event.gameEvent.Empty());
}

TEST_F(VoidEventTest, DuplicatesAreCalledAndTheLastIsRemoved) {
  event.AddListener(a.Callback());
  event.AddListener(b.Callback());
  event.AddListener(a.Callback());
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B", "A"}));
  event.RemoveListener(a.Callback());
  // Removing the first match would have left B, A. The expected A, B shows that the search takes
  // the latest duplicate, and that one removal drops one entry.
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B"}));
}

TEST_F(VoidEventTest, RemovalNeedsTheSameTargetAndOperation) {
  event.AddListener(a.Callback());
  event.RemoveListener(b.Callback());
  // Same target but another operation, so nothing is removed. The line above tries another target
  // with the same operation.
  event.RemoveListener(VoidEvent::Listener::Of(&a, &Follower::Other));
  EXPECT_EQ(RaiseAndTake(), (Log{"A"}));
  // A separately built callback naming the same pair is the one that was added.
  event.RemoveListener(VoidEvent::Listener::Of(&a, &Follower::EventActivated));
  EXPECT_TRUE(RaiseAndTake().empty());
}

// The cashier listens to the very asset it raises and drops its listener from inside the raise.
TEST_F(VoidEventTest, ListenerRemovingItselfDuringRaise) {
  struct Cashier {
    VoidEvent* event;
    Log* log;
    void OpenCashierBuy() {
      log->push_back("cashier");
      event->RemoveListener(VoidEvent::Listener::Of(this, &Cashier::OpenCashierBuy));
    }
  } cashier{&event, &log};
  event.AddListener(a.Callback());
  event.AddListener(VoidEvent::Listener::Of(&cashier, &Cashier::OpenCashierBuy));
  event.AddListener(b.Callback());
  // B still runs after the cashier has removed itself, so a change to the listeners in mid-raise
  // must not skip the ones that follow.
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "cashier", "B"}));
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B"}));
}

TEST_F(VoidEventTest, FailingListenerReachesTheRaiserAndStopsThatRaiseOnly) {
  bool fail = true;
  event.AddListener(a.Callback());
  // The lambda reads fail by reference, so the same registered listener throws on the first raise
  // and succeeds on the second.
  event.AddListener(VoidEvent::Listener::Of(&b, "fail", [&] {
    log.push_back("B");
    if (fail) throw std::runtime_error("listener failed");
  }));
  event.AddListener(c.Callback());
  // Cleared by hand because the raise below does not go through RaiseAndTake.
  log.clear();
  EXPECT_THROW(event.Raise(), std::runtime_error);
  // C is missing because the exception ended the raise at B. It stays registered and is called
  // again in the next raise.
  EXPECT_EQ(log, (Log{"A", "B"}));
  fail = false;
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B", "C"}));
}

// When defineBeforehand is set, listeners get alreadyDefinedValue in place of the raised argument:
// with 3 defined and 5 raised they receive 3. The flag alone decides, so a defined 0 also replaces
// the 5.
struct IntEventCase {
  const char* what;
  bool defineBeforehand;
  int alreadyDefinedValue;
  int raised;
  int received;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const IntEventCase& c, std::ostream* out) { *out << c.what; }

class IntEventPayloadTest : public ::testing::TestWithParam<IntEventCase> {};

TEST_P(IntEventPayloadTest, EveryListenerReceivesThePayload) {
  const IntEventCase& tc = GetParam();
  IntEvent event;
  event.defineBeforehand = tc.defineBeforehand;
  event.alreadyDefinedValue = tc.alreadyDefinedValue;
  std::vector<int> received;
  // The two ints only lend their addresses as distinct targets, which keeps apart two listeners
  // that share the name "take".
  int first = 0;
  int second = 0;
  event.AddListener(IntEvent::Listener::Of(&first, "take", [&](int v) { received.push_back(v); }));
  event.AddListener(IntEvent::Listener::Of(&second, "take", [&](int v) { received.push_back(v); }));
  event.Raise(tc.raised);
  EXPECT_EQ(received, (std::vector<int>{tc.received, tc.received}));
}

// The test names are built from the index because GoogleTest accepts only letters, digits and
// underscores there, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Payloads, IntEventPayloadTest,
    ::testing::Values(IntEventCase{"defined beforehand replaces the argument", true, 3, 5, 3},
                      IntEventCase{"not defined passes the argument", false, 3, 5, 5},
                      IntEventCase{"a defined zero is still a definition", true, 0, 5, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The payload kinds share one shape; each must hand the raised value to its listeners unchanged,
// in order, and remove by identity.
template <class E>
struct Sample;
// The primary template has no body, so a type added to PayloadEvents without its own sample fails
// to compile.
template <>
struct Sample<BoolEvent> {
  static bool Value() { return true; }
};
template <>
struct Sample<FloatEvent> {
  static float Value() { return -2.5f; }
};
template <>
struct Sample<Vector2Event> {
  static engine::Vector2 Value() { return {1.5f, -2.f}; }
};
template <>
struct Sample<Vector3Event> {
  static engine::Vector3 Value() { return {1.f, 2.f, 3.f}; }
};
template <>
struct Sample<IntEvent> {
  static int Value() { return -17; }
};

template <class E>
class PayloadEventTest : public ::testing::Test {
 protected:
  using Payload = decltype(Sample<E>::Value());
  struct Listener {
    // Shared by both listeners. Each entry pairs the receiver with the value, so one list proves
    // order, identity and payload together.
    std::vector<std::pair<const Listener*, Payload>>* seen;
    void Take(Payload value) { seen->emplace_back(this, value); }
  };

  E event;
  std::vector<std::pair<const Listener*, Payload>> seen;
  Listener first{&seen};
  Listener second{&seen};
};

using PayloadEvents = ::testing::Types<BoolEvent, FloatEvent, Vector2Event, Vector3Event, IntEvent>;
TYPED_TEST_SUITE(PayloadEventTest, PayloadEvents);

TYPED_TEST(PayloadEventTest, RaiseHandsThePayloadToEachListenerInOrder) {
  using Listener = typename TestFixture::Listener;
  using Callback = typename TypeParam::Listener;
  const auto value = Sample<TypeParam>::Value();
  // Raised before anyone listens: this must be harmless, and the value must not be kept for
  // listeners added later.
  this->event.Raise(value);
  EXPECT_TRUE(this->seen.empty());

  this->event.AddListener(Callback::Of(&this->first, &Listener::Take));
  this->event.AddListener(Callback::Of(&this->second, &Listener::Take));
  this->event.Raise(value);
  ASSERT_EQ(this->seen.size(), 2u);
  EXPECT_EQ(this->seen[0].first, &this->first);
  EXPECT_EQ(this->seen[1].first, &this->second);
  EXPECT_EQ(this->seen[0].second, value);
  EXPECT_EQ(this->seen[1].second, value);

  this->seen.clear();
  // Both listeners use the same operation, so the target alone decides which one goes.
  this->event.RemoveListener(Callback::Of(&this->first, &Listener::Take));
  this->event.Raise(value);
  ASSERT_EQ(this->seen.size(), 1u);
  EXPECT_EQ(this->seen[0].first, &this->second);
}

}  // namespace
