#include "salon/scene/particle_count_slider.h"

void ParticleCountSlider::EachFrame() {
  const int most = system->MaxCount();
  // An effect that may hold no particle at all reads as empty rather than as 0 / 0.
  const float ratio = most > 0 ? static_cast<float>(system->LiveCount()) / static_cast<float>(most) : 0.f;
  capacityImage->color = gradient.Evaluate(ratio);
  slider->SetValue(ratio);
}
