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

template <class Pair, class Event, class Variable>
void VariableSetter::BindEach(const std::vector<Pair>& pairs, Event* Pair::*event, Variable* Pair::*variable,
                              std::string_view array) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // A copy of the pair as it is now: later edits take effect at the next enabling.
    const Pair pair = pairs[i];
    Bind(pair.*event, pair.*variable, array, i);
  }
}

void VariableSetter::WhenEnabled() {
  BindEach(intVariableSetters, &IntVariableSetter::intEvent, &IntVariableSetter::intVariable, "intVariableSetters");
  BindEach(floatVariableSetters, &FloatVariableSetter::floatEvent, &FloatVariableSetter::floatVariable,
           "floatVariableSetters");
  BindEach(boolVariableSetters, &BoolVariableSetter::boolEvent, &BoolVariableSetter::boolVariable,
           "boolVariableSetters");
  BindEach(vector2VariableSetters, &Vector2VariableSetter::vector2Event, &Vector2VariableSetter::vector2Variable,
           "vector2VariableSetters");
  BindEach(vector3VariableSetters, &Vector3VariableSetter::vector3Event, &Vector3VariableSetter::vector3Variable,
           "vector3VariableSetters");
}

void VariableSetter::WhenDisabled() {
  const auto registered = std::move(registered_);
  registered_.clear();
  for (const auto& unregister : registered) unregister();
}
