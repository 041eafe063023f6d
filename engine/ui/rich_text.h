#pragma once
// The markup a text label understands when its rich text is on: <b>, <i>, <size=N> and
// <color=NAME>, <color=#RRGGBB> or <color=#RRGGBBAA> (also written <#RRGGBB>), each closed by its
// </tag>. Any other well-formed tag (a '<', an optional '/', a letter or '#', then no '<' up to the
// next '>') is dropped from the display; a '<' that starts no tag is shown as it is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  float size = 0.f;
  bool bold = false;
  bool italic = false;
};

// The text without its tags.
[[nodiscard]] std::string StripRichText(std::string_view text);
// The text cut into runs of one style each, starting from the label's colour and size. Runs are
// never empty; neighbouring runs differ in style.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize);

}  // namespace engine
