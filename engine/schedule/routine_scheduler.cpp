/*
 * Drives coroutines as entries in a list. Start runs a body at once to its first wait, and Resume
 * later steps the entries whose wait is over. Both go through Step, which notes when the entry may
 * run again, and Finish, which clears the flag shared with RoutineHandle and frees the frame.
 * Finished entries stay listed until Sweep moves them to the spares, and Sweep is put off while
 * Resume walks the list by index.
 */
#include "engine/schedule/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/platform/error_report.h"
#include "engine/schedule/describe_error.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->coroutine) e->coroutine.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(SceneObject& owner, const Life& ownerLife, Routine routine) {
  Routine::Handle coroutine = routine.Release();
  if (!coroutine) return {};
  auto running = std::allocate_shared<bool>(PoolAllocator<bool>(), true);
  Entry fresh{coroutine, &owner, ownerLife, running, clock_->FrameCount(), 0.0};
  if (spare_.empty()) {
    entries_.push_back(std::make_unique<Entry>(std::move(fresh)));
  } else {
    *spare_.back() = std::move(fresh);
    entries_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  }
  Entry& entry = *entries_.back();
  if (!Step(entry)) {
    Finish(entry);
    // During Resume, removing entries would shift the indexes it walks, so the Sweep at its end
    // collects this one.
    if (!resuming_) Sweep();
  }
  return RoutineHandle(running);
}

bool RoutineScheduler::Step(Entry& entry) {
  Routine::Handle coroutine = entry.coroutine;
  coroutine.promise().wait = RoutineWait::None;
  entry.executing = true;
  coroutine.resume();
  entry.executing = false;
  if (coroutine.promise().error) {
    errors_->Caught("A routine ended with an error: " + DescribeError(coroutine.promise().error));
    return false;
  }
  if (coroutine.done() || entry.finished) return false;
  entry.suspendedAtFrame = clock_->FrameCount();
  entry.resumeAt = coroutine.promise().wait == RoutineWait::Seconds
                       ? clock_->Time() + coroutine.promise().seconds
                       : 0.0;
  return true;
}

void RoutineScheduler::Finish(Entry& entry) {
  *entry.running = false;
  entry.finished = true;
  // A body that stops itself is still on the stack; Step finishes it once it has suspended.
  if (!entry.executing && entry.coroutine) {
    entry.coroutine.destroy();
    entry.coroutine = {};
  }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
  if (!routine.Running()) return;
  for (auto& e : entries_) {
    // The shared flag's address identifies the routine; Finish sets it false, so a second Stop
    // returns at the top.
    if (e->running == routine.Token()) {
      Finish(*e);
      break;
    }
  }
  if (!resuming_) Sweep();
}

void RoutineScheduler::StopAllOf(const SceneObject& owner) {
  for (auto& e : entries_) {
    if (e->owner == &owner && !e->finished) Finish(*e);
  }
  if (!resuming_) Sweep();
}

void RoutineScheduler::StopAllTiedTo(const Life& ownerLife) {
  for (auto& e : entries_) {
    if (e->ownerLife == ownerLife && !e->finished) Finish(*e);
  }
  if (!resuming_) Sweep();
}

void RoutineScheduler::Resume() {
  const bool outer = !resuming_;
  resuming_ = true;
  const int64_t frame = clock_->FrameCount();
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    if (!e.ownerLife || !e.ownerLife->alive) {
      Finish(e);
      continue;
    }
    // A body goes on at most once a frame: one suspended in frame 10 resumes in frame 11 at the
    // earliest, even after WaitSeconds{0}.
    if (e.suspendedAtFrame >= frame) continue;
    if (e.coroutine.promise().wait == RoutineWait::Seconds && !clock_->Reached(e.resumeAt)) continue;
    if (!Step(e)) Finish(e);
  }
  if (outer) {
    resuming_ = false;
    Sweep();
  }
}

void RoutineScheduler::Sweep() {
  auto kept = entries_.begin();
  for (auto& e : entries_) {
    // An executing entry is kept even when finished, since Step and its caller still use it.
    if (e->finished && !e->executing) {
      e->ownerLife.reset();
      e->running.reset();
      spare_.push_back(std::move(e));
    } else {
      // Closes gaps in order: with the second of three finished, the third moves into its slot and
      // the emptied last slot is erased.
      if (&*kept != &e) *kept = std::move(e);
      ++kept;
    }
  }
  entries_.erase(kept, entries_.end());
}

size_t RoutineScheduler::WaitingCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

}  // namespace engine
