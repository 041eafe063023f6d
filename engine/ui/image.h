#pragma once
// A picture on the screen or in the world: a zone's highlight, a gauge, a ring that fills. With a fill
// method, only fillAmount (0 to 1) of it is drawn.
#include <string>

#include "engine/render/color.h"
#include "engine/ui/widget.h"

namespace engine {

class Image : public Widget {
 public:
  // Radial fills start at the top and go clockwise.
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  Color color;
  // The picture's name in the program's texture list; empty draws a plain rectangle.
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;

  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  [[nodiscard]] float FillAmount() const { return fillAmount_; }

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
