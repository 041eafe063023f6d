#include "engine/ui/text_label.h"

namespace engine {

std::string TextLabel::PlainText() const {
  return richText ? StripRichText(text_) : text_;
}

std::vector<TextRun> TextLabel::Runs() const {
  if (richText) return ParseRichText(text_, color, fontSize);
  if (text_.empty()) return {};
  return {TextRun{text_, color, fontSize, false, false}};
}

}  // namespace engine
