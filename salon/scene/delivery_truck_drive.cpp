/*
 * Plays the truck's round trip by watching the producer's isTruckAlreadyMoving flag, without the
 * producer knowing of it.
 */
#include "salon/scene/delivery_truck_drive.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "salon/scene/item_producer.h"

void DeliveryTruckDrive::AtStart() { kerb_ = GetTransform().Position(); }

void DeliveryTruckDrive::EachFrame() {
  if (!producer) return;
  const bool unloading = producer->isTruckAlreadyMoving;
  // Only the change from unloading to idle starts a drive; a truck idle since the start stays at
  // its kerb.
  if (wasUnloading_ && !unloading) DriveRound();
  wasUnloading_ = unloading;
}

void DeliveryTruckDrive::DriveRound() {
  engine::Transform& truck = GetTransform();
  engine::TweenMove(truck, kerb_ + driveAway, driveSeconds)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([drive = engine::HandleTo(this)] {
        if (!drive) return;
        // With the default times the round takes 1.6 + 0.5 + 1.6 = 3.7 s, inside the 4 s left
        // between trips.
        engine::TweenMove(drive->GetTransform(), drive->kerb_, drive->driveSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetDelay(drive->loadingSeconds);
      });
}
