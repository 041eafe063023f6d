/*
 * Turns widgets into coloured, textured quads and triangles on a PaintTarget, in pixels with y
 * growing downward. PaintWidget picks a painter by the widget's dynamic type, and the painters
 * take their texture coordinates from the one atlas, so the target never has to change textures.
 * Text goes twice over the same runs: first to measure the lines, then to place glyphs on them.
 * runs_, parsed_ and lines_ are scratch refilled by later calls, so one painter can't paint from
 * two threads at once.
 */
#include "engine/gl/widget_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/input/joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

// Decodes one UTF-8 character and moves past it; malformed bytes read as '?'.
unsigned NextCharacter(std::string_view text, size_t& at) {
  // The position must lie inside the text, as the callers' loops ensure. Each path below moves it
  // on by at least one byte, so those loops end.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  // The lead byte's top bits tell how many bytes follow: 0xE2 >> 4 is 0xE, so 2. A stray
  // continuation byte such as 0x80 fits no pattern and gives -1.
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  // A character cut off by the end of the text counts as malformed too, which keeps the reads
  // below in range.
  if (extra < 0 || at + extra >= text.size()) {
    ++at;
    return '?';
  }
  // The mask drops the length bits: for 0xE2, 0x3F >> 2 = 0x0F leaves 2, and the following bytes
  // 0x82 and 0xAC bring the code to 0x20AC.
  unsigned code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      // Skips the lead byte alone, so a valid character that starts right after it is still read.
      ++at;
      return '?';
    }
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  at += extra + 1;
  return code;
}

const ImFontGlyph* GlyphOf(const ImFont& font, unsigned code) {
  // The atlas holds the basic multilingual plane only.
  return font.FindGlyph(static_cast<ImWchar>(code <= 0xFFFF ? code : '?'));
}

// Where the point at `angle` (0 at the top, growing clockwise on the screen) leaves the rectangle.
Vector2 EdgePoint(const PixelRect& rect, float angle) {
  const Vector2 half = rect.size * 0.5f;
  const Vector2 direction(std::sin(angle), -std::cos(angle));
  // The ray leaves through the side it meets first, so the smaller distance wins. In a rectangle
  // 200 wide and 100 high, a quarter turn points right: tx is 100, ty stays at 1e30, and the
  // result is the middle of the right side.
  const float tx = std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : 1e30f;
  const float ty = std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : 1e30f;
  return rect.Center() + direction * std::min(tx, ty);
}

}  // namespace

void WidgetPainter::PaintWidget(PaintTarget& target, const Widget& widget, const PixelRect& rect,
                                float scale) {
  if (const auto* image = dynamic_cast<const Image*>(&widget)) {
    // The image stands in for the button's face, so it also has to show that the button is
    // disabled.
    const Button* button = widget.Object().Find<Button>();
    PaintImage(target, *image, rect, button && !button->interactable ? kDisabledTint : Color::White());
  } else if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
    PaintSlider(target, *slider, rect);
  } else if (const auto* label = dynamic_cast<const TextLabel*>(&widget)) {
    PaintText(target, *label, rect, scale);
  } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
    // A button drawn by the image beside it needs no face of its own.
    if (!widget.Object().Find<Image>()) PaintButton(target, *button, rect);
  } else if (const auto* joystick = dynamic_cast<const Joystick*>(&widget)) {
    if (joystick->Pressed()) PaintStick(target, *joystick);
  }
}

void WidgetPainter::PaintImage(PaintTarget& target, const Image& image, const PixelRect& rect,
                               const Color& tint) {
  const SpriteUv sprite = atlas_.Find(image.sprite);
  const uint32_t color = PackColor(Multiply(image.color, tint));
  const float amount = image.FillAmount();
  const Vector2 min = rect.min;
  const Vector2 max = rect.Max();
  switch (image.fillMethod) {
    case Image::FillMethod::None:
      target.Rect(min, max, sprite, color);
      break;
    case Image::FillMethod::Horizontal:
      // The picture is cut, not squeezed: at an amount of 0.25 both the rectangle and the texture
      // stop at a quarter of their width.
      if (amount > 0.f)
        target.Rect(min, {min.x + rect.size.x * amount, max.y}, sprite, color, {0.f, 0.f}, {amount, 1.f});
      break;
    case Image::FillMethod::Vertical:
      // Fills upward from the bottom edge.
      if (amount > 0.f) {
        // The top edge moves and the bottom stays: at 0.25, a height of 100 starts 75 below the
        // top, and the texture starts at 0.75 to match.
        target.Rect({min.x, max.y - rect.size.y * amount}, max, sprite, color, {0.f, 1.f - amount},
                    {1.f, 1.f});
      }
      break;
    case Image::FillMethod::Radial360:
      PaintRadial(target, rect, sprite, color, amount);
      break;
  }
}

void WidgetPainter::PaintRadial(PaintTarget& target, const PixelRect& rect, const SpriteUv& sprite,
                                uint32_t color, float amount) {
  // An empty rectangle must leave here, because the vertex helper divides by its size.
  if (amount <= 0.f || rect.size.x <= 0.f || rect.size.y <= 0.f) return;
  const float end = 2.f * std::numbers::pi_v<float> * std::min(amount, 1.f);
  const auto vertex = [&](Vector2 p) { return PaintVertex{p, sprite.At((p - rect.min) / rect.size), color}; };
  // Steps of a fixed angle, plus the rectangle's corners, so the fan follows its edges exactly.
  const float half = std::atan2(rect.size.x, rect.size.y);
  // Clockwise from the top: top right, bottom right, bottom left, top left. For a square, half is
  // 45 degrees. They must ascend, since the loop passes through them once with a single index.
  const float corners[] = {half, std::numbers::pi_v<float> - half, std::numbers::pi_v<float> + half,
                           2.f * std::numbers::pi_v<float> - half};
  constexpr int kSteps = 48;
  const float step = 2.f * std::numbers::pi_v<float> / kSteps;
  const PaintVertex center = vertex(rect.Center());
  float from = 0.f;
  int corner = 0;
  while (from < end) {
    // The end of the current step: with 48 steps of 7.5 degrees, 7.5 leads to 15. Without the
    // 1e-4, a quotient rounded to just under a whole number would give the same angle back and the
    // loop would not advance.
    float to = std::min(end, (std::floor(from / step + 1e-4f) + 1.f) * step);
    while (corner < 4 && corners[corner] <= from + 1e-5f) ++corner;
    // Stopping at a corner keeps both outer points on one side; a triangle spanning the corner
    // would cut it off.
    if (corner < 4 && corners[corner] < to) to = corners[corner];
    target.Triangle(center, vertex(EdgePoint(rect, from)), vertex(EdgePoint(rect, to)));
    from = to;
  }
}

void WidgetPainter::PaintSlider(PaintTarget& target, const Slider& slider, const PixelRect& rect) {
  const SpriteUv white = atlas_.White();
  target.Rect(rect.min, rect.Max(), white, PackColor(kSliderTrack));
  const float t = slider.NormalizedValue();
  if (t <= 0.f) return;
  Vector2 min = rect.min;
  Vector2 max = rect.Max();
  // The edge where the filling starts stays and the opposite one moves: LeftToRight at t = 0.3 on
  // a width of 200 ends 60 from the left.
  switch (slider.direction) {
    case Slider::Direction::LeftToRight:
      max.x = min.x + rect.size.x * t;
      break;
    case Slider::Direction::RightToLeft:
      min.x = max.x - rect.size.x * t;
      break;
    case Slider::Direction::BottomToTop:
      min.y = max.y - rect.size.y * t;
      break;
    case Slider::Direction::TopToBottom:
      max.y = min.y + rect.size.y * t;
      break;
  }
  target.Rect(min, max, white, PackColor(kSliderFill));
}

void WidgetPainter::PaintButton(PaintTarget& target, const Button& button, const PixelRect& rect) {
  const Color face = button.interactable ? kButtonFace : Multiply(kButtonFace, kDisabledTint);
  target.Rect(rect.min, rect.Max(), atlas_.Find(SpriteAtlas::kRoundedBox), PackColor(face));
}

void WidgetPainter::PaintStick(PaintTarget& target, const Joystick& joystick) {
  const float range = joystick.handleRange;
  const Vector2 origin = joystick.PressOrigin();
  // Vertical is negated because y grows downward, so a positive value moves the knob up. A
  // Horizontal of 1 puts the knob's centre on the ring's outer edge.
  const Vector2 knob = origin + Vector2(joystick.Horizontal(), -joystick.Vertical()) * range;
  const SpriteUv disc = atlas_.Find(SpriteAtlas::kDisc);
  const SpriteUv ring = atlas_.Find(SpriteAtlas::kRing);
  target.Rect(origin - Vector2(range), origin + Vector2(range), disc, PackColor({0.f, 0.f, 0.f, 0.18f}));
  target.Rect(origin - Vector2(range), origin + Vector2(range), ring, PackColor({1.f, 1.f, 1.f, 0.55f}));
  const float knobRadius = range * 0.42f;
  target.Rect(knob - Vector2(knobRadius), knob + Vector2(knobRadius), disc, PackColor({1.f, 1.f, 1.f, 0.8f}));
}

// Gives the widest line's width and pixelSize for each line. Empty text is one line high, a
// trailing newline adds a line, and rich-text tags are measured as the characters they are written
// with.
Vector2 WidgetPainter::MeasureText(std::string_view text, float pixelSize) const {
  const ImFont* font = atlas_.Font();
  if (!font || pixelSize <= 0.f) return Vector2(0.f);
  // Advances are stored at the font's own size: for a font of 48 pixels, text of 24 scales them by
  // 0.5.
  const float s = pixelSize / font->FontSize;
  float width = 0.f;
  float line = 0.f;
  int lines = 1;
  for (size_t at = 0; at < text.size();) {
    const unsigned code = NextCharacter(text, at);
    if (code == '\n') {
      ++lines;
      line = 0.f;
      continue;
    }
    if (const ImFontGlyph* glyph = GlyphOf(*font, code)) line += glyph->AdvanceX * s;
    width = std::max(width, line);
  }
  return {width, pixelSize * static_cast<float>(lines)};
}

// Fills runs_ with pieces of one style each. Text without a '<' can't hold a tag, so it becomes a
// single run without being parsed.
void WidgetPainter::CollectRuns(const TextLabel& label) {
  runs_.clear();
  const std::string& text = label.Text();
  if (!label.richText || text.find('<') == std::string::npos) {
    runs_.push_back({text, label.color, label.fontSize, false, false});
    return;
  }
  parsed_ = label.Runs();
  for (const TextRun& run : parsed_) runs_.push_back({run.text, run.color, run.size, run.bold, run.italic});
}

void WidgetPainter::PaintText(PaintTarget& target, const TextLabel& label, const PixelRect& rect,
                              float scale) {
  const ImFont* font = atlas_.Font();
  if (!font || label.Text().empty()) return;
  CollectRuns(label);
  const std::vector<Run>& runs = runs_;

  // First the lines' widths and heights, then the glyphs placed on them.
  lines_.assign(1, Line{});
  for (const Run& run : runs) {
    const float size = run.size * scale;
    const float s = size / font->FontSize;
    for (size_t at = 0; at < run.text.size();) {
      const unsigned code = NextCharacter(run.text, at);
      if (code == '\n') {
        lines_.push_back({});
        continue;
      }
      Line& line = lines_.back();
      line.size = std::max(line.size, size);
      line.ascent = std::max(line.ascent, font->Ascent * s);
      if (const ImFontGlyph* glyph = GlyphOf(*font, code)) line.width += glyph->AdvanceX * s;
    }
  }
  float height = 0.f;
  for (Line& line : lines_) {
    // A line without characters, as between two newlines, takes the label's own size so that it
    // still fills its height.
    if (line.size == 0.f) {
      line.size = label.fontSize * scale;
      line.ascent = font->Ascent * line.size / font->FontSize;
    }
    height += line.size;
  }

  const auto lineStart = [&](const Line& line) {
    switch (label.alignment) {
      case TextLabel::Alignment::Left:
        return rect.min.x;
      case TextLabel::Alignment::Right:
        return rect.Max().x - line.width;
      case TextLabel::Alignment::Center:
        break;
    }
    return rect.Center().x - line.width * 0.5f;
  };
  size_t lineIndex = 0;
  // The lines are centred as a block and may overrun the rectangle: three lines of 20 in a height
  // of 40 start 10 above its top.
  float top = rect.Center().y - height * 0.5f;
  float x = lineStart(lines_[0]);
  // This pass must split characters and newlines just as the first did, or lineIndex would name
  // the wrong line.
  for (const Run& run : runs) {
    const float size = run.size * scale;
    const float s = size / font->FontSize;
    const uint32_t color = PackColor(run.color);
    // Slant for italics; a second, shifted stroke thickens bold.
    const float slant = run.italic ? 0.2f : 0.f;
    const float thicken = run.bold ? std::max(1.f, size * 0.04f) : 0.f;
    for (size_t at = 0; at < run.text.size();) {
      const unsigned code = NextCharacter(run.text, at);
      if (code == '\n') {
        // The finished line's own height is added, so this comes before lineIndex moves on.
        top += lines_[lineIndex].size;
        lineIndex = std::min(lineIndex + 1, lines_.size() - 1);
        x = lineStart(lines_[lineIndex]);
        continue;
      }
      const ImFontGlyph* glyph = GlyphOf(*font, code);
      if (!glyph) continue;
      if (glyph->Visible) {
        const float baseline = top + lines_[lineIndex].ascent;
        // Glyph offsets count down from the top of the font's line; taking off the ascent makes
        // them relative to the baseline.
        const float y0 = baseline + (glyph->Y0 - font->Ascent) * s;
        const float y1 = baseline + (glyph->Y1 - font->Ascent) * s;
        const float x0 = x + glyph->X0 * s;
        const float x1 = x + glyph->X1 * s;
        // Plain text goes round once, bold twice: at size 50 thicken is 2, so the glyph is drawn
        // at shifts 0 and 2. The step is at least 1, because a step of 0 would keep plain text
        // here forever.
        for (float shift = 0.f; shift <= thicken; shift += std::max(thicken, 1.f)) {
          // Each edge leans by a fifth of its height above the baseline: 30 pixels up moves 6 to
          // the right, and below the baseline it moves left.
          const float lean0 = (baseline - y0) * slant;
          const float lean1 = (baseline - y1) * slant;
          target.Quad({{x0 + shift + lean0, y0}, {glyph->U0, glyph->V0}, color},
                      {{x1 + shift + lean0, y0}, {glyph->U1, glyph->V0}, color},
                      {{x1 + shift + lean1, y1}, {glyph->U1, glyph->V1}, color},
                      {{x0 + shift + lean1, y1}, {glyph->U0, glyph->V1}, color});
        }
      }
      // Spaces draw nothing but still move x on. Bold adds no advance, which keeps the widths
      // measured in the first pass true.
      x += glyph->AdvanceX * s;
    }
  }
}

}  // namespace engine
