/*
 * Checks the values that UI widgets compute from their settings: clamped slider and image amounts,
 * rich text split into plain text or styled runs, pixel rectangles, canvas scale and the canvas a
 * widget belongs to. Widgets are created as components on objects in a test world that each test
 * builds for itself, while the text parser and the screen rectangle are called directly. Tables of
 * cases cover slider ranges and tag stripping, and the remaining tests work through one example by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::Vector2;

struct SliderCase {
  float min;
  float max;
  float set;
  float expected;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const SliderCase& c, std::ostream* out) {
  *out << c.set << " on " << c.min << " to " << c.max;
}

class SliderClamping : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderClamping, TheValueStaysInsideTheRange) {
  salon_test::TestWorld tw;
  auto& slider = tw->CreateObject("bar").AddComponent<engine::Slider>();
  const SliderCase c = GetParam();
  slider.SetMin(c.min);
  slider.SetMax(c.max);
  // Set after both ends, so the requested value is clamped against the full range of the case and
  // not against a default end.
  slider.SetValue(c.set);
  EXPECT_FLOAT_EQ(slider.Value(), c.expected);
}

// The cases cover values inside, on and beyond the ends. The last one has both ends at 0, so a
// request for 3 can only give 0.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamping,
                         ::testing::Values(SliderCase{0.f, 1.f, 0.4f, 0.4f}, SliderCase{0.f, 1.f, 1.7f, 1.f},
                                           SliderCase{0.f, 1.f, -0.2f, 0.f},
                                           SliderCase{0.f, 150.f, 150.f, 150.f},
                                           SliderCase{0.f, 150.f, 151.f, 150.f},
                                           SliderCase{-5.f, 5.f, -6.f, -5.f},
                                           // Crossed ends: the value keeps to the span between them.
                                           SliderCase{1.f, 0.f, 2.f, 1.f}, SliderCase{0.f, 0.f, 3.f, 0.f}));

TEST(Slider, LoweringTheMaximumPullsTheValueDownAndRaisingItLeavesIt) {
  salon_test::TestWorld tw;
  auto& slider = tw->CreateObject("price").AddComponent<engine::Slider>();
  slider.SetMax(100.f);
  slider.SetValue(80.f);
  // Lowering the end rewrites the stored 80 to 50. The old value is not remembered, so raising the
  // end to 200 below does not bring it back.
  slider.SetMax(50.f);
  EXPECT_FLOAT_EQ(slider.Value(), 50.f);
  slider.SetMax(200.f);
  EXPECT_FLOAT_EQ(slider.Value(), 50.f);
  // 50 on a range of 0 to 200 is a quarter. The minimum has not been set at this point, so the
  // result relies on it starting at 0.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
  // The clamp works from below too: a new minimum of 60 lifts the value from 50 to 60.
  slider.SetMin(60.f);
  EXPECT_FLOAT_EQ(slider.Value(), 60.f);
}

TEST(Image, FillAmountIsClamped) {
  salon_test::TestWorld tw;
  auto& ring = tw->CreateObject("ring").AddComponent<engine::Image>();
  struct Case {
    float set;
    float expected;
  };
  // NaN needs its own case because every ordered comparison with it is false, so a clamp made of
  // plain comparisons can let it through. Here it has to become 0.
  for (const Case c : {Case{0.3f, 0.3f}, Case{1.5f, 1.f}, Case{-0.1f, 0.f}, Case{1.f, 1.f},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
    ring.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(ring.FillAmount(), c.expected) << c.set;
  }
}

struct StripCase {
  const char* text;
  const char* plain;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const StripCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class RichTextStripping : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichTextStripping, TagsAreDroppedAndEverythingElseKept) {
  EXPECT_EQ(engine::StripRichText(GetParam().text), GetParam().plain);
}

// A dropped tag leaves nothing in its place, so the space after the sprite tag survives. In
// "<<b>x</b>" the first '<' is kept as text and the tag search starts again at the second, which
// gives "<x".
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextStripping,
    ::testing::Values(StripCase{"<color=red>5</color>", "5"}, StripCase{"+120$", "+120$"},
                      StripCase{"<b>MAX</b>", "MAX"},
                      StripCase{"Level <size=60><color=#FFCC00>3</color></size>", "Level 3"},
                      StripCase{"<#00ff00>go</color> now", "go now"},
                      StripCase{"<sprite name=coin> 30", " 30"},
                      // A '<' that starts no tag is text.
                      StripCase{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"}, StripCase{"<3", "<3"},
                      StripCase{"a <b", "a <b"}, StripCase{"<<b>x</b>", "<x"}, StripCase{"", ""}));

TEST(TextLabel, PlainTextStripsTagsOnlyWithRichTextOn) {
  salon_test::TestWorld tw;
  auto& label = tw->CreateObject("score").AddComponent<engine::TextLabel>();
  label.SetText("<color=red>5</color>");
  EXPECT_EQ(label.PlainText(), "5");
  EXPECT_EQ(label.Text(), "<color=red>5</color>");
  // The switch applies to the text already stored, with no new SetText needed.
  label.richText = false;
  EXPECT_EQ(label.PlainText(), "<color=red>5</color>");
}

TEST(TextLabel, RunsCarryTheStyleOfTheirTags) {
  salon_test::TestWorld tw;
  auto& label = tw->CreateObject("price").AddComponent<engine::TextLabel>();
  label.color = Color::Black();
  label.fontSize = 30.f;
  label.SetText("Pay <color=#FF000080><b>50</b></color><size=20>$</size> now");
  const std::vector<engine::TextRun> runs = label.Runs();
  // The colour and bold tags before "50" have no text between them, so they make one run and not
  // two. The four runs are "Pay ", "50", "$" and " now".
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Pay ");
  EXPECT_EQ(runs[0].color, Color::Black());
  EXPECT_EQ(runs[1].text, "50");
  EXPECT_TRUE(runs[1].bold);
  // The last two hex digits are the alpha: 80 in hex is 128, so alpha is 128/255.
  EXPECT_TRUE(engine::ApproximatelyEqual(runs[1].color, Color{1.f, 0.f, 0.f, 128.f / 255.f}));
  EXPECT_EQ(runs[2].text, "$");
  EXPECT_FLOAT_EQ(runs[2].size, 20.f);
  EXPECT_FALSE(runs[2].bold);
  EXPECT_EQ(runs[3].text, " now");
  // Closing the size tag returns to the size of the label, 30, and not to the 20 used for "$".
  EXPECT_FLOAT_EQ(runs[3].size, 30.f);
}

TEST(RichText, UnknownColoursAndStrayClosingTagsKeepTheStyle) {
  const auto runs = engine::ParseRichText("</color><color=mauve>a</color></b>b", Color::Green(), 10.f);
  // Neither the stray closing tags nor the unknown colour changes the style, so "a" and "b" share
  // one style and join into a single run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "ab");
  EXPECT_EQ(runs[0].color, Color::Green());
  EXPECT_FALSE(runs[0].bold);
}

TEST(ScreenRect, ThePivotSitsOnTheAnchorMovedByTheScaledOffset) {
  engine::ScreenRect rect;
  rect.anchor = {1.f, 0.f};  // top-right corner
  rect.pivot = {1.f, 0.f};
  rect.offset = {-20.f, 20.f};
  rect.size = {200.f, 80.f};
  const engine::PixelRect at1 = rect.Resolve({1080.f, 1920.f});
  // The anchor is at x 1080 and the offset moves it to 1060. The pivot is the right edge, so the
  // left edge lies a width of 200 further left, at 860.
  EXPECT_EQ(at1.min, Vector2(1080.f - 20.f - 200.f, 20.f));
  EXPECT_EQ(at1.size, Vector2(200.f, 80.f));
  const engine::PixelRect at2 = rect.Resolve({2160.f, 3840.f}, 2.f);
  // The scale multiplies offset and size but not the anchor, which follows the screen: 2160 - 40 -
  // 400 = 1720.
  EXPECT_EQ(at2.min, Vector2(2160.f - 40.f - 400.f, 40.f));
  EXPECT_TRUE(at2.Contains(at2.Center()));
  EXPECT_TRUE(at2.Contains(at2.min));
  EXPECT_FALSE(at2.Contains(at2.Max() + Vector2(1.f, 0.f)));
}

TEST(Canvas, TheLayoutScalesByTheTighterAxis) {
  salon_test::TestWorld tw;
  auto& canvas = tw->CreateObject("hud").AddComponent<engine::Canvas>();
  canvas.referenceSize = {1080.f, 1920.f};
  EXPECT_FLOAT_EQ(canvas.ScaleFor({1080.f, 1920.f}), 1.f);
  // The width ratio is 1920/1080 and the height ratio 1080/1920. The smaller one is used, so the
  // layout fits on both axes.
  EXPECT_FLOAT_EQ(canvas.ScaleFor({1920.f, 1080.f}), 1080.f / 1920.f);
  EXPECT_FLOAT_EQ(canvas.ScaleFor({540.f, 1920.f}), 0.5f);
}

TEST(Widget, FindsTheNearestCanvasAbove) {
  salon_test::TestWorld tw;
  auto& root = tw->CreateObject("hud");
  auto& outer = root.AddComponent<engine::Canvas>();
  auto& panel = tw->CreateObject("panel", &root);
  auto& inner = panel.AddComponent<engine::Canvas>();
  inner.space = engine::Canvas::Space::World;
  auto& label = tw->CreateObject("label", &panel).AddComponent<engine::TextLabel>();
  auto& loose = tw->CreateObject("loose").AddComponent<engine::TextLabel>();
  // Both ancestors carry a canvas. The search stops at the panel, the closer one, even though that
  // canvas is in world space.
  EXPECT_EQ(label.FindCanvas(), &inner);
  EXPECT_NE(label.FindCanvas(), &outer);
  EXPECT_EQ(loose.FindCanvas(), nullptr);
}

}  // namespace
