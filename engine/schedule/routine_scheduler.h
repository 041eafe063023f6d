#pragma once
// Keeps the waiting routines of a world and resumes those whose wait is over, once per frame.
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/schedule/routine.h"

namespace engine {

class ErrorReport;
class SceneObject;

class RoutineScheduler {
 public:
  RoutineScheduler(const Clock& clock, ErrorReport& errors) : clock_(&clock), errors_(&errors) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait; it keeps waiting only if it has not ended by then. It
  // ends with `owner` (deactivated or destroyed) and once `ownerLife` (its component's) is over.
  RoutineHandle Start(SceneObject& owner, const Life& ownerLife, Routine routine);
  void Stop(const RoutineHandle& routine);
  void StopAllOf(const SceneObject& owner);
  // The routines started with this life: those of one component.
  void StopAllTiedTo(const Life& ownerLife);
  void Resume();

  [[nodiscard]] size_t WaitingCount() const;

 private:
  struct Entry {
    Routine::Handle coroutine;
    const SceneObject* owner;
    Life ownerLife;
    std::shared_ptr<bool> running;
    int64_t suspendedAtFrame;
    double resumeAt;
    bool executing = false;
    bool finished = false;
  };
  // Runs the body to its next wait; returns false when it has ended.
  bool Step(Entry& entry);
  void Finish(Entry& entry);
  // Takes the ended entries out of the list, keeping them for the next starts.
  void Sweep();

  const Clock* clock_;
  ErrorReport* errors_;
  // Entries stay put while bodies run and start or stop other routines.
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spare_;
  bool resuming_ = false;
};

}  // namespace engine
