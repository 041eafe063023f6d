#pragma once
// One state of a person customer's walk animation; the manager runs the current one each frame.
#include "engine/core/handle.h"
#include "engine/render/animator.h"

class AIStateManager;

class AIBaseState {
 public:
  virtual ~AIBaseState() = default;

  virtual void EnterState(AIStateManager& ai, const engine::Handle<engine::Animator>& animator) = 0;
  virtual void UpdateState(AIStateManager& ai) = 0;
};
