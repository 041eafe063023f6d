#pragma once
// Buy pads: a floor square the player stands on to pay for what it sells, with its price over it.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/event_list.h"

namespace content {

struct BuyPadSpec {
  // The pad's key in the preferences store; one per pad.
  std::string saveName;
  int price = 25;
  // What it sells, shown above the price.
  std::string caption;
  engine::Vector3 position{0.f};
  // The place it reveals, and the pad after it in the chain (may be null).
  engine::SceneObject* place = nullptr;
  engine::SceneObject* nextPad = nullptr;
  bool visibleFromStart = false;
  bool smoke = true;
  bool pushPlayer = false;
  bool worker = false;
  // Run at every reveal, after the place shows: what else the purchase brings into view.
  engine::EventList onReveal;
};

// Signs in the salon lean back by the follow camera's pitch, so they face the view square on. (Turned
// to the camera each frame they would cost the drawing an allocation a frame to sort them.)
inline constexpr float kSignTilt = 55.f;

// Side of the square pad and of its trigger volume.
inline constexpr float kBuyPadSide = 2.f;

// A pad as its components expect it: a box trigger on the root, child 0 the floor marking with the
// hold bar (0 to 100), child 1 the price display (the price, the caption and the price-paid bar, on
// a sign). The root is named "BuyPad" + save name.
engine::SceneObject& BuildBuyPad(engine::World& world, const BuyPadSpec& spec, engine::SceneObject* parent = nullptr);

}  // namespace content
