#pragma once
// Cashiers: the counter at the end of an area where customers pay, with the money area beside it
// where their money piles lie until the player collects them.
#include <string>

#include "engine/core/scene_list.h"
#include "engine/core/world.h"

class MoneyManager;
class SellAreaController;

namespace content {

// A money pile: MoneyMovement on the root, the banknote bundle as child 0.
engine::Template MoneyPileTemplate();

struct CashierSpec {
  // Unique among cashiers: the money area's saved count is kept under this name.
  std::string name;
  // Where the player stands to sell, and where the money lies (first cell of its piles).
  engine::Vector3 zone{0.f};
  engine::Vector3 moneyArea{0.f};
  // Where served customers go.
  engine::SceneObject* exit = nullptr;
  // The pad the first sale opens, looked at by the cashier's camera shot; may be null.
  engine::SceneObject* nextPad = nullptr;
  engine::Vector3 camera{0.f, 12.f, -8.f};
  // The till's counter, from the zone's centre: on the customers' side.
  engine::Vector3 till{-1.3f, 0.f, 0.f};
};

// Side of the cashier's zone and of the money area's volume.
inline constexpr float kCashierZoneSide = 2.f;
inline constexpr float kMoneyAreaSide = 2.2f;

// Builds the cashier under the clean desk (which carries its CleanLineController) with its money
// area below it and its camera; the shared event assets "CashierFinished" and "MoneyTaken" are made
// on first use.
SellAreaController& BuildCashier(engine::World& world, engine::SceneObject& cleanDesk, const CashierSpec& spec);

}  // namespace content
