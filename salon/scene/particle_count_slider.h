#pragma once
// A gauge of how full a particle effect is: live particles over its maximum, shown by a slider and
// by an image coloured from a gradient at that share.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

class ParticleCountSlider : public engine::Component {
 public:
  engine::Gradient gradient;
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Image> capacityImage;
  engine::Handle<engine::ParticleEffect> system;

 protected:
  void EachFrame() override;
};
