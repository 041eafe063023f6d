/*
 * Sells one thing in three stages: a hold, a payment loop and the reveal. OnTriggerEntry starts
 * CheckIfUserStillOn, which fills the hold bar and then runs BuySeat; BuySeat takes money off the
 * balance and the price alike and, once the price is paid, calls PlaceBought and writes saveName.
 * OnTriggerLeave ends the hold through its routine handle and the payment through the cancellation
 * token. MoneyForBuy is both the configured price and the price left, so AtStart copies the full
 * price before loading the saved one.
 */
#include "salon/economy/buy_place.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_effect.h"
#include "salon/economy/elapsed_share.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "salon/tag_manager.h"

namespace {

void PlayOrStop(engine::SceneObject& character, bool play) {
  auto* movement = character.Find<PlayerMovement>();
  if (!movement || !movement->moneyVfx) return;
  if (play) {
    movement->moneyVfx->Play();
  } else {
    movement->moneyVfx->Stop();
  }
}

}  // namespace

void BuyPlace::AtCreation() {
  afterBought = engine::HandleTo(Object().Find<IBuyTrigger>());
  _cts = engine::CancellationSource();
}

void BuyPlace::WhenEnabled() { CheckIfAlreadyBuy(); }

void BuyPlace::AtStart() {
  _origMfb = MoneyForBuy;
  if (slider) slider->SetMax(static_cast<float>(MoneyForBuy));
  if (moneyTxt) moneyTxt->SetText(std::to_string(MoneyForBuy));
  _value = MoneyForBuy;
  engine::Preferences& prefs = GetWorld().GetPreferences();
  if (prefs.Has(PriceLeftKey())) {
    // The maximum stays at the full price: with 100 configured and 40 saved, the slider shows 60
    // and the label 40.
    MoneyForBuy = prefs.ReadInt(PriceLeftKey());
    if (slider) slider->SetValue(static_cast<float>(_origMfb - MoneyForBuy));
    if (moneyTxt) moneyTxt->SetText(std::to_string(MoneyForBuy));
  }
}

void BuyPlace::CheckIfAlreadyBuy() {
  // PlaceBought can therefore run more than once for one purchase: right after paying and at each
  // later enabling.
  if (GetWorld().GetPreferences().Has(saveName) && afterBought) afterBought->PlaceBought();
}

void BuyPlace::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  if (!UIManager::instance || UIManager::instance->Score() < 1) return;
  StartBuy = StartRoutine(CheckIfUserStillOn());
  holdEverStarted_ = true;
}

void BuyPlace::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  PlayOrStop(other.Object(), false);
  if (holdEverStarted_) {
    StopRoutine(StartBuy);
    StartRoutine(ResetSlider());
  }
  // Every pay loop waiting for its next frame holds this source's token: they all stop here.
  _cts.Cancel();
  // A cancelled source stays cancelled, so the next payment needs a fresh one.
  _cts = engine::CancellationSource();
}

engine::Routine BuyPlace::CheckIfUserStillOn() {
  float elapsed = 0.f;
  for (float share = 0.f; share < 1.f;) {
    elapsed += GetWorld().GetClock().DeltaTime();
    share = ElapsedShare(elapsed, kHoldSeconds);
    if (waitBeforeBuySlider) waitBeforeBuySlider->SetValue(kHoldBarFull * share);
    co_await engine::WaitFrame{};
  }
  RunTask(BuySeat(engine::HandleTo(this), _cts.Token()));
}

engine::Routine BuyPlace::ResetSlider() {
  const float start = waitBeforeBuySlider ? waitBeforeBuySlider->Value() : 0.f;
  float elapsed = 0.f;
  for (float share = 0.f; share < 1.f;) {
    elapsed += GetWorld().GetClock().DeltaTime();
    share = ElapsedShare(elapsed, kDrainSeconds);
    // Falls in a straight line from where the bar stood: from 50, a quarter of the time in, 50 -
    // 50 * 0.25 = 37.5.
    if (waitBeforeBuySlider) waitBeforeBuySlider->SetValue(start + (0.f - start) * share);
    co_await engine::WaitFrame{};
  }
}

// Static, holding a handle: a task belongs to no object and may outlive the pad.
engine::Task BuyPlace::BuySeat(engine::Handle<BuyPlace> pad, engine::CancellationToken cancelled) {
  pad->PlayMoneyVfx(true);
  while (pad->MoneyForBuy >= 1) {
    // With enough balance and the default step, a price of 100 goes to 70, then 40, then down by
    // 1. Steps of 30 are taken only above 50, so they leave at least 21 and the price cannot drop
    // below zero.
    if (pad->MoneyForBuy <= kSmallStepsFrom) pad->_moneyDecreaseAmount = kSmallStep;
    UIManager* ui = UIManager::instance.Raw();
    // Out of money: every step paid so far is saved, and paying resumes only after a new entry and
    // a full hold.
    if (!ui || ui->Score() <= 0) {
      pad->PlayMoneyVfx(false);
      pad->StartRoutine(pad->ResetSlider());
      co_return;
    }
    // Never more than the balance holds: a step the player cannot pay in full must not lower the
    // price by the whole step.
    const int step = std::min(pad->_moneyDecreaseAmount, ui->Score());
    ui->ScoreAdd(-step);
    pad->MoneyForBuy -= step;
    // The price after the step, written with the balance it was taken from, so a restart keeps
    // every step paid.
    pad->GetWorld().GetPreferences().WriteInt(pad->PriceLeftKey(), pad->MoneyForBuy);
    pad->GetWorld().GetVibration().Vibrate(kStepVibrationMilliseconds);
    pad->ShowPriceLeft();
    co_await engine::WaitFrames{1, cancelled};
    if (!pad) co_return;
  }
  BuyPlace& bought = *pad;
  bought.GetWorld().GetAnalytics().SendProgression(engine::ProgressionStatus::Start, kBoughtEvent, bought.saveName,
                                                   std::to_string(bought.MoneyForBuy), 0);
  bought.PlayMoneyVfx(false);
  if (bought.afterBought) bought.afterBought->PlaceBought();
  bought.GetWorld().GetPreferences().WriteInt(bought.saveName, 1);
}

void BuyPlace::ShowPriceLeft() {
  if (slider) slider->SetValue(static_cast<float>(_value - MoneyForBuy));
  if (moneyTxt) moneyTxt->SetText(std::to_string(MoneyForBuy));
}

void BuyPlace::PlayMoneyVfx(bool play) const {
  // The pay task has no collider to take the player from, so it comes from the camera controller.
  if (CameraController::instance && CameraController::instance->player) {
    PlayOrStop(CameraController::instance->player->Object(), play);
  }
}
