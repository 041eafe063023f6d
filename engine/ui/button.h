#pragma once
// A button the player presses. Its click listeners come in two sets: those the content wires when the
// scene is built, which stay for the button's life, and those game code adds at run time, which
// RemoveRunTimeListeners takes away. A click runs the content's listeners, then the run-time ones, each
// set in the order added.
#include <functional>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
 public:
  using Listener = std::function<void()>;

  bool interactable = true;

  void AddContentListener(Listener listener);
  void AddListener(Listener listener);
  // Only the run-time listeners.
  void RemoveRunTimeListeners() { runTimeListeners_.clear(); }
  [[nodiscard]] size_t ListenerCount() const { return contentListeners_.size() + runTimeListeners_.size(); }

  // Whether a press would be taken now: interactable, enabled, and on an active object.
  [[nodiscard]] bool Pressable() const { return interactable && ActiveAndEnabled(); }
  // A press of the button: ignored unless Pressable. Listeners added or removed by a listener take
  // effect from the next click; an error thrown by a listener leaves the click there and reaches the
  // caller.
  void Click();

 private:
  std::vector<Listener> contentListeners_;
  std::vector<Listener> runTimeListeners_;
};

}  // namespace engine
