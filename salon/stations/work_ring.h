#pragma once
// The progress ring over a desk's table: filled over a job's duration, then drained when the job
// ends or is left. Both are routines the machine starts as its own.
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/schedule/routine.h"
#include "engine/ui/slider.h"

namespace work_ring {

inline constexpr float kDrainSeconds = 0.2f;

// Adds each frame's time, from this frame on, until `duration` seconds have passed, showing the
// share done on the ring; then calls `finished`. A duration of 0 or less finishes at once.
engine::Routine Fill(engine::Handle<engine::Slider> ring, const engine::Clock& clock, float duration,
                     std::function<void()> finished);
// Runs the ring's value down to 0 over 0.2 s.
engine::Routine Drain(engine::Handle<engine::Slider> ring, const engine::Clock& clock);

}  // namespace work_ring
