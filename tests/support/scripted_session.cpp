#include "tests/support/scripted_session.h"

#include "content/game_content.h"
#include <algorithm>
#include <vector>

#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/money_manager.h"
#include "salon/level/level_manager.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "salon/stack/player_stack_controller.h"

namespace salon_test {

namespace {

// A round of the floor: right, forward, left, back, two seconds each.
constexpr int kLegFrames = 120;
const engine::Vector2 kLegs[] = {{1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}, {0.f, -1.f}};
// Upgrade levels the script buys up to, as price lists of that length would allow.
constexpr int kUpgradeLevels = 8;

}  // namespace

ScriptedSession::ScriptedSession(engine::World& world) : world_(world) {
  content::InstallGame(world_);
  world_.LoadScene(content::kBootScene);
}

void ScriptedSession::Step() {
  Steer();
  Act();
  world_.StepFrame(kFrameTime);
  ++frame_;
}

void ScriptedSession::ChooseTarget() {
  target_.reset();
  const engine::Preferences& prefs = world_.GetPreferences();
  for (BuyPlace* pad : world_.FindEvery<BuyPlace>()) {
    // A pad not offered yet (waiting for an earlier purchase) has its trigger volume switched off.
    const auto* volume = pad->Object().Find<engine::Collider>();
    if (volume && volume->Enabled() && !prefs.Has(pad->SaveName())) {
      target_ = pad->GetTransform().Position();
      return;
    }
  }
  const std::vector<MoneyManager*> areas = world_.FindEvery<MoneyManager>();
  if (!areas.empty()) target_ = areas[static_cast<size_t>(frame_ / 600) % areas.size()]->GetTransform().Position();
}

void ScriptedSession::Steer() {
  auto* stick = world_.FindFirst<engine::Joystick>();
  auto* player = world_.FindObject("Player");
  if (!stick || !player) return;
  if (frame_ % 30 == 0) ChooseTarget();
  if (!target_) {
    // Nothing to buy or collect in this salon: a round of the floor.
    stick->SetInput(kLegs[(frame_ / kLegFrames) % 4]);
    return;
  }
  // The camera looks along the world's forward axis: the stick's axes are the floor's x and z.
  const engine::Vector3 to = *target_ - player->GetTransform().Position();
  const engine::Vector2 flat(to.x, to.z);
  const float distance = glm::length(flat);
  stick->SetInput(distance < 0.1f ? engine::Vector2(0.f) : flat / std::max(distance, 1.f));
}

void ScriptedSession::Act() {
  UIManager* ui = UIManager::instance.Raw();
  if (!ui) return;
  // Money piles collected, as the money areas credit them, and spent on pads.
  if (frame_ % 7 == 0) ui->ScoreAdd(3);
  if (frame_ % 31 == 0) ui->ScoreAdd(-5);
  if (frame_ % 211 == 0) BuySpeed();
  if (frame_ % 307 == 0) BuyCapacity();
  if (frame_ % 503 == 0 && LevelManager::instance) LevelManager::instance->LevelCompleted();
}

void ScriptedSession::BuySpeed() {
  engine::Preferences& prefs = world_.GetPreferences();
  const int level = static_cast<int>(prefs.ReadFloat("upgradeSpeed"));
  if (level >= kUpgradeLevels) return;
  prefs.WriteFloat("upgradeSpeed", static_cast<float>(level + 1));
  prefs.WriteFloat("speedUpgrade", 0.25f * static_cast<float>(level) + 0.05f);
  if (auto* movement = world_.FindFirst<PlayerMovement>()) movement->SpeedUpdated();
}

void ScriptedSession::BuyCapacity() {
  engine::Preferences& prefs = world_.GetPreferences();
  const int level = prefs.ReadInt("maxCollectedLevel");
  if (level >= kUpgradeLevels) return;
  prefs.WriteInt("maxCollectedLevel", level + 1);
  prefs.WriteInt("maxCollected", prefs.ReadInt("maxCollected") + 1);
  if (auto* stack = world_.FindFirst<PlayerStackController>()) stack->MaxStackCountUpdated();
}

}  // namespace salon_test
