#pragma once
// A game played by a script, for the harnesses (crash consistency, determinism): the real boot scene
// and salon, a player steered through the on-screen stick onto every buy pad still for sale (the
// first opens the salon to customers) and then round the money areas, and at fixed frames what the
// stations not built yet do to the saved game: sales through the balance, a level completed, speed
// and capacity upgrades bought with the keys and calls the character upgrades use. The same script
// gives the same game, frame by frame, for the same seed.
#include <cstdint>
#include <optional>

#include "engine/core/world.h"

namespace salon_test {

class ScriptedSession {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;

  // Installs the game in `world` (fresh, with its store) and opens the boot scene.
  explicit ScriptedSession(engine::World& world);

  // Steers and acts for this frame, then runs it.
  void Step();
  [[nodiscard]] int64_t Frames() const { return frame_; }

 private:
  void Steer();
  void ChooseTarget();
  void Act();
  void BuySpeed();
  void BuyCapacity();

  engine::World& world_;
  int64_t frame_ = 0;
  std::optional<engine::Vector3> target_;
};

}  // namespace salon_test
