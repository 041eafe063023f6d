/*
 * Moves coroutines from one wait to the next. Run steps a task at once and stores it if it
 * suspended; Resume then steps the stored ones whose wait is over. The scheduler owns every stored
 * frame, and Step destroys those that end.
 */
#include "engine/schedule/task_scheduler.h"

#include <algorithm>

#include "engine/platform/error_report.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  for (Entry& e : entries_) e.coroutine.destroy();
  for (Entry& e : started_) e.coroutine.destroy();
}

void TaskScheduler::Run(Task task) {
  Entry entry{task.Release()};
  if (!entry.coroutine) return;
  if (!Step(entry)) return;
  // Tasks started while others resume join the list afterwards, so the walk is never disturbed.
  (resuming_ ? started_ : entries_).push_back(entry);
}

bool TaskScheduler::Step(Entry& entry) {
  Task::Handle coroutine = entry.coroutine;
  coroutine.promise().wait = TaskWait::None;
  coroutine.resume();
  // The task's final suspend keeps its frame alive, so error and done can still be read before
  // destroy.
  if (coroutine.promise().error) {
    errors_->Report("task", coroutine.promise().error);
    coroutine.destroy();
    return false;
  }
  if (coroutine.done()) {
    coroutine.destroy();
    return false;
  }
  const auto& promise = coroutine.promise();
  entry.suspendedAtFrame = clock_->FrameCount();
  // Three frames asked at frame 10 resume at 13; zero or less counts as one.
  entry.resumeFrame = entry.suspendedAtFrame + std::max(promise.amount, 1);
  entry.resumeAt = clock_->Time() + promise.amount / 1000.0;
  return true;
}

void TaskScheduler::Resume() {
  resuming_ = true;
  const int64_t frame = clock_->FrameCount();
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry e = entries_[i];
    const auto& promise = e.coroutine.promise();
    bool alive = true;
    if (promise.token.Cancelled()) {
      // A cancelled wait ends the task quietly.
      e.coroutine.destroy();
      alive = false;
    } else if (e.suspendedAtFrame < frame &&
               (promise.wait == TaskWait::Frames ? frame >= e.resumeFrame : clock_->Reached(e.resumeAt))) {
      alive = Step(e);
    }
    // Survivors slide down in order, written back because Step set the next deadline in the copy.
    if (alive) entries_[kept++] = e;
  }
  entries_.resize(kept);
  resuming_ = false;
  entries_.insert(entries_.end(), started_.begin(), started_.end());
  started_.clear();
}

}  // namespace engine
