#pragma once
// Turns widgets into triangles: images with their fills, sliders, text in its styled runs, buttons
// without a picture of their own, and the on-screen stick while it is held. The same painting serves
// the screen and the world's canvases; only the target differs.
#include <string_view>
#include <vector>

#include "engine/gl/paint_target.h"
#include "engine/gl/sprite_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Button;
class Image;
class Joystick;
class Slider;
class TextLabel;
class Widget;

class WidgetPainter {
 public:
  // A slider's bar behind its value, and the part that shows the value.
  static constexpr Color kSliderTrack{0.1f, 0.1f, 0.14f, 0.6f};
  static constexpr Color kSliderFill{0.45f, 0.85f, 0.35f, 1.f};
  // A button with no image of its own.
  static constexpr Color kButtonFace{0.27f, 0.6f, 0.93f, 1.f};
  // Multiplies the picture of a button that cannot be pressed.
  static constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  explicit WidgetPainter(const SpriteAtlas& atlas) : atlas_(atlas) {}

  // Paints one widget in `rect`; `scale` multiplies its font size (window pixels per canvas pixel on
  // the screen, 1 in a world canvas, whose pixels the target maps).
  void PaintWidget(PaintTarget& target, const Widget& widget, const PixelRect& rect, float scale);

  void PaintImage(PaintTarget& target, const Image& image, const PixelRect& rect, const Color& tint);
  void PaintSlider(PaintTarget& target, const Slider& slider, const PixelRect& rect);
  void PaintText(PaintTarget& target, const TextLabel& label, const PixelRect& rect, float scale);
  void PaintButton(PaintTarget& target, const Button& button, const PixelRect& rect);
  // The base where the press began and the knob where the stick points; sizes in target pixels.
  void PaintStick(PaintTarget& target, const Joystick& joystick);

  // Width and height of a text at a pixel size, as PaintText lays it out (lines split at '\n').
  [[nodiscard]] Vector2 MeasureText(std::string_view text, float pixelSize) const;

 private:
  // The fan of a radial fill: from the top of the rectangle, clockwise, over `amount` of a turn.
  void PaintRadial(PaintTarget& target, const PixelRect& rect, const SpriteUv& sprite, uint32_t color,
                   float amount);

  struct Line {
    float width = 0.f;
    float size = 0.f;
    float ascent = 0.f;
  };
  // A stretch of one style, pointing into the label's text or into parsed_.
  struct Run {
    std::string_view text;
    Color color;
    float size;
    bool bold;
    bool italic;
  };
  // The label's runs: a plain label is one run over its own text, with nothing to allocate.
  void CollectRuns(const TextLabel& label);

  const SpriteAtlas& atlas_;
  std::vector<Line> lines_;
  std::vector<Run> runs_;
  std::vector<TextRun> parsed_;
};

}  // namespace engine
