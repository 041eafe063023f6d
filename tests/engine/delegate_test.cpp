/*
 * Pins down when two Callbacks count as equal and how a Delegate stores, removes and raises them.
 * Equality comes first because removal depends on it: listeners are removed by building a second
 * callback that equals the stored one. The fixture's recorders append their ids to one shared log,
 * so each raise can be compared as a sequence. The later tests change the list, raise it again or
 * throw from inside a listener, and check both the raise under way and the one after it.
 */
#include "engine/core/delegate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Hear and HearAgain have the same signature, so only the identity of the member tells their
// callbacks apart. The log is borrowed and must outlive the recorder.
struct Recorder {
  Log* log;
  std::string id;
  void Hear() { log->push_back(id); }
  void HearAgain() { log->push_back(id + "'"); }
  void Look() const { log->push_back(id + "?"); }
};

// Unrelated to Recorder, but with a member of the same name and signature, for comparing callbacks
// of two classes at one address.
struct Other {
  void Hear() {}
};

TEST(CallbackTest, DefaultIsNullAndCallingItThrows) {
  Callback<> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none, Callback<>());
  // The same exception an empty std::function throws.
  EXPECT_THROW(none(), std::bad_function_call);
}

TEST(CallbackTest, MemberCallbackCallsItsTargetWithTheArguments) {
  struct Adder {
    int sum = 0;
    void Add(int a, int b) { sum += a + b; }
  } adder;
  auto callback = Callback<int, int>::Of(&adder, &Adder::Add);
  ASSERT_TRUE(callback);
  callback(2, 3);
  EXPECT_EQ(adder.sum, 5);
}

TEST(CallbackTest, NullTargetOrOperationGivesNull) {
  EXPECT_FALSE(Callback<>::Of(static_cast<Recorder*>(nullptr), &Recorder::Hear));
  EXPECT_FALSE(Callback<>::Of(static_cast<Recorder*>(nullptr), static_cast<void (Recorder::*)()>(nullptr)));
  // The named form follows the same rule as the member form: no target and no operation give a
  // null callback.
  EXPECT_FALSE(Callback<>::Of(nullptr, "Hear", std::function<void()>()));
}

// Base1 comes first and has contents of its own, so on the usual object layouts the Base2 part of
// Both lies at a different address from the whole object.
struct Base1 {
  virtual ~Base1() = default;
  int pad = 0;
};
struct Base2 {
  virtual ~Base2() = default;
  void Hear() {}
};
struct Both : Base1, Base2 {};

TEST(CallbackTest, IdentityIsTargetAndOperation) {
  Log log;
  Recorder a{&log, "a"};
  Recorder b{&log, "b"};
  Both both;
  // The operation is the same empty lambda each time, leaving only the target and the name to tell
  // named callbacks apart.
  auto named = [](const void* target, std::string_view name) { return Callback<>::Of(target, name, [] {}); };
  struct Case {
    const char* what;
    Callback<> left;
    Callback<> right;
    bool equal;
  };
  // These callbacks are only compared, not called. The row with Other has equal addresses and must
  // still differ, so the address alone cannot decide. The row with two bases starts from different
  // pointer types and must still be equal, so both have to be brought to one identity.
  const Case cases[] = {
      {"separately built, same target and member", Callback<>::Of(&a, &Recorder::Hear),
       Callback<>::Of(&a, &Recorder::Hear), true},
      {"same member, other target", Callback<>::Of(&a, &Recorder::Hear), Callback<>::Of(&b, &Recorder::Hear),
       false},
      {"same target, other member", Callback<>::Of(&a, &Recorder::Hear),
       Callback<>::Of(&a, &Recorder::HearAgain), false},
      {"const member against plain member", Callback<>::Of(&a, &Recorder::Look),
       Callback<>::Of(&a, &Recorder::Hear), false},
      {"members of unrelated classes at one address", Callback<>::Of(&a, &Recorder::Hear),
       Callback<>::Of(reinterpret_cast<Other*>(&a), &Other::Hear), false},
      {"one object seen through two of its bases", Callback<>::Of(&both, &Base2::Hear),
       Callback<>::Of(static_cast<Base2*>(&both), &Base2::Hear), true},
      {"named, same target and name", named(&a, "Hear"), named(&a, "Hear"), true},
      {"named, other name", named(&a, "Hear"), named(&a, "Look"), false},
      {"named, other target", named(&a, "Hear"), named(&b, "Hear"), false},
      {"named against member", named(&a, "Hear"), Callback<>::Of(&a, &Recorder::Hear), false},
      {"null against member", Callback<>(), Callback<>::Of(&a, &Recorder::Hear), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    // Equality must not depend on the side, which matters most for mixed pairs such as null
    // against member.
    EXPECT_EQ(c.right == c.left, c.equal) << c.what << " (swapped)";
  }
}

// Three listeners recording into one log, and a delegate over them.
class DelegateTest : public ::testing::Test {
 protected:
  // Builds a new callback on each call, so Remove(Of(b)) works only because it equals the one
  // added earlier.
  Callback<> Of(Recorder& r) { return Callback<>::Of(&r, &Recorder::Hear); }
  Log RaiseAndTake() {
    // Cleared first, so the result holds this raise alone and not what earlier raises logged.
    log.clear();
    list.Raise();
    return log;
  }

  Log log;
  Recorder a{&log, "A"};
  Recorder b{&log, "B"};
  Recorder c{&log, "C"};
  // Declared last and so destroyed first, before the recorders its callbacks point to.
  Delegate<> list;
};

TEST_F(DelegateTest, FreshListRaisesNothing) {
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_TRUE(RaiseAndTake().empty());
}

TEST_F(DelegateTest, AddAndRemoveSequences) {
  struct Step {
    bool add;
    char who;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Log expected;
  };
  // The rows fix which of several equal entries is removed. From A, B, A, removing A leaves A, B;
  // taking the first match instead would leave B, A.
  const std::vector<Case> cases = {
      {"add keeps order", {{true, 'A'}, {true, 'B'}, {true, 'C'}}, {"A", "B", "C"}},
      {"duplicates stay", {{true, 'A'}, {true, 'B'}, {true, 'A'}}, {"A", "B", "A"}},
      {"remove takes the last equal entry",
       {{true, 'A'}, {true, 'B'}, {true, 'A'}, {false, 'A'}},
       {"A", "B"}},
      {"remove twice takes both", {{true, 'A'}, {true, 'B'}, {true, 'A'}, {false, 'A'}, {false, 'A'}}, {"B"}},
      {"remove from the middle", {{true, 'A'}, {true, 'B'}, {true, 'C'}, {false, 'B'}}, {"A", "C"}},
      {"remove of an absent one changes nothing", {{true, 'A'}, {true, 'B'}, {false, 'C'}}, {"A", "B"}},
      {"remove before add does not cancel the add", {{false, 'A'}, {true, 'A'}}, {"A"}},
      {"re-added goes to the end", {{true, 'A'}, {true, 'B'}, {false, 'A'}, {true, 'A'}}, {"B", "A"}},
  };
  for (const Case& tc : cases) {
    // The rows share the fixture's list, so anything left from the row before would show up in
    // this one.
    list.Clear();
    for (const Step& s : tc.steps) {
      Recorder& r = s.who == 'A' ? a : s.who == 'B' ? b : c;
      // A separately built callback each time: identity, not the stored value, must decide.
      if (s.add) {
        list.Add(Of(r));
      } else {
        list.Remove(Of(r));
      }
    }
    EXPECT_EQ(RaiseAndTake(), tc.expected) << tc.what;
    EXPECT_EQ(list.Count(), tc.expected.size()) << tc.what;
  }
}

TEST_F(DelegateTest, NullIsNeitherAddedNorRemoved) {
  list.Add(Callback<>());
  EXPECT_TRUE(list.Empty());
  list.Add(Of(a));
  // With one real entry present, removing null must not fall back to taking the last entry.
  list.Remove(Callback<>());
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(DelegateTest, RemovingTheOnlyEntryLeavesItEmpty) {
  list.Add(Of(a));
  list.Remove(Of(a));
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(RaiseAndTake().empty());
}

TEST_F(DelegateTest, SameOperationOnAnotherTargetRemovesNothing) {
  list.Add(Of(a));
  list.Remove(Of(b));
  EXPECT_EQ(RaiseAndTake(), (Log{"A"}));
}

TEST_F(DelegateTest, SelfRemovalDuringRaiseKeepsTheRestOfThatRaise) {
  const auto self = Callback<>::Of(&b, "leave", [this] {
    log.push_back("B");
    // This second callback has an empty body and is matched by target and name alone. It removes
    // the entry whose lambda is running at that moment.
    list.Remove(Callback<>::Of(&b, "leave", [] {}));
  });
  list.Add(Of(a));
  list.Add(self);
  list.Add(Of(c));
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B", "C"}));
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "C"}));
}

TEST_F(DelegateTest, ChangesDuringRaiseTakeEffectFromTheNextRaise) {
  bool once = true;
  list.Add(Callback<>::Of(&a, "change", [&] {
    log.push_back("A");
    // Without this guard the second raise would add C once more.
    if (!once) return;
    once = false;
    list.Add(Of(c));
    list.Remove(Of(b));
  }));
  list.Add(Of(b));
  // B is still heard although already removed, and C is not yet heard although already added.
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B"}));
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "C"}));
}

TEST_F(DelegateTest, ClearDuringRaiseFinishesThatRaise) {
  list.Add(Callback<>::Of(&a, "clear", [this] {
    log.push_back("A");
    list.Clear();
  }));
  list.Add(Of(b));
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B"}));
  EXPECT_TRUE(list.Empty());
}

TEST_F(DelegateTest, RaiseInsideRaiseWalksTheListAsItIsThen) {
  int depth = 0;
  list.Add(Callback<>::Of(&a, "nest", [&] {
    log.push_back("A");
    // Ends the recursion: the outer call sees 0 and goes on, the nested one sees 1 and returns.
    if (depth++ > 0) return;
    list.Add(Of(c));
    list.Raise();
  }));
  list.Add(Of(b));
  // The outer raise walks nest, B and logs A. The inner raise walks nest, B, C and logs A, B, C.
  // The outer one then resumes with its own B.
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "A", "B", "C", "B"}));
}

TEST_F(DelegateTest, FailureInTheSecondOfThreeStopsThatRaiseOnly) {
  // Captured by reference, so setting it to false later changes the stored listener without adding
  // it again.
  bool fail = true;
  list.Add(Of(a));
  list.Add(Callback<>::Of(&b, "fail", [&] {
    log.push_back("B");
    if (fail) throw std::runtime_error("listener failed");
  }));
  list.Add(Of(c));
  log.clear();
  EXPECT_THROW(list.Raise(), std::runtime_error);
  EXPECT_EQ(log, (Log{"A", "B"}));
  // The failed listener stays in the list; a throw removes nothing.
  EXPECT_EQ(list.Count(), 3u);
  fail = false;
  EXPECT_EQ(RaiseAndTake(), (Log{"A", "B", "C"}));
}

TEST(DelegateArgumentsTest, EveryListenerGetsTheSameArguments) {
  std::vector<std::string> seen;
  Delegate<int, std::string> list;
  // Array elements give each listener a target address of its own that stays valid for the whole
  // test.
  int ids[2] = {0, 1};
  for (int& id : ids) {
    list.Add(Callback<int, std::string>::Of(&id, "record", [&seen, &id](int n, std::string s) {
      seen.push_back(std::to_string(id) + ":" + std::to_string(n) + s);
      // Empties the listener's own copy. If the string were moved into the first listener, the
      // second would record "1:7" and not "1:7x".
      s.clear();
    }));
  }
  list.Raise(7, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"0:7x", "1:7x"}));
}

TEST(DelegateCopyTest, ACopyIsIndependentOfLaterChanges) {
  Log log;
  Recorder a{&log, "A"};
  Recorder b{&log, "B"};
  Delegate<> original;
  original.Add(Callback<>::Of(&a, &Recorder::Hear));
  // The copied callback still points to the same recorder, so raising the copy writes to the same
  // log.
  Delegate<> copy = original;
  original.Add(Callback<>::Of(&b, &Recorder::Hear));
  copy.Raise();
  EXPECT_EQ(log, (Log{"A"}));
}

}  // namespace
}  // namespace engine
