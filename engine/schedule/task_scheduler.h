#pragma once
// Keeps the waiting tasks of a world and resumes those whose delay is over, on the update timing.
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/schedule/task.h"

namespace engine {

class ErrorReport;

class TaskScheduler {
 public:
  TaskScheduler(const Clock& clock, ErrorReport& errors) : clock_(&clock), errors_(&errors) {}
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  // Runs the task at once up to its first wait.
  void Run(Task task);
  void Resume();
  [[nodiscard]] size_t WaitingCount() const { return entries_.size(); }

 private:
  struct Entry {
    Task::Handle coroutine;
    int64_t suspendedAtFrame = 0;
    int64_t resumeFrame = 0;
    double resumeAt = 0.0;
  };
  // Runs to the next wait; returns false (and destroys the coroutine) when the task has ended.
  bool Step(Entry& entry);

  const Clock* clock_;
  ErrorReport* errors_;
  std::vector<Entry> entries_;
  std::vector<Entry> started_;
  bool resuming_ = false;
};

}  // namespace engine
