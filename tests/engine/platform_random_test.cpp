#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/random.h"

namespace engine {
namespace {

constexpr int kDraws = 20000;

struct IntegerRange {
  int min, max;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const IntegerRange& c, std::ostream* out) { *out << "[" << c.min << ", " << c.max << ")"; }

class RandomIntegerTest : public testing::TestWithParam<IntegerRange> {};

TEST_P(RandomIntegerTest, StaysInsideTheHalfOpenRangeAndReachesBothEnds) {
  const auto [min, max] = GetParam();
  Random random(7);
  int lowest = INT_MAX, highest = INT_MIN;
  for (int i = 0; i < kDraws; ++i) {
    int value = random.Range(min, max);
    if (max <= min) {
      ASSERT_EQ(value, min);
      continue;
    }
    ASSERT_GE(value, min);
    ASSERT_LT(value, max);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  const long long span = static_cast<long long>(max) - min;
  if (span > 0 && span <= 100) {
    EXPECT_EQ(lowest, min);
    EXPECT_EQ(highest, max - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntegerTest,
                         testing::Values(IntegerRange{0, 6}, IntegerRange{0, 5}, IntegerRange{1, 7},
                                         IntegerRange{0, 1}, IntegerRange{-3, 2}, IntegerRange{-10, -7},
                                         IntegerRange{5, 5}, IntegerRange{5, 3},
                                         IntegerRange{INT_MAX - 1, INT_MAX},
                                         IntegerRange{INT_MIN, INT_MIN + 2}, IntegerRange{INT_MIN, INT_MAX},
                                         IntegerRange{-1000000, 1000000}));

// A crude check that no value of a small range is favoured: each of six values within 5% of
// its share over 60,000 draws.
TEST(RandomTest, SmallRangesAreEvenlySpread) {
  Random random(99);
  std::map<int, int> counts;
  for (int i = 0; i < 60000; ++i) ++counts[random.Range(0, 6)];
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << "value " << value;
}

struct FloatRange {
  float min, max;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const FloatRange& c, std::ostream* out) { *out << "[" << c.min << ", " << c.max << "]"; }

class RandomFloatTest : public testing::TestWithParam<FloatRange> {};

TEST_P(RandomFloatTest, StaysInsideTheClosedRangeAndComesCloseToBothEnds) {
  const auto [min, max] = GetParam();
  const float low = std::min(min, max), high = std::max(min, max);
  Random random(11);
  float lowest = high, highest = low;
  for (int i = 0; i < kDraws; ++i) {
    float value = random.Range(min, max);
    ASSERT_GE(value, low);
    ASSERT_LE(value, high);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  const double nearEnough = (static_cast<double>(high) - low) * 0.001;
  EXPECT_LE(lowest, low + nearEnough);
  EXPECT_GE(highest, high - nearEnough);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatTest,
                         testing::Values(FloatRange{0.f, 1.f}, FloatRange{-5.f, 5.f}, FloatRange{2.f, 2.f},
                                         FloatRange{3.f, -1.f}, FloatRange{1e6f, 1e6f + 64.f},
                                         FloatRange{-3e38f, 3e38f}));

// With a range one float step wide, only an inclusive draw can give the upper end.
TEST(RandomTest, AFloatRangeIncludesItsUpperEnd) {
  const float min = 1.f, max = std::nextafter(1.f, 2.f);
  Random random(3);
  int atMax = 0;
  for (int i = 0; i < 1000; ++i) {
    float value = random.Range(min, max);
    ASSERT_TRUE(value == min || value == max);
    atMax += value == max;
  }
  EXPECT_GT(atMax, 0);
  EXPECT_LT(atMax, 1000);
}

std::vector<double> Draws(Random& random) {
  std::vector<double> values;
  for (int i = 0; i < 500; ++i) {
    values.push_back(random.Range(0, 1000));
    values.push_back(random.Range(-1.f, 1.f));
  }
  return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random first(2024), second(2024), other(2025);
  const std::vector<double> sequence = Draws(first);
  EXPECT_EQ(Draws(second), sequence);
  EXPECT_NE(Draws(other), sequence);
  first.Seed(2024);
  EXPECT_EQ(Draws(first), sequence) << "reseeding starts the sequence over";
}

// The draws of a seed are part of the game's behaviour (replays, tests of other code), so they
// must not change with the compiler or the standard library.
TEST(RandomTest, ASeedGivesTheseExactDraws) {
  Random random(1);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{41, 99, 72, 93, 0, 12, 30, 99}));
}

}  // namespace
}  // namespace engine
