#pragma once
// An event carrying an int, which may be pinned to a value chosen in the editor.
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"
#include "game_assets/game_event.h"

namespace EventScripts::GameAssets::GameEvents {

class IntEvent : public GameEvent {
 public:
  using Listener = engine::Callback<int>;
  static constexpr std::string_view kMenuPath = "GameAssets/GameEvents/IntEvent";
  static constexpr std::string_view kDefaultName = "NewIntEvent";

  void AddListener(Listener callback) { gameEvent.Add(std::move(callback)); }
  void RemoveListener(const Listener& callback) { gameEvent.Remove(callback); }
  // With defineBeforehand set, the listeners get alreadyDefinedValue and the argument is ignored.
  void Raise(int value) { gameEvent.Raise(defineBeforehand ? alreadyDefinedValue : value); }

  bool defineBeforehand = false;
  int alreadyDefinedValue = 0;
  engine::Delegate<int> gameEvent;
};

}  // namespace EventScripts::GameAssets::GameEvents
