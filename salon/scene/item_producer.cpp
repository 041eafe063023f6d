/*
 * Brings packages to the collect point in trips. The repeating timer calls TruckMovement, which
 * starts a trip if the truck is idle and the pile is low. DropPackages then makes one package fly
 * to the pile, and PackageLanded books it in and starts the next, so a trip is a chain with one
 * package in the air at a time. isTruckAlreadyMoving stays set for the whole chain and keeps a
 * second one from starting.
 */
#include "salon/scene/item_producer.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "salon/scene/material_collect_point.h"
#include "salon/stack/stack_system.h"

namespace {
constexpr float kUnloadWaitSeconds = 0.2f;
constexpr float kJumpPower = 0.4f;
constexpr float kJumpSeconds = 0.4f;
}  // namespace

// StartRepeating in AtStart refers to the method by this name, so it is registered beforehand.
ItemProducer::ItemProducer() { RegisterTimerMethod(kTruckMovementMethod, [this] { TruckMovement(); }); }

void ItemProducer::AtStart() {
  StartRepeating(kTruckMovementMethod, kFirstTripSeconds, kTripCheckSeconds);
  _stackSystem = engine::HandleTo(Object().Find<StackSystem>());
  _materialPlaceController = engine::HandleTo(Object().Find<MaterialCollectPoint>());
}

void ItemProducer::TruckMovement() {
  if (isTruckAlreadyMoving) return;
  // The pile is measured only here, not during the trip: with a limit of 10 and 9 packages lying
  // there, a full trip can bring it to 19.
  if (static_cast<int>(_materialPlaceController->singleMaterial.size()) >= maxPackageCount) return;
  // Set before the routine starts. A trip of 20 packages would last 20 x 0.6 = 12 s, and the tick
  // at 10 s would then return above.
  isTruckAlreadyMoving = true;
  StartRoutine(DropPackages());
}

void ItemProducer::TruckGoFirstPlace() {
  isTruckAlreadyMoving = false;
  createdPackageCount = 0;
}

engine::Routine ItemProducer::DropPackages() {
  co_await engine::WaitSeconds{kUnloadWaitSeconds};
  engine::SceneObject& package =
      GetWorld().CreateCopy(materialPrefab, instantiatePos->Position(), engine::IdentityRotation());
  // The completion may come after this producer is gone; the handle says so.
  engine::TweenJump(package.GetTransform(), _stackSystem->materialDropPos->Position(), kJumpPower, 1, kJumpSeconds)
      .OnComplete([producer = engine::HandleTo(this), landed = package.GetHandle()] {
        if (producer && landed) producer->PackageLanded(*landed);
      });
}

void ItemProducer::PackageLanded(engine::SceneObject& package) {
  _materialPlaceController->singleMaterial.push_back(package.GetHandle());
  // The drop cell may have stepped back while the package flew: it lands where the pile is now.
  package.GetTransform().SetPosition(_stackSystem->materialDropPos->Position());
  // Called once the package has taken its place, since the position above is read from the same
  // drop point.
  _stackSystem->DropPointHandle();
  createdPackageCount += 1;
  if (createdPackageCount < maxPackageCount) {
    StartRoutine(DropPackages());
  } else {
    isTruckAlreadyMoving = false;
    createdPackageCount = 0;
  }
}
