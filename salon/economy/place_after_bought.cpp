/*
 * Hides the goods at creation and, once the pad is bought, reveals them in a timed routine that
 * ends by opening the next pad. Pads form a chain through nextObjectToBuy, and showing or hiding
 * one touches its collider and first two children but leaves the object active, so a waiting pad
 * can still run its code.
 */
#include "salon/economy/place_after_bought.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"

namespace {
constexpr size_t kVisibleParts = 2;
}  // namespace

void PlaceAfterBought::AtCreation() {
  // Used without a test, so placeActivate has to be set on every pad.
  placeActivate->SetActiveSelf(false);
  if (!isStart) ShowPad(Object(), false);
}

void PlaceAfterBought::PlaceBought() { StartRoutine(PlaceActivateWithScale()); }

engine::Routine PlaceAfterBought::PlaceActivateWithScale() {
  co_await engine::WaitSeconds{kStepSeconds};
  engine::World& world = GetWorld();
  placeActivate->SetActiveSelf(true);
  if (isAiBuy && UIManager::instance) world.CreateCopy(UIManager::instance->aiUpgradeVfx, &*placeActivate);
  // Only the visible parts go now; the pad object stays active until the routine's last line, as
  // the waits and the next pad are still to come.
  CanvasCloser(Object());
  if (!u_event.Empty()) u_event.Invoke();
  if (shuoldParticlePlay && UIManager::instance) world.CreateCopy(UIManager::instance->SmokeExplosion, &*placeActivate);
  co_await engine::WaitSeconds{kStepSeconds};
  PlayerMover();
  placeActivate->SetActiveSelf(true);
  co_await engine::WaitSeconds{kBeforeNextPadSeconds};
  world.GetVibration().Vibrate(kRevealVibrationMilliseconds);
  co_await engine::WaitFrame{};
  OpenNextObjectToBuy();
  Object().SetActiveSelf(false);
}

void PlaceAfterBought::OpenNextObjectToBuy() {
  if (nextObjectToBuy) ShowPad(*nextObjectToBuy, true);
}

void PlaceAfterBought::CanvasCloser(engine::SceneObject& canvasParent) {
  for (size_t i = 0; i < kVisibleParts && i < canvasParent.ChildCount(); ++i) canvasParent.Child(i).SetActiveSelf(false);
}

// Movement is switched off for the 0.4 s push so that it does not work against the tween, and back
// on when the tween completes.
void PlaceAfterBought::PlayerMover() {
  if (!shuoldParticlePlay || !shouldPushPlayer) return;
  engine::Transform& player = *CameraController::instance->player;
  engine::Handle<PlayerMovement> movement = engine::HandleTo(player.Object().Find<PlayerMovement>());
  if (movement) movement->SetEnabled(false);
  engine::TweenMove(player, player.Position() + engine::Vector3(0.f, 0.f, kPushDistanceZ), kPushSeconds)
      .OnComplete([movement] {
        if (movement) movement->SetEnabled(true);
      });
}

void PlaceAfterBought::ShowPad(engine::SceneObject& pad, bool shown) {
  if (auto* volume = pad.Find<engine::BoxCollider>()) volume->SetEnabled(shown);
  // The second bound allows pads with fewer than two children.
  for (size_t i = 0; i < kVisibleParts && i < pad.ChildCount(); ++i) pad.Child(i).SetActiveSelf(shown);
}
