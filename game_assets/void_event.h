#pragma once
// An event without payload: the salon's milestones, followed by the tutorial's steps.
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"
#include "game_assets/game_event.h"

namespace EventScripts::GameAssets::GameEvents {

class VoidEvent : public GameEvent {
 public:
  using Listener = engine::Callback<>;
  static constexpr std::string_view kMenuPath = "GameAssets/GameEvents/VoidEvent";
  static constexpr std::string_view kDefaultName = "NewVoidEvent";

  void AddListener(Listener callback) { gameEvent.Add(std::move(callback)); }
  void RemoveListener(const Listener& callback) { gameEvent.Remove(callback); }
  void Raise() { gameEvent.Raise(); }

  engine::Delegate<> gameEvent;
};

}  // namespace EventScripts::GameAssets::GameEvents
