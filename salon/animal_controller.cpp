#include "salon/animal_controller.h"

#include <cstdint>

void AnimalController::AtCreation() {
  _animator = engine::HandleTo(Object().FindInDescendants<engine::Animator>());
  if (Object().ChildCount() > 0) _animalParentObj = Object().Child(0).GetHandle();
}

void AnimalController::SetAnimalProgression() {
  // A 32-bit counter with no upper bound: past the largest value it wraps instead of overflowing.
  _animalProgression = static_cast<int>(static_cast<uint32_t>(_animalProgression) + 1u);
}
