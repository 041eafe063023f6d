/*
 * Holds timers as a flat list of due times measured against the clock. Start looks the method up
 * in the owner's table and appends an entry, while stopping only sets a flag. Tick makes the calls
 * that have come due and is the one place entries are erased, so indexes hold while called methods
 * start or stop timers.
 */
#include "engine/schedule/repeating_timers.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/platform/error_report.h"
#include "engine/schedule/describe_error.h"

namespace engine {

void RepeatingTimers::Start(Component& owner, std::string_view methodName, float firstDelay, float interval) {
  auto it = owner.timerMethods_.find(methodName);
  if (it == owner.timerMethods_.end()) {
    throw std::invalid_argument("no timer method named '" + std::string(methodName) + "'");
  }
  entries_.push_back(Entry{&owner, owner.LifeOf(), std::string(methodName), &it->second,
                           clock_->Time() + std::max(firstDelay, 0.f), interval});
}

void RepeatingTimers::Stop(const Component& owner, std::string_view methodName) {
  for (Entry& e : entries_) {
    if (e.owner == &owner && e.name == methodName) e.stopped = true;
  }
}

void RepeatingTimers::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner == &owner) e.stopped = true;
  }
}

bool RepeatingTimers::IsRunning(const Component& owner, std::string_view methodName) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.stopped && e.owner == &owner && e.name == methodName && e.ownerLife->alive;
  });
}

void RepeatingTimers::Tick() {
  ticking_ = true;
  // Taken before the calls, so a timer started by one of them waits for a later Tick, even with no
  // delay.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Calls may start timers (growing the vector), so the entry is read by index each time.
    while (!entries_[i].stopped && entries_[i].ownerLife->alive && clock_->Reached(entries_[i].due)) {
      const std::function<void()>* method = entries_[i].method;
      if (entries_[i].interval > 0.0) {
        // Counted from the old due time: due 1.0, interval 0.25 and clock 1.6 give three calls
        // (1.0, 1.25, 1.5) and leave 1.75.
        entries_[i].due += entries_[i].interval;
      } else {
        // A zero or negative interval means a single call, and IsRunning is already false inside
        // it.
        entries_[i].stopped = true;
      }
      try {
        (*method)();
      } catch (...) {
        errors_->Caught("A timer call to '" + entries_[i].name + "' failed: " + DescribeError(std::current_exception()));
      }
    }
  }
  ticking_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.stopped || !e.ownerLife->alive; });
}

}  // namespace engine
