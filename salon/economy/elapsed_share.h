#pragma once
// How much of a timed fill or flight is done, 0 to 1. Elapsed time is a sum of float frame times, so
// the clock's slack lets a 1 s hold end on the 50th 0.02 s frame instead of one frame late.
#include <algorithm>

#include "engine/core/clock.h"

inline float ElapsedShare(float elapsed, float duration) {
  if (elapsed + engine::Clock::kSlack >= duration) return 1.f;
  return std::clamp(elapsed / duration, 0.f, 1.f);
}
