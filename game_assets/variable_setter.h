#pragma once
// An asset that, while enabled, copies every payload of its bound events into their variables.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "game_assets/game_asset.h"
#include "game_assets/int_event.h"
#include "game_assets/typed_events.h"
#include "game_assets/variables.h"

// The binding pairs: an event whose payloads go into a variable of the same type. Either may be
// left empty.
struct IntVariableSetter {
  IntVariable* intVariable = nullptr;
  EventScripts::GameAssets::GameEvents::IntEvent* intEvent = nullptr;
};

struct FloatVariableSetter {
  FloatVariable* floatVariable = nullptr;
  FloatEvent* floatEvent = nullptr;
};

struct BoolVariableSetter {
  BoolVariable* boolVariable = nullptr;
  BoolEvent* boolEvent = nullptr;
};

struct Vector2VariableSetter {
  Vector2Variable* vector2Variable = nullptr;
  Vector2Event* vector2Event = nullptr;
};

struct Vector3VariableSetter {
  Vector3Variable* vector3Variable = nullptr;
  Vector3Event* vector3Event = nullptr;
};

class VariableSetter : public GameAsset {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/VariableSetter";
  static constexpr std::string_view kDefaultName = "NewVariableSetter";

  // Read when the asset is enabled; a change made later waits for the next enabling.
  std::vector<IntVariableSetter> intVariableSetters;
  std::vector<FloatVariableSetter> floatVariableSetters;
  std::vector<BoolVariableSetter> boolVariableSetters;
  std::vector<Vector2VariableSetter> vector2VariableSetters;
  std::vector<Vector3VariableSetter> vector3VariableSetters;

 protected:
  void WhenEnabled() override;
  void WhenDisabled() override;

 private:
  template <class Event, class Variable>
  void Bind(Event* event, Variable* variable, std::string_view array, std::size_t index);
  template <class Pair, class Event, class Variable>
  void BindEach(const std::vector<Pair>& pairs, Event* Pair::*event, Variable* Pair::*variable,
                std::string_view array);

  // One undo step per callback registered, so disabling takes out exactly those and nothing else.
  std::vector<std::function<void()>> registered_;
};
