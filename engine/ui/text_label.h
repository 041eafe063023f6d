#pragma once
// A line of text on the screen or over an object in the world. With rich text on, markup tags
// (engine/ui/rich_text.h) style the text and are not shown.
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/widget.h"

namespace engine {

class TextLabel : public Widget {
 public:
  enum class Alignment { Left, Center, Right };

  bool richText = true;
  float fontSize = 36.f;
  Color color;
  Alignment alignment = Alignment::Center;

  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const std::string& Text() const { return text_; }
  // What the reader sees: the text without its tags when rich text is on, else the text as set.
  [[nodiscard]] std::string PlainText() const;
  // The styled stretches to draw.
  [[nodiscard]] std::vector<TextRun> Runs() const;

 private:
  std::string text_;
};

}  // namespace engine
