#include "engine/ui/button.h"

namespace engine {

void Button::AddContentListener(Listener listener) {
  if (listener) contentListeners_.push_back(std::move(listener));
}

void Button::AddListener(Listener listener) {
  if (listener) runTimeListeners_.push_back(std::move(listener));
}

void Button::Click() {
  if (!Pressable()) return;
  // Copies, so a listener that clears the list (a purchase that closes its panel) is safe.
  std::vector<Listener> calls = contentListeners_;
  calls.insert(calls.end(), runTimeListeners_.begin(), runTimeListeners_.end());
  for (const Listener& call : calls) call();
}

}  // namespace engine
