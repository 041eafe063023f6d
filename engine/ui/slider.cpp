#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {

void Slider::SetValue(float value) {
  value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetMin(float value) {
  minValue = value;
  SetValue(value_);
}

void Slider::SetMax(float value) {
  maxValue = value;
  SetValue(value_);
}

float Slider::NormalizedValue() const {
  const float range = maxValue - minValue;
  if (range == 0.f) return 0.f;
  return std::clamp((value_ - minValue) / range, 0.f, 1.f);
}

}  // namespace engine
