/*
 * Emits prints by distance travelled and keeps one selected object among all of this type, through
 * the static selectedSystem.
 */
#include "salon/scene/ringbuffer_foot_steps.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

void RingbufferFootSteps::AtStart() { lastEmit = GetTransform().Position(); }

void RingbufferFootSteps::EachFrame() {
  const engine::Transform& t = GetTransform();
  const engine::Vector3 position = t.Position();
  // Measured from the object's position at the last print, not from the print itself, so the
  // sideways gap does not count. A long move within one frame still leaves a single print.
  if (glm::distance(lastEmit, position) <= delta) return;
  // With a gap of 0.5 the prints lie 0.5 to the right, then 0.5 to the left.
  const engine::Vector3 print = position + t.Right() * (gap * static_cast<float>(dir));
  // Only the heading is kept, so a tilted object still leaves level prints.
  system->Emit(print, engine::RotationFromEuler({0.f, t.EulerAngles().y, 0.f}));
  dir = -dir;
  lastEmit = position;
}

void RingbufferFootSteps::OnTapped() {
  if (selectedSystem == engine::HandleTo(this)) return;
  // The former selection gets its normal materials back before the handle to it is overwritten.
  if (selectedSystem) selectedSystem->ShowWith(selectedSystem->activeMat, selectedSystem->activeParticleMat);
  selectedSystem = engine::HandleTo(this);
  ShowWith(selectedMat, selectedParticleMat);
}

void RingbufferFootSteps::ShowWith(const std::shared_ptr<engine::Material>& own,
                                   const std::shared_ptr<engine::Material>& prints) {
  // Its own renderer is the object's shape, not the prints' effect when that sits on the same object.
  for (const auto& component : Object().Components()) {
    auto* renderer = dynamic_cast<engine::Renderer*>(component.get());
    if (renderer && renderer != system.Raw()) {
      renderer->SetSharedMaterial(own);
      break;
    }
  }
  if (system) system->SetSharedMaterial(prints);
}
