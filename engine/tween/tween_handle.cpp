/*
 * Each call looks its record up again by slot and generation, so a default handle or one whose
 * tween has ended changes nothing. Setters return the handle for chaining.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <utility>

#include "engine/tween/tween_system.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* r = system_ ? system_->Find(slot_, generation_) : nullptr) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopKind kind) {
  if (auto* r = system_ ? system_->Find(slot_, generation_) : nullptr) {
    // Zero becomes one run, and -5 is stored as -1, the endless mark Advance tests for.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopKind = kind;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* r = system_ ? system_->Find(slot_, generation_) : nullptr; r && !r->started) {
    r->delay = seconds > 0.f ? seconds : 0.f;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // CallbacksOf checks no generation, so Find must succeed first.
  if (system_ && system_->Find(slot_, generation_))
    system_->CallbacksOf(slot_).onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill() {
  if (system_ && system_->Find(slot_, generation_)) system_->Free(slot_);
}

bool TweenHandle::IsActive() const {
  return system_ && system_->Find(slot_, generation_) != nullptr;
}

}  // namespace engine
