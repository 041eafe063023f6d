#pragma once
#include "engine/core/scene_list.h"

namespace content {

// A puff of smoke where a bought place appears.
engine::Template SmokeExplosionTemplate();
// Sparkles where a bought worker place appears.
engine::Template WorkerUpgradeEffectTemplate();

}  // namespace content
