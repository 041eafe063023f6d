#pragma once
// Leaves prints behind a moving object, alternately left and right of its path, one each time it has
// gone `delta` from the last; tapping it selects its prints, shown in their own materials.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"

class RingbufferFootSteps : public engine::Component {
 public:
  engine::Handle<engine::ParticleEffect> system;
  std::shared_ptr<engine::Material> activeMat;
  std::shared_ptr<engine::Material> selectedMat;
  std::shared_ptr<engine::Material> activeParticleMat;
  std::shared_ptr<engine::Material> selectedParticleMat;
  engine::Vector3 lastEmit{0.f};
  // Distance between two prints.
  float delta = 1.f;
  // How far each print lies to the side of the path.
  float gap = 0.5f;
  // 1 for the right, -1 for the left; the next print's side.
  int dir = 1;
  static inline engine::Handle<RingbufferFootSteps> selectedSystem;

 protected:
  void AtStart() override;
  void EachFrame() override;
  void OnTapped() override;

 private:
  void ShowWith(const std::shared_ptr<engine::Material>& own, const std::shared_ptr<engine::Material>& prints);
};
