/*
 * Checks the colour a Gradient gives at a position t, with colour keys and alpha keys held in two
 * separate lists. The parameterised cases sample one three-colour gauge on its keys, between them
 * and outside the range. The single tests build small gradients for uneven key ranges, key order,
 * fixed mode and empty lists.
 */
#include <gtest/gtest.h>

#include "engine/render/gradient.h"

namespace {

using engine::Color;
using engine::Gradient;

struct GradientCase {
  float t;
  Color expected;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const GradientCase& c, std::ostream* out) { *out << "t " << c.t; }

// Green to yellow to red, opaque until half-way and fading to 0.5 at the end: a capacity gauge.
Gradient Gauge() {
  return Gradient(
      {{Color{0.f, 1.f, 0.f, 1.f}, 0.f}, {Color{1.f, 1.f, 0.f, 1.f}, 0.5f}, {Color{1.f, 0.f, 0.f, 1.f}, 1.f}},
      {{1.f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}});
}

class GradientEvaluation : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluation, KeysAndTheStretchesBetweenThem) {
  const GradientCase c = GetParam();
  const Color got = Gauge().Evaluate(c.t);
  EXPECT_TRUE(engine::ApproximatelyEqual(got, c.expected))
      << "t=" << c.t << " got " << got.r << "," << got.g << "," << got.b << "," << got.a;
}

// At 0.9 the position is 0.8 of the way from the key at 0.5 to the one at 1, so green falls from 1
// to 0.2 and alpha from 1 to 0.6.
INSTANTIATE_TEST_SUITE_P(
    Gauge, GradientEvaluation,
    ::testing::Values(GradientCase{0.f, {0.f, 1.f, 0.f, 1.f}}, GradientCase{0.5f, {1.f, 1.f, 0.f, 1.f}},
                      GradientCase{1.f, {1.f, 0.f, 0.f, 0.5f}}, GradientCase{0.25f, {0.5f, 1.f, 0.f, 1.f}},
                      GradientCase{0.75f, {1.f, 0.5f, 0.f, 0.75f}},
                      GradientCase{0.9f, {1.f, 0.2f, 0.f, 0.6f}},
                      // Outside [0, 1] t is clamped.
                      GradientCase{-2.f, {0.f, 1.f, 0.f, 1.f}}, GradientCase{3.f, {1.f, 0.f, 0.f, 0.5f}}));

TEST(Gradient, ValuesHoldBeforeTheFirstKeyAndAfterTheLast) {
  const Gradient g({{Color::Red(), 0.25f}, {Color::Blue(), 0.75f}}, {{0.2f, 0.4f}});
  // A single alpha key holds over the whole range, although it sits at 0.4.
  EXPECT_EQ(g.Evaluate(0.f), Color::Red().WithAlpha(0.2f));
  EXPECT_EQ(g.Evaluate(1.f), Color::Blue().WithAlpha(0.2f));
  EXPECT_TRUE(engine::ApproximatelyEqual(g.Evaluate(0.5f), Color{0.5f, 0.f, 0.5f, 0.2f}));
}

TEST(Gradient, KeysGivenOutOfOrderAreSorted) {
  const Gradient g({{Color::Blue(), 1.f}, {Color::Red(), 0.f}}, {});
  EXPECT_EQ(g.Evaluate(0.f), Color::Red());
  EXPECT_EQ(g.Evaluate(1.f), Color::Blue());
}

TEST(Gradient, FixedModeTakesTheNextKeyWithoutBlending) {
  const Gradient g({{Color::Red(), 0.f}, {Color::Green(), 0.5f}, {Color::Blue(), 1.f}}, {},
                   Gradient::Mode::Fixed);
  // Fixed mode takes the first key at or after t: 0.1 already gives the key at 0.5, 0.5 still
  // does, and 0.51 moves on to the key at 1.
  EXPECT_EQ(g.Evaluate(0.f), Color::Red());
  EXPECT_EQ(g.Evaluate(0.1f), Color::Green());
  EXPECT_EQ(g.Evaluate(0.5f), Color::Green());
  EXPECT_EQ(g.Evaluate(0.51f), Color::Blue());
}

TEST(Gradient, AnEmptyGradientIsOpaqueWhite) {
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, ColourKeysCarryNoAlpha) {
  // The alpha inside a colour key is ignored, and without alpha keys the result is opaque.
  const Gradient g({{Color::Red().WithAlpha(0.f), 0.f}}, {});
  EXPECT_EQ(g.Evaluate(0.f).a, 1.f);
}

}  // namespace
