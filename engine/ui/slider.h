#pragma once
// A bar showing a value between a minimum and a maximum (a loading bar, a price paid, a work ring).
// The value is kept inside the range: SetValue clamps, and so does moving an end with SetMin or SetMax.
// minValue and maxValue are authored fields; at run time change them through SetMin and SetMax.
#include "engine/ui/widget.h"

namespace engine {

class Slider : public Widget {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.f;
  float maxValue = 1.f;
  Direction direction = Direction::LeftToRight;

  // Inside [minValue, maxValue]; with the ends crossed, inside the range they span.
  void SetValue(float value);
  [[nodiscard]] float Value() const { return value_; }
  void SetMin(float value);
  void SetMax(float value);
  // Where the value lies between the ends, 0 to 1; 0 for an empty range.
  [[nodiscard]] float NormalizedValue() const;

 private:
  float value_ = 0.f;
};

}  // namespace engine
