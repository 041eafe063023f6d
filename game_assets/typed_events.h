#pragma once
// The event kinds whose raise hands its payload to every listener unchanged.
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/vector.h"
#include "game_assets/game_event.h"

// The shared shape of the plain payload events below.
template <class P>
class PayloadEvent : public GameEvent {
 public:
  using Listener = engine::Callback<P>;

  void AddListener(Listener callback) { gameEvent.Add(std::move(callback)); }
  void RemoveListener(const Listener& callback) { gameEvent.Remove(callback); }
  void Raise(P value) { gameEvent.Raise(value); }

  engine::Delegate<P> gameEvent;

 protected:
  PayloadEvent() = default;
};

class BoolEvent : public PayloadEvent<bool> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameEvents/BoolEvent";
  static constexpr std::string_view kDefaultName = "NewBoolEvent";
};

class FloatEvent : public PayloadEvent<float> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameEvents/FloatEvent";
  static constexpr std::string_view kDefaultName = "NewFloatEvent";
};

class Vector2Event : public PayloadEvent<engine::Vector2> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameEvents/Vector2Event";
  static constexpr std::string_view kDefaultName = "NewVector2Event";
};

class Vector3Event : public PayloadEvent<engine::Vector3> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameEvents/Vector3Event";
  static constexpr std::string_view kDefaultName = "NewVector3Event";
};
