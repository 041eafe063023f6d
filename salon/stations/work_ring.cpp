/*
 * Both routines step a slider once per frame: add the clock's frame time, write the clamped share,
 * then yield until the next frame.
 */
#include "salon/stations/work_ring.h"

#include <algorithm>

namespace work_ring {

engine::Routine Fill(engine::Handle<engine::Slider> ring, const engine::Clock& clock, float duration,
                     std::function<void()> finished) {
  float elapsed = 0.f;
  while (elapsed < duration) {
    elapsed += clock.DeltaTime();
    ring->SetValue(std::clamp(elapsed / duration, 0.f, 1.f));
    co_await engine::WaitFrame{};
  }
  finished();
}

engine::Routine Drain(engine::Handle<engine::Slider> ring, const engine::Clock& clock) {
  const float start = ring->Value();
  float elapsed = 0.f;
  while (elapsed < kDrainSeconds && ring) {
    elapsed += clock.DeltaTime();
    // Scaled from the value at the start, so a ring left at 0.6 reads 0.3 after 0.1 s; the clamp
    // makes the last write exactly 0.
    ring->SetValue(start - start * std::clamp(elapsed / kDrainSeconds, 0.f, 1.f));
    co_await engine::WaitFrame{};
  }
}

}  // namespace work_ring
