#pragma once
// The reveal of a buy pad: hides what the pad sells until it is bought, then shows it with its
// effects, runs the pad's editor event list, may push the player off the pad, opens the next pad of
// the chain and hides its own pad. A bought pad replays all of it at every start.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/schedule/routine.h"
#include "engine/ui/event_list.h"
#include "salon/economy/i_buy_trigger.h"

class PlaceAfterBought : public engine::Component, public IBuyTrigger {
 public:
  static constexpr float kStepSeconds = 0.01f;
  static constexpr float kBeforeNextPadSeconds = 1.f;
  static constexpr int kRevealVibrationMilliseconds = 50;
  static constexpr float kPushSeconds = 0.4f;
  // Off the pad toward the front of the salon.
  static constexpr float kPushDistanceZ = -1.f;

  // What the pad sells: an area, a desk, a worker.
  engine::Handle<engine::SceneObject> placeActivate;
  engine::Handle<engine::SceneObject> nextObjectToBuy;
  // Visible from the start; otherwise the pad waits hidden for the pad before it.
  bool isStart = false;
  bool shuoldParticlePlay = false;
  bool isAiBuy = false;
  // Needs shuoldParticlePlay as well.
  bool shouldPushPlayer = false;
  engine::EventList u_event;

 protected:
  void AtCreation() override;

 public:
  void PlaceBought() override;
  void OpenNextObjectToBuy();
  // Hides the pad's two visible parts, children 0 and 1.
  static void CanvasCloser(engine::SceneObject& canvasParent);
  void PlayerMover();

  // A pad's shape: its box collider is its trigger volume, children 0 and 1 what the player sees.
  static void ShowPad(engine::SceneObject& pad, bool shown);

 private:
  engine::Routine PlaceActivateWithScale();
};
