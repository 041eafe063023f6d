/*
 * Checks that an event list runs its calls in the order added, skips null calls, copies
 * independently and tolerates being added to while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_list.h"

namespace {

TEST(EventList, InvokeRunsTheCallsInTheOrderAdded) {
  std::vector<std::string> log;
  engine::EventList list{[&] { log.push_back("open gate"); }};
  list.Add([&] { log.push_back("show arrow"); });
  list.Add([&] { log.push_back("save"); });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(log,
            (std::vector<std::string>{"open gate", "show arrow", "save", "open gate", "show arrow", "save"}));
}

TEST(EventList, AnEmptyListDoesNothing) {
  engine::EventList list;
  list.Add(nullptr);
  EXPECT_TRUE(list.Empty());
  EXPECT_NO_THROW(list.Invoke());
}

TEST(EventList, ACopyKeepsItsOwnCalls) {
  int runs = 0;
  engine::EventList original{[&] { ++runs; }};
  engine::EventList copy = original;
  copy.Add([&] { runs += 10; });
  original.Invoke();
  EXPECT_EQ(runs, 1);
  copy.Invoke();
  // The copy holds both calls, so it adds 1 and 10 to the earlier 1, giving 12.
  EXPECT_EQ(runs, 12);
}

TEST(EventList, ACallThatAddsToTheListRunsItsAdditionNextTime) {
  engine::EventList list;
  int later = 0;
  list.Add([&] { list.Add([&] { ++later; }); });
  list.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(list.Size(), 2u);
  // Runs the addition from the first pass once, and the outer call adds yet another, which again
  // waits for a later pass.
  list.Invoke();
  EXPECT_EQ(later, 1);
}

}  // namespace
