/*
 * Checks a stable sort that works through a caller's buffer against std::stable_sort on the same
 * lists. Each case generates items numbered by their starting place, sorts a copy with the
 * standard algorithm and expects the same sequence, ties included. The buffer is then reused for a
 * second sort of the sorted list.
 */
#include "engine/gl/stable_sort_in.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A depth to sort by and the place it had, which only a stable sort keeps among equal depths.
struct Item {
  int depth;
  int place;
  // Compares the place as well as the depth, so two swapped ties make the lists unequal.
  bool operator==(const Item&) const = default;
};

struct SortCase {
  const char* name;
  int count;
  // Depths are drawn from 0 to this: a small range makes many ties.
  int depths;
  enum class Start { Random, Sorted, Reversed } start;
};
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class StableSortIn : public ::testing::TestWithParam<SortCase> {};

TEST_P(StableSortIn, OrdersAsStdStableSortDoes) {
  const SortCase& c = GetParam();
  // Seeded from the case itself, so a failing case gets the same numbers when run again.
  std::mt19937 random(static_cast<uint32_t>(c.count * 31 + c.depths));
  std::vector<Item> items;
  for (int i = 0; i < c.count; ++i) {
    int depth = std::uniform_int_distribution<int>(0, c.depths)(random);
    // Integer division makes ties here too: with 300 items and depths to 50, places 0 to 5 all get
    // depth 0.
    if (c.start == SortCase::Start::Sorted) depth = i * c.depths / std::max(c.count, 1);
    if (c.start == SortCase::Start::Reversed) depth = (c.count - i) * c.depths / std::max(c.count, 1);
    items.push_back({depth, i});
  }
  // Strictly greater, so equal depths count as equivalent and must keep their order.
  auto farFirst = [](const Item& a, const Item& b) { return a.depth > b.depth; };
  std::vector<Item> expected = items;
  std::stable_sort(expected.begin(), expected.end(), farFirst);
  std::vector<Item> buffer;
  engine::StableSortIn(items, buffer, farFirst);
  EXPECT_EQ(items, expected);
  // Sorting again with the grown buffer gives the same.
  engine::StableSortIn(items, buffer, farFirst);
  EXPECT_EQ(items, expected);
}

// The order is far first, so the reversed start is the list already in order and the sorted start
// is the one to turn round. Sixteen items over three depths are certain to contain ties.
INSTANTIATE_TEST_SUITE_P(Lists, StableSortIn,
                         ::testing::Values(SortCase{"Empty", 0, 3, SortCase::Start::Random},
                                           SortCase{"One", 1, 3, SortCase::Start::Random},
                                           SortCase{"OneRunOfTies", 16, 2, SortCase::Start::Random},
                                           SortCase{"JustOverOneRun", 17, 2, SortCase::Start::Random},
                                           SortCase{"ManyTies", 1000, 4, SortCase::Start::Random},
                                           SortCase{"FewTies", 777, 100000, SortCase::Start::Random},
                                           SortCase{"AlreadyInOrder", 300, 50, SortCase::Start::Reversed},
                                           SortCase{"BackToFront", 300, 50, SortCase::Start::Sorted}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
