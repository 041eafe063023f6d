#pragma once
// A list of calls the content wires to a moment of the game (a hint firing, a place being revealed),
// run in the order they were added. A plain value: copying one copies its calls.
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class EventList {
 public:
  using Call = std::function<void()>;

  EventList() = default;
  EventList(std::initializer_list<Call> calls) {
    for (const Call& c : calls) Add(c);
  }

  // An empty call is ignored.
  void Add(Call call) {
    if (call) calls_.push_back(std::move(call));
  }
  [[nodiscard]] bool Empty() const { return calls_.empty(); }
  [[nodiscard]] size_t Size() const { return calls_.size(); }

  // Runs every call in order, on a copy of the list, so a call may add to it for the next time. An
  // error thrown by a call ends the run there and reaches the caller.
  void Invoke() const {
    const std::vector<Call> calls = calls_;
    for (const Call& c : calls) c();
  }

 private:
  std::vector<Call> calls_;
};

}  // namespace engine
