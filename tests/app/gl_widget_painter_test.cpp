// Widget painting, read back as the triangles it makes: fills cover what their amount says, text
// lands where its alignment puts it, sliders fill from their start.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/gl/widget_painter.h"
#include "engine/input/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "tests/support/test_world.h"

namespace {

using engine::PaintVertex;
using engine::PixelRect;
using engine::Vector2;

// Paints widgets into a list of triangles and checks their area, bounds, colours and order, so no
// window or pixels are needed. The recorder keeps triangles in the order the painter sends them,
// which lets a test tell a track from its fill or one glyph from the next by index. It only
// appends, so a test that compares two paintings uses a fresh recorder for the second, and one
// that measures a single part copies that part's triangles into another. The fixture shares one
// font and sprite atlas across a suite but gives each test its own world, painter and recorder.
struct Recorder : engine::PaintTarget {
  struct Tri {
    PaintVertex a, b, c;
  };
  std::vector<Tri> triangles;

  void Triangle(const PaintVertex& a, const PaintVertex& b, const PaintVertex& c) override {
    triangles.push_back({a, b, c});
  }
  // Half the cross product of two edges is a triangle's area, and fabs makes its winding
  // irrelevant. Overlapping triangles count twice, so the sum is the covered area only when they
  // do not overlap.
  float Area() const {
    float sum = 0.f;
    for (const Tri& t : triangles) {
      const Vector2 u = t.b.position - t.a.position;
      const Vector2 v = t.c.position - t.a.position;
      sum += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return sum;
  }
  // With no triangles the starting 1e9 comes back, and Max gives -1e9, so the bounds mean
  // something only after something was drawn.
  Vector2 Min() const {
    Vector2 m(1e9f);
    for (const Tri& t : triangles)
      m = glm::min(m, glm::min(t.a.position, glm::min(t.b.position, t.c.position)));
    return m;
  }
  Vector2 Max() const {
    Vector2 m(-1e9f);
    for (const Tri& t : triangles)
      m = glm::max(m, glm::max(t.a.position, glm::max(t.b.position, t.c.position)));
    return m;
  }
  // Allows a thousandth of a pixel for rounding. An empty recorder passes, since its lowest point
  // is 1e9 and its highest -1e9, so a true result does not show that anything was drawn.
  bool AllInside(const PixelRect& rect) const {
    const Vector2 lo = Min();
    const Vector2 hi = Max();
    const Vector2 max = rect.Max();
    return lo.x >= rect.min.x - 1e-3f && lo.y >= rect.min.y - 1e-3f && hi.x <= max.x + 1e-3f &&
           hi.y <= max.y + 1e-3f;
  }
};

class WidgetPainting : public ::testing::Test {
 protected:
  // Runs once per suite rather than once per test. The fixtures derived from this one are suites
  // of their own, so each builds its own atlas and deletes it at its end.
  static void SetUpTestSuite() {
    fonts_ = new ImFontAtlas();
    atlas_ = new engine::SpriteAtlas();
    atlas_->Build(*fonts_, engine::SpriteAtlas::DefaultFontFiles());
  }
  static void TearDownTestSuite() {
    delete atlas_;
    delete fonts_;
  }

  // Makes a new object on each call. A test that needs a second component on the same object adds
  // it through the first one's Object().
  template <class T>
  T& Add() {
    return world_->CreateObject("Widget").AddComponent<T>();
  }

  static ImFontAtlas* fonts_;
  static engine::SpriteAtlas* atlas_;
  salon_test::TestWorld world_;
  // The fixture is constructed for each test after SetUpTestSuite has run, so atlas_ already
  // points at the built atlas when it is dereferenced here.
  engine::WidgetPainter painter_{*atlas_};
  Recorder target_;
  // Given as a corner and a size, not two corners: x runs from 100 to 300 and y from 50 to 130,
  // with the centre at 200, 90.
  const PixelRect rect_{{100.f, 50.f}, {200.f, 80.f}};
};

ImFontAtlas* WidgetPainting::fonts_ = nullptr;
engine::SpriteAtlas* WidgetPainting::atlas_ = nullptr;

struct FillCase {
  engine::Image::FillMethod method;
  float amount;
  const char* name;
  // The part of the rectangle covered. A radial fill sweeps an angle, so beyond the quarter turns
  // the part covered follows the rectangle's shape; the square case checks an eighth.
  float covered;
  bool square = false;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class ImageFills : public WidgetPainting, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFills, CoverTheirAmountOfTheRectangle) {
  auto& image = Add<engine::Image>();
  image.fillMethod = GetParam().method;
  image.SetFillAmount(GetParam().amount);
  // In the 90 by 90 square an eighth of a turn ends exactly at the corner and covers 45 * 45 / 2 =
  // 1012.5, an eighth of 8100. In rect_ the same 45 degrees would meet the top edge after 40
  // pixels and cover 800 of 16000, only a twentieth.
  const PixelRect rect = GetParam().square ? PixelRect{{10.f, 20.f}, {90.f, 90.f}} : rect_;
  painter_.PaintImage(target_, image, rect, engine::Color::White());
  // For horizontal_quarter this expects 0.25 * 200 * 80 = 4000 square pixels. An empty fill may
  // send no triangles or flat ones, as both add up to 0.
  EXPECT_NEAR(target_.Area(), GetParam().covered * rect.size.x * rect.size.y, 0.5f);
  if (!target_.triangles.empty()) {
    EXPECT_TRUE(target_.AllInside(rect));
  }
}

// The lambda turns each name into part of the test's name, so names must be unique within the
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFills,
    ::testing::Values(FillCase{engine::Image::FillMethod::None, 0.3f, "none_ignores_amount", 1.f},
                      FillCase{engine::Image::FillMethod::Horizontal, 0.25f, "horizontal_quarter", 0.25f},
                      FillCase{engine::Image::FillMethod::Horizontal, 0.f, "horizontal_empty", 0.f},
                      FillCase{engine::Image::FillMethod::Vertical, 0.6f, "vertical", 0.6f},
                      FillCase{engine::Image::FillMethod::Radial360, 0.125f, "radial_eighth_of_a_square",
                               0.125f, true},
                      FillCase{engine::Image::FillMethod::Radial360, 0.25f, "radial_quarter", 0.25f},
                      FillCase{engine::Image::FillMethod::Radial360, 0.5f, "radial_half", 0.5f},
                      FillCase{engine::Image::FillMethod::Radial360, 0.75f, "radial_three_quarters", 0.75f},
                      FillCase{engine::Image::FillMethod::Radial360, 1.f, "radial_full", 1.f},
                      FillCase{engine::Image::FillMethod::Radial360, 0.f, "radial_empty", 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetPainting, HorizontalFillGrowsFromTheLeftAndVerticalFromTheBottom) {
  auto& image = Add<engine::Image>();
  image.fillMethod = engine::Image::FillMethod::Horizontal;
  image.SetFillAmount(0.5f);
  painter_.PaintImage(target_, image, rect_, engine::Color::White());
  EXPECT_FLOAT_EQ(target_.Min().x, rect_.min.x);
  // Half of the 200 pixel width, so the fill ends at x = 200.
  EXPECT_FLOAT_EQ(target_.Max().x, rect_.min.x + 100.f);

  Recorder vertical;
  image.fillMethod = engine::Image::FillMethod::Vertical;
  painter_.PaintImage(vertical, image, rect_, engine::Color::White());
  // Screen y grows downward, so the bottom edge is the largest y. Half of the 80 pixel height
  // leaves the fill between 90 and 130.
  EXPECT_FLOAT_EQ(vertical.Max().y, rect_.Max().y);
  EXPECT_FLOAT_EQ(vertical.Min().y, rect_.Max().y - 40.f);
}

TEST_F(WidgetPainting, RadialFillStartsAtTheTopAndTurnsClockwise) {
  auto& image = Add<engine::Image>();
  image.fillMethod = engine::Image::FillMethod::Radial360;
  image.SetFillAmount(0.25f);
  painter_.PaintImage(target_, image, rect_, engine::Color::White());
  // A quarter turn from the top, clockwise on the screen: the top-right quarter.
  EXPECT_NEAR(target_.Min().x, rect_.Center().x, 1e-3f);
  // The expected quarter spans x from 200 to 300 and y from 50 to 90. An anticlockwise sweep would
  // give x from 100 to 200 instead.
  EXPECT_NEAR(target_.Max().x, rect_.Max().x, 1e-3f);
  EXPECT_NEAR(target_.Min().y, rect_.min.y, 1e-3f);
  EXPECT_NEAR(target_.Max().y, rect_.Center().y, 1e-3f);
}

TEST_F(WidgetPainting, ImagesTakeTheirColourAndTheTintOfAButtonThatCannotBePressed) {
  auto& image = Add<engine::Image>();
  image.color = {1.f, 0.5f, 0.f, 1.f};
  painter_.PaintWidget(target_, image, rect_, 1.f);
  ASSERT_FALSE(target_.triangles.empty());
  EXPECT_EQ(target_.triangles[0].a.color, engine::PackColor(image.color));

  // The button joins the image's own object, and the image is then painted again, because the tint
  // has to show on the image and not on the button.
  auto& button = image.Object().AddComponent<engine::Button>();
  button.interactable = false;
  Recorder tinted;
  painter_.PaintWidget(tinted, image, rect_, 1.f);
  ASSERT_FALSE(tinted.triangles.empty());
  EXPECT_EQ(tinted.triangles[0].a.color,
            engine::PackColor(engine::Multiply(image.color, engine::WidgetPainter::kDisabledTint)));
  // The image draws the button; the button adds no face of its own.
  Recorder face;
  painter_.PaintWidget(face, button, rect_, 1.f);
  EXPECT_TRUE(face.triangles.empty());
}

struct SliderCase {
  engine::Slider::Direction direction;
  const char* name;
  // Where the filled part must touch: the rectangle's edge the fill grows from.
  int edge;  // 0 left, 1 right, 2 bottom, 3 top
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const SliderCase& c, std::ostream* out) { *out << c.name; }

class SliderFills : public WidgetPainting, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderFills, FillFromTheirStartByTheirValue) {
  auto& slider = Add<engine::Slider>();
  slider.direction = GetParam().direction;
  // A value of 3 out of 10 should fill 0.3 of the rectangle: 60 of 200 pixels across or 24 of 80
  // up and down, which is 4800 square pixels either way.
  slider.SetMax(10.f);
  slider.SetValue(3.f);
  painter_.PaintSlider(target_, slider, rect_);
  // The track, then the fill.
  ASSERT_EQ(target_.triangles.size(), 4u);
  Recorder fill;
  // Each bar is two triangles, so the fill starts at index 2. The ASSERT on the count must come
  // first, as with fewer triangles begin() + 2 could lie past the end.
  fill.triangles.assign(target_.triangles.begin() + 2, target_.triangles.end());
  const bool across = GetParam().edge < 2;
  EXPECT_NEAR(fill.Area(), 0.3f * rect_.size.x * rect_.size.y, 0.5f);
  const Vector2 lo = fill.Min();
  const Vector2 hi = fill.Max();
  switch (GetParam().edge) {
    case 0:
      EXPECT_FLOAT_EQ(lo.x, rect_.min.x);
      break;
    case 1:
      EXPECT_FLOAT_EQ(hi.x, rect_.Max().x);
      break;
    case 2:
      EXPECT_FLOAT_EQ(hi.y, rect_.Max().y);
      break;
    case 3:
      EXPECT_FLOAT_EQ(lo.y, rect_.min.y);
      break;
  }
  // The area and the touched edge alone would also fit a block of the wrong shape, so the length
  // along the slider's own direction is checked too.
  EXPECT_NEAR(across ? hi.x - lo.x : hi.y - lo.y, 0.3f * (across ? rect_.size.x : rect_.size.y), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SliderFills,
    ::testing::Values(SliderCase{engine::Slider::Direction::LeftToRight, "left_to_right", 0},
                      SliderCase{engine::Slider::Direction::RightToLeft, "right_to_left", 1},
                      SliderCase{engine::Slider::Direction::BottomToTop, "bottom_to_top", 2},
                      SliderCase{engine::Slider::Direction::TopToBottom, "top_to_bottom", 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
  engine::TextLabel::Alignment alignment;
  const char* name;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class TextAlignment : public WidgetPainting, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineAndCentresItVertically) {
  auto& label = Add<engine::TextLabel>();
  label.SetText("1,250");
  label.fontSize = 20.f;
  label.alignment = GetParam().alignment;
  const float scale = 2.f;
  painter_.PaintText(target_, label, rect_, scale);
  ASSERT_FALSE(target_.triangles.empty());
  // Measured at 40 because the label's font size of 20 is painted at a scale of 2. If the painter
  // dropped the scale, the width check below would show it.
  const Vector2 size = painter_.MeasureText("1,250", 40.f);
  const Vector2 lo = target_.Min();
  const Vector2 hi = target_.Max();
  // Glyph boxes sit inside their advances, a pixel or two from the pen's ends.
  const float slack = 6.f;
  switch (GetParam().alignment) {
    case engine::TextLabel::Alignment::Left:
      EXPECT_NEAR(lo.x, rect_.min.x, slack);
      break;
    case engine::TextLabel::Alignment::Right:
      EXPECT_NEAR(hi.x, rect_.Max().x, slack);
      break;
    case engine::TextLabel::Alignment::Center:
      EXPECT_NEAR((lo.x + hi.x) * 0.5f, rect_.Center().x, slack);
      break;
  }
  EXPECT_NEAR(hi.x - lo.x, size.x, slack);
  // Glyphs need not fill the height of their line, so the text is only required to stay within one
  // line height centred on y = 90.
  EXPECT_GT(lo.y, rect_.Center().y - size.y * 0.5f - 1e-3f);
  EXPECT_LT(hi.y, rect_.Center().y + size.y * 0.5f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignment,
                         ::testing::Values(AlignCase{engine::TextLabel::Alignment::Left, "left"},
                                           AlignCase{engine::TextLabel::Alignment::Center, "center"},
                                           AlignCase{engine::TextLabel::Alignment::Right, "right"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetPainting, RichTextColoursItsRunsAndHidesItsTags) {
  auto& label = Add<engine::TextLabel>();
  label.color = engine::Color::White();
  label.SetText("a<color=#FF0000>b</color>");
  painter_.PaintText(target_, label, rect_, 1.f);
  // One quad per visible glyph, in order: "a" white, "b" red; the tags draw nothing.
  ASSERT_EQ(target_.triangles.size(), 4u);
  // Triangles 0 and 1 make up "a", and 2 and 3 make up "b", so index 2 is where the second glyph
  // begins.
  EXPECT_EQ(target_.triangles[0].a.color, engine::PackColor(engine::Color::White()));
  EXPECT_EQ(target_.triangles[2].a.color, engine::PackColor(engine::Color::Red()));
  EXPECT_LT(target_.triangles[0].a.position.x, target_.triangles[2].a.position.x);
}

TEST_F(WidgetPainting, LinesStackDownward) {
  auto& label = Add<engine::TextLabel>();
  label.SetText("A\nA");
  label.fontSize = 30.f;
  painter_.PaintText(target_, label, rect_, 1.f);
  ASSERT_EQ(target_.triangles.size(), 4u);
  // Both lines hold the same glyph, so its offset inside the line cancels out and the difference
  // is the line step alone: 30 pixels at font size 30 and scale 1.
  EXPECT_NEAR(target_.triangles[2].a.position.y - target_.triangles[0].a.position.y, 30.f, 1e-3f);
  EXPECT_NEAR(target_.triangles[2].a.position.x, target_.triangles[0].a.position.x, 1e-3f);
}

TEST_F(WidgetPainting, TheStickShowsOnlyWhileHeldAndPointsWhereItIsDragged) {
  auto& joystick = Add<engine::Joystick>();
  joystick.handleRange = 50.f;
  // Nothing is drawn before a press, so target_ is still empty and its indexes start at 0 for the
  // second painting.
  painter_.PaintWidget(target_, joystick, rect_, 1.f);
  EXPECT_TRUE(target_.triangles.empty());

  joystick.Press({400.f, 300.f});
  // Dragged 50 pixels to the right, exactly handleRange, so the knob should be centred on 400 + 50
  // = 450 at an unchanged height.
  joystick.DragTo({450.f, 300.f});
  painter_.PaintWidget(target_, joystick, rect_, 1.f);
  // Base (a disc and a ring) around the press, then the knob pushed right by the full range.
  ASSERT_EQ(target_.triangles.size(), 6u);
  Recorder knob;
  knob.triangles.assign(target_.triangles.begin() + 4, target_.triangles.end());
  EXPECT_NEAR((knob.Min().x + knob.Max().x) * 0.5f, 450.f, 1e-3f);
  EXPECT_NEAR((knob.Min().y + knob.Max().y) * 0.5f, 300.f, 1e-3f);
  Recorder base;
  base.triangles.assign(target_.triangles.begin(), target_.triangles.begin() + 2);
  // The disc reaches handleRange to each side of the press at 400, so the fully pushed knob is
  // centred on its edge.
  EXPECT_NEAR(base.Min().x, 350.f, 1e-3f);
  EXPECT_NEAR(base.Max().x, 450.f, 1e-3f);
}

TEST(SpriteAtlas, NamesArePicturesWithTheirOwnPlaceAndUnknownNamesAreWhite) {
  ImFontAtlas fonts;
  engine::SpriteAtlas atlas;
  // A plain TEST has no suite atlas to borrow, so this one builds its own.
  atlas.Build(fonts, engine::SpriteAtlas::DefaultFontFiles());
  ASSERT_TRUE(atlas.Built());
  const engine::SpriteUv disc = atlas.Find("disc");
  const engine::SpriteUv ring = atlas.Find(engine::SpriteAtlas::kRing);
  EXPECT_TRUE(atlas.Has("DISC"));
  EXPECT_GT(disc.max.x, disc.min.x);
  EXPECT_NE(disc.min, ring.min);
  // A missing name gives a place that can still be drawn with, so comparing with White is how the
  // fallback is recognised.
  EXPECT_EQ(atlas.Find("no such picture").min, atlas.White().min);
  EXPECT_EQ(atlas.Find("").min, atlas.White().min);

  // The disc is opaque at its centre and clear in its corners.
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // The atlas keeps ownership of these pixels, so they are not freed here and are read only while
  // fonts is alive.
  fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
  const auto alphaAt = [&](Vector2 uv) {
    const int x = static_cast<int>(uv.x * width);
    const int y = static_cast<int>(uv.y * height);
    // Four bytes per pixel, row after row, with alpha as the fourth. At has already turned a
    // position within the sprite into one within the whole atlas.
    return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
  };
  EXPECT_EQ(alphaAt(disc.At({0.5f, 0.5f})), 255);
  EXPECT_EQ(alphaAt(disc.At({0.02f, 0.02f})), 0);
  // The ring is clear where the disc is opaque, so the two names cannot have been given the same
  // picture.
  EXPECT_EQ(alphaAt(ring.At({0.5f, 0.5f})), 0);
}

}  // namespace
