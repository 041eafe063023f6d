#pragma once
// Repeating timers started by method name: each tick calls the named method of its component. Leftover
// time is kept, so a 0.25 s timer ticks four times a second whatever the frame length.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"

namespace engine {

class Component;
class ErrorReport;

class RepeatingTimers {
 public:
  RepeatingTimers(const Clock& clock, ErrorReport& errors) : clock_(&clock), errors_(&errors) {}

  // Throws std::invalid_argument when the component registered no method of that name.
  void Start(Component& owner, std::string_view methodName, float firstDelay, float interval);
  void Stop(const Component& owner, std::string_view methodName);
  void StopAll(const Component& owner);
  [[nodiscard]] bool IsRunning(const Component& owner, std::string_view methodName) const;
  void Tick();
  [[nodiscard]] size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    const Component* owner;
    Life ownerLife;
    std::string name;
    const std::function<void()>* method;
    double due;
    double interval;
    bool stopped = false;
  };

  const Clock* clock_;
  ErrorReport* errors_;
  std::vector<Entry> entries_;
  bool ticking_ = false;
};

}  // namespace engine
