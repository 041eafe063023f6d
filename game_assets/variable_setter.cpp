#include "game_assets/variable_setter.h"

#include <string>
#include <utility>

template <class Event, class Variable>
void VariableSetter::Bind(Event* event, Variable* variable, std::string_view array, std::size_t index) {
  if (event == nullptr) return;
  // Each pair gets a callback of its own identity, so two pairs on one event are two listeners and
  // removing one never takes out the other's, nor anyone else's.
  const std::string operation = std::string(array) + "[" + std::to_string(index) + "]";
  using Listener = typename Event::Listener;
  auto callback = Listener::Of(this, operation, [variable](auto payload) {
    if (variable != nullptr) variable->SetValue(payload);
  });
  event->AddListener(callback);
  registered_.push_back([event, callback] { event->RemoveListener(callback); });
}

void VariableSetter::WhenEnabled() {
  for (std::size_t i = 0; i < intVariableSetters.size(); ++i) {
    const IntVariableSetter pair = intVariableSetters[i];
    Bind(pair.intEvent, pair.intVariable, "intVariableSetters", i);
  }
  for (std::size_t i = 0; i < floatVariableSetters.size(); ++i) {
    const FloatVariableSetter pair = floatVariableSetters[i];
    Bind(pair.floatEvent, pair.floatVariable, "floatVariableSetters", i);
  }
  for (std::size_t i = 0; i < boolVariableSetters.size(); ++i) {
    const BoolVariableSetter pair = boolVariableSetters[i];
    Bind(pair.boolEvent, pair.boolVariable, "boolVariableSetters", i);
  }
  for (std::size_t i = 0; i < vector2VariableSetters.size(); ++i) {
    const Vector2VariableSetter pair = vector2VariableSetters[i];
    Bind(pair.vector2Event, pair.vector2Variable, "vector2VariableSetters", i);
  }
  for (std::size_t i = 0; i < vector3VariableSetters.size(); ++i) {
    const Vector3VariableSetter pair = vector3VariableSetters[i];
    Bind(pair.vector3Event, pair.vector3Variable, "vector3VariableSetters", i);
  }
}

void VariableSetter::WhenDisabled() {
  const auto registered = std::move(registered_);
  registered_.clear();
  for (const auto& unregister : registered) unregister();
}
