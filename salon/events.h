#pragma once
// The salon's static hub of parameterless actions. Components add their handlers when enabled and
// remove them when disabled, so a scene that unloads leaves nothing behind in these lists, which
// outlive every scene.
#include "engine/core/delegate.h"

class Events {
 public:
  Events() = delete;

  // Every change of the player's carried stack.
  static inline engine::Delegate<> MaterialStackedEvent;
  // A customer on foot left its animal at the dirty desk and went on to the clean line.
  static inline engine::Delegate<> AnimalDropped;
  // The same, for a car customer.
  static inline engine::Delegate<> CarAnimalDropped;
  // A haircut machine finished an animal.
  static inline engine::Delegate<> OpenAIHelpersHairCut;
  // A drying machine finished an animal.
  static inline engine::Delegate<> OpenAIDryArea;
};
