#pragma once
// What each grooming desk offers to upgrade: a speed tap two levels below the desk's machine object
// (a round button on a post with its price over it), and a panel zone beside the desk whose screen
// panel sells speed and capacity levels and, at a desk with a worker, the worker's button.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace content {

struct DeskUpgradeSpec {
  // Shown at the top of the desk's panel.
  std::string title;
  // The suffix of the panel's saved levels: unique among desks and never empty.
  std::string panelName;
  // The speed tap's prices; with n entries, n - 1 levels can be bought. None: no tap.
  std::vector<int> tapPrices;
  // Where the tap and the panel zone stand, in world units.
  engine::Vector3 tapAt{0.f};
  engine::Vector3 panelAt{0.f};
  // The desk's worker figure, whose upgrade button the panel shows while it works (may be null; a
  // desk without a tap has none).
  engine::SceneObject* worker = nullptr;
};

// Adds the tap and the panel zone below the desk's machine object (the one carrying its machine).
void AddDeskUpgrades(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec);

// The salon's desks, each found by its machine object's name; a desk the salon lacks gets nothing.
void BuildDeskUpgrades(engine::World& world);

}  // namespace content
