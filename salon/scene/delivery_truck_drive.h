#pragma once
// The delivery truck's drive, as an animation would play it: the truck waits at its kerb while it
// unloads, and once a trip is done drives off down the street, loads up out of sight and backs in
// to the kerb again for the next.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

class ItemProducer;

class DeliveryTruckDrive : public engine::Component {
 public:
  // The unloading this truck plays.
  engine::Handle<ItemProducer> producer;
  // Where the truck drives off to, from its kerb, in world units.
  engine::Vector3 driveAway{30.f, 0.f, 0.f};
  // Seconds to leave, to load out of sight and to back in: together within the producer's pause
  // between two trips (10 s a tick, 6 s a trip).
  float driveSeconds = 1.6f;
  float loadingSeconds = 0.5f;

 protected:
  void AtStart() override;
  void EachFrame() override;

 private:
  void DriveRound();

  engine::Vector3 kerb_{0.f};
  bool wasUnloading_ = false;
};
