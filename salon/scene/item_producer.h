#pragma once
// The delivery truck's unloading: on its repeating timer, a truck that is idle while the collect
// point holds fewer than maxPackageCount packages unloads a whole trip of packages onto the pile,
// one every 0.6 s.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_list.h"
#include "engine/core/transform.h"
#include "engine/schedule/routine.h"

class MaterialCollectPoint;
class StackSystem;

class ItemProducer : public engine::Component {
 public:
  static constexpr const char* kTruckMovementMethod = "TruckMovement";
  static constexpr float kFirstTripSeconds = 1.f;
  static constexpr float kTripCheckSeconds = 10.f;

  ItemProducer();

  // Where each package is created, at the truck.
  engine::Handle<engine::Transform> instantiatePos;
  engine::Template materialPrefab;
  engine::Handle<StackSystem> _stackSystem;
  bool isTruckAlreadyMoving = false;
  // Packages landed in the current trip.
  int createdPackageCount = 0;
  // Packages per trip, and the pile size below which a trip starts.
  int maxPackageCount = 10;
  engine::Handle<MaterialCollectPoint> _materialPlaceController;

 protected:
  void AtStart() override;

 public:
  // One tick of the truck, called by the repeating timer of that name.
  void TruckMovement();
  // Sends the truck back to idle; nothing in the code calls it.
  void TruckGoFirstPlace();

 private:
  // Lands one package, then starts the next until the trip is complete.
  engine::Routine DropPackages();
  void PackageLanded(engine::SceneObject& package);
};
