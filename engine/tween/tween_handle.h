#pragma once
// A caller's grip on one running tween: set it up right after starting it, ask whether it still runs,
// kill it. A handle to a tween that has completed or been killed does nothing, so callers may keep one
// without tracking the tween's end. Handles must not outlive the world whose tween system made them.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class TweenSystem;

enum class LoopKind : uint8_t {
  // Every loop runs from the start value to the end value again.
  Restart,
  // Loops run forward and back in turn; an even count ends where the tween began.
  Yoyo,
};

class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle& SetEase(Ease ease);
  // `count` is the number of runs through the duration, 1 being a tween without loops; -1 (or any
  // negative count) loops until killed, and such a tween never completes.
  TweenHandle& SetLoops(int count, LoopKind kind = LoopKind::Restart);
  // Seconds of scaled time before the tween first updates and takes its start value. Has no effect
  // once the tween has begun.
  TweenHandle& SetDelay(float seconds);
  // Runs once, after the tween's last update. Not run when the tween is killed, or when its target
  // is destroyed first.
  TweenHandle& OnComplete(std::function<void()> callback);

  // Stops the tween where it stands, without its completion.
  void Kill();
  // From the start until the tween completes or is killed, its delay included.
  [[nodiscard]] bool IsActive() const;

 private:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}

  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
