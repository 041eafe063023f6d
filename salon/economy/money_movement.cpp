/*
 * Flies one collected pile to the player in a single routine: a rise to a random point over the
 * character, a pause, then a dive. Position is driven frame by frame while tweens handle the
 * scale, and the end of the shrinking tween destroys the pile, so the caller has nothing to tidy
 * up.
 */
#include "salon/economy/money_movement.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "salon/economy/elapsed_share.h"

namespace {
// The rise ends this high over the character, give or take a little on each side.
constexpr float kRiseLow = 1.75f;
constexpr float kRiseHigh = 2.5f;
// The tumble's end angles: x in [100, 230), z in [120, 260), facing back.
constexpr int kTumbleXFrom = 100;
constexpr int kTumbleXTo = 230;
constexpr float kTumbleY = 180.f;
constexpr int kTumbleZFrom = 120;
constexpr int kTumbleZTo = 260;
}  // namespace

void MoneyMovement::MoneyCollectedMovement(engine::SceneObject& player) {
  StartRoutine(MoneyStartGoingUp(player.GetHandle()));
}

engine::Routine MoneyMovement::MoneyStartGoingUp(engine::Handle<engine::SceneObject> player) {
  engine::World& world = GetWorld();
  engine::Transform& pile = GetTransform();
  // The pile itself carries position and scale, its first child the rotation, so the prefab needs
  // at least one child.
  engine::Transform& visual = Object().Child(0).GetTransform();
  engine::Random& random = world.GetRandom();
  engine::TweenScale(pile, kRisenScale, kRiseSeconds);

  float elapsed = 0.f;
  const engine::Vector3 from = pile.Position();
  const engine::Quaternion fromRotation = visual.Rotation();
  const float a = random.Range(-MaxExclusive, MaxExclusive);
  const float b = random.Range(kRiseLow, kRiseHigh);
  const float c = random.Range(-MaxExclusive, MaxExclusive);
  // Fixed once at the start: the rise does not follow a walking player, whereas the dive does.
  const engine::Vector3 to = player->GetTransform().Position() + engine::Vector3(a, b, c);
  const float p = static_cast<float>(random.Range(kTumbleXFrom, kTumbleXTo));
  const float q = static_cast<float>(random.Range(kTumbleZFrom, kTumbleZTo));
  const engine::Quaternion toRotation = engine::RotationFromEuler({p, kTumbleY, q});
  for (float t = 0.f; t < 1.f;) {
    elapsed += world.GetClock().DeltaTime();
    t = ElapsedShare(elapsed, kRiseSeconds);
    pile.SetPosition(engine::Interpolate(from, to, t));
    visual.SetRotation(engine::InterpolateSpherical(fromRotation, toRotation, t));
    co_await engine::WaitFrame{};
  }

  co_await engine::WaitSeconds{kPauseSeconds};

  elapsed = 0.f;
  const engine::Vector3 diveFrom = pile.Position();
  engine::Handle<engine::SceneObject> self = Object().GetHandle();
  engine::World* owner = &world;
  // Destruction hangs on the tween and not on the dive, so a pile still goes away when the player
  // vanishes. The shrink outlasts the dive, 0.5 s against 0.25 s, and the pile is destroyed 0.05 s
  // after it. The handle covers a pile removed earlier by something else.
  engine::TweenScale(pile, 0.f, kShrinkSeconds).OnComplete([self, owner] {
    if (self) owner->Destroy(*self, kDestroyAfterShrinkSeconds);
  });
  for (float t = 0.f; t < 1.f && player;) {
    elapsed += world.GetClock().DeltaTime();
    t = ElapsedShare(elapsed, kDiveSeconds);
    // Read again each frame to reach a moving player; the share still runs from the fixed
    // diveFrom, so the pile lands exactly when t reaches 1.
    const engine::Vector3 target = player->GetTransform().Position() + engine::Vector3(0.f, kDiveHeight, 0.f);
    pile.SetPosition(engine::Interpolate(diveFrom, target, t));
    co_await engine::WaitFrame{};
  }
}
