#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "salon/events.h"
#include "salon/scene/delivery_truck_drive.h"
#include "salon/scene/item_producer.h"
#include "salon/scene/material_collect_point.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/scene_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr double kFrame = salon_test::TestWorld::kFrameTime;
constexpr double kTolerance = 1e-4;
const Vector3 kPoint{0.f, 0.f, 0.f};
const Vector3 kAway{12.f, 0.f, 0.f};

// One package lands every 0.6 s: a 0.2 s wait, then a 0.4 s jump onto the pile.
constexpr double kPackageSeconds = 0.6;

// The truck unloading onto an empty pile, nobody at the point.
class DeliveryTruck : public ::testing::Test {
 protected:
  DeliveryTruck() { point = salon_test::CreateDeliveryPoint(world.World(), kPoint); }

  size_t OnPile() const { return point.collectPoint->singleMaterial.size(); }

  // What a landing leaves on the pile, done at once.
  void PutOnPile(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& package = world->CreateCopy(salon_test::PackageTemplate(), point.pile->materialDropPos->Position(),
                                               engine::IdentityRotation());
      point.collectPoint->singleMaterial.push_back(package.GetHandle());
      point.pile->DropPointHandle();
    }
  }

  // When each trip began and each package landed, over `seconds`.
  struct Log {
    std::vector<double> trips;
    std::vector<double> landings;
  };
  Log Watch(double seconds) {
    Log log;
    bool moving = point.producer->isTruckAlreadyMoving;
    size_t landed = OnPile();
    const double end = world.Time() + seconds;
    while (world.Time() < end) {
      world.RunFrames(1);
      if (point.producer->isTruckAlreadyMoving && !moving) log.trips.push_back(world.Time());
      moving = point.producer->isTruckAlreadyMoving;
      for (; landed < OnPile(); ++landed) log.landings.push_back(world.Time());
    }
    return log;
  }

  salon_test::TestWorld world;
  salon_test::DeliveryPoint point;
};

TEST_F(DeliveryTruck, TheFirstTripLandsTenPackagesAndTheNextTickFindsThePileFull) {
  const Log log = Watch(20.0);
  // The timer's first tick comes 1 s after start (start is the first frame); the next at 11 s and
  // 21 s find ten on the pile and start nothing.
  ASSERT_EQ(log.trips.size(), 1u);
  EXPECT_NEAR(log.trips[0], 1.0 + kFrame, kFrame + kTolerance);
  ASSERT_EQ(log.landings.size(), 10u);
  EXPECT_NEAR(log.landings[0] - log.trips[0], kPackageSeconds, kFrame + kTolerance);
  for (size_t i = 1; i < log.landings.size(); ++i) {
    EXPECT_NEAR(log.landings[i] - log.landings[i - 1], kPackageSeconds, kFrame + kTolerance) << "package " << i;
  }
  EXPECT_FALSE(point.producer->isTruckAlreadyMoving);
  EXPECT_EQ(point.producer->createdPackageCount, 0);
}

TEST_F(DeliveryTruck, ATickBelowAFullPileUnloadsAWholeTrip) {
  PutOnPile(9);
  const Log log = Watch(8.0);
  ASSERT_EQ(log.trips.size(), 1u);
  EXPECT_EQ(OnPile(), 19u);
}

TEST_F(DeliveryTruck, PackagesComeFromTheTruckAndLandCellByCell) {
  world.RunUntil([&] { return point.producer->isTruckAlreadyMoving; });
  // The first package appears at the truck's door after the 0.2 s wait.
  world.RunSeconds(0.2);
  SceneObject* flying = nullptr;
  for (SceneObject* root : world->Roots()) {
    if (root->Name() == "Package") flying = root;
  }
  ASSERT_NE(flying, nullptr);
  EXPECT_LT(glm::distance(flying->GetTransform().Position(), kPoint + Vector3(-4.f, 1.f, 0.f)), 0.5f);
  world.RunUntil([&] { return OnPile() == 5; });
  // Two lines by two columns a layer, 0.5 apart, layers 0.3 apart.
  const std::vector<Vector3> cells{{0.f, 0.f, 0.f}, {0.f, 0.f, 0.5f}, {0.5f, 0.f, 0.f}, {0.5f, 0.f, 0.5f}, {0.f, 0.3f, 0.f}};
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_TRUE(engine::ApproximatelyEqual(point.collectPoint->singleMaterial[i]->GetTransform().Position(), cells[i], 1e-4f))
        << "package " << i;
  }
}

TEST_F(DeliveryTruck, ThePackageInFlightLandsOnTheCellTheyLeftFree) {
  world.RunUntil([&] { return OnPile() == 2; });
  // Someone takes the newest off while the third flies: the third takes its cell.
  engine::Handle<SceneObject> taken = point.collectPoint->singleMaterial.back();
  point.collectPoint->singleMaterial.pop_back();
  point.pile->SetTheStackPositonBack(1);
  world->Destroy(*taken);
  world.RunUntil([&] { return OnPile() == 2; });
  EXPECT_TRUE(engine::ApproximatelyEqual(point.collectPoint->singleMaterial[1]->GetTransform().Position(),
                                         Vector3(0.f, 0.f, 0.5f), 1e-4f));
}

// The collect point with its truck kept idle (no trip ever starts) and a pile filled by hand.
class CollectPoint : public DeliveryTruck {
 protected:
  CollectPoint() {
    point.producer->maxPackageCount = 0;
    player = &salon_test::CreatePlayer(world.World(), kAway);
    Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, "stacked", [this] { ++stacked; }));
    world.RunFrames(1);
  }
  ~CollectPoint() override { Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, "stacked", [] {})); }

  void SetCapacity(int capacity) {
    player->maxStackCountBase = capacity;
    player->MaxStackCountUpdated();
  }

  // Puts the player at the point and notes when each package reached the back, from the entry frame.
  std::vector<double> EnterAndRecord(double seconds, std::optional<double> leaveAt = {}) {
    player->GetTransform().SetPosition(kPoint);
    std::vector<double> takes;
    size_t carried = player->stackedMaterials.size();
    salon_test::RunFromEntry(world, seconds, [&](double since) {
      for (; carried < player->stackedMaterials.size(); ++carried) takes.push_back(since);
      if (leaveAt && since + kTolerance >= *leaveAt) {
        player->GetTransform().SetPosition(kAway);
        leaveAt.reset();
      }
    });
    return takes;
  }

  PlayerStackController* player = nullptr;
  int stacked = 0;
};

TEST_F(CollectPoint, PackagesJumpOntoTheBackNewestFirstEveryTimeToStack) {
  PutOnPile(3);
  const std::vector<engine::Handle<SceneObject>> pile = point.collectPoint->singleMaterial;
  const auto takes = EnterAndRecord(0.8);
  ASSERT_EQ(takes.size(), 3u);
  for (size_t i = 0; i < takes.size(); ++i) EXPECT_NEAR(takes[i], 0.1 * static_cast<double>(i), kTolerance) << i;
  ASSERT_EQ(player->stackedMaterials.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(player->stackedMaterials[i], pile[2 - i]) << i;
    SceneObject& package = *player->stackedMaterials[i];
    EXPECT_EQ(package.Parent(), &player->stackTransform[i]->Object());
    EXPECT_TRUE(engine::ApproximatelyEqual(package.GetTransform().LocalPosition(), Vector3(0.f), 1e-4f));
  }
  EXPECT_EQ(stacked, 3);
  // Emptied: the drop cell is back on the first cell.
  EXPECT_TRUE(engine::ApproximatelyEqual(point.pile->materialDropPos->Position(), kPoint));
}

TEST_F(CollectPoint, AStackWithOneFreeSlotTakesOnePackageAndTheLoopEnds) {
  SetCapacity(1);
  PutOnPile(3);
  EnterAndRecord(0.5);
  EXPECT_EQ(player->stackedMaterials.size(), 1u);
  EXPECT_EQ(OnPile(), 2u);
  // Room again while the player stays: nothing more comes until the next entry.
  world->Destroy(*player->stackedMaterials.back());
  player->stackedMaterials.pop_back();
  world.RunSeconds(0.5);
  EXPECT_TRUE(player->stackedMaterials.empty());
  EXPECT_EQ(OnPile(), 2u);
}

TEST_F(CollectPoint, AFullStackTakesNothing) {
  SetCapacity(0);
  PutOnPile(2);
  EnterAndRecord(0.5);
  EXPECT_TRUE(player->stackedMaterials.empty());
  EXPECT_EQ(OnPile(), 2u);
  EXPECT_EQ(stacked, 0);
}

TEST_F(CollectPoint, LeavingDuringTheWaitEndsTheLoopWithoutTakingMore) {
  PutOnPile(3);
  // Out after 0.04 s: the zone hears it at the next step, inside the first wait.
  const auto takes = EnterAndRecord(0.6, 0.04);
  EXPECT_EQ(takes.size(), 1u);
  EXPECT_EQ(OnPile(), 2u);
}

TEST_F(CollectPoint, PackagesArrivingWhileThePlayerStaysWaitForTheNextEntry) {
  EnterAndRecord(0.3);
  PutOnPile(2);
  world.RunSeconds(0.5);
  EXPECT_TRUE(player->stackedMaterials.empty());
  player->GetTransform().SetPosition(kAway);
  world.RunFrames(1);
  EXPECT_EQ(EnterAndRecord(0.3).size(), 2u);
}

// The truck's drive around its trips.
TEST_F(DeliveryTruck, TheTruckWaitsAtItsKerbWhileUnloadingAndIsBackBeforeTheNextTick) {
  SceneObject& truck = world->CreateObject("Truck");
  truck.GetTransform().SetPosition(kPoint + Vector3(-4.f, 0.f, 0.f));
  auto& drive = truck.AddComponent<DeliveryTruckDrive>();
  drive.producer = engine::HandleTo(point.producer);
  const Vector3 kerb = truck.GetTransform().Position();
  float furthest = 0.f;
  world.RunUntil([&] { return point.producer->isTruckAlreadyMoving; });
  while (point.producer->isTruckAlreadyMoving) {
    world.RunFrames(1);
    furthest = std::max(furthest, glm::distance(truck.GetTransform().Position(), kerb));
  }
  EXPECT_LT(furthest, 1e-4f);
  world.RunSeconds(drive.driveSeconds);
  EXPECT_GT(glm::distance(truck.GetTransform().Position(), kerb), 10.f);
  // Back at the kerb before the next tick, 10 s after the first.
  world.RunUntil([&] { return world.Time() >= 11.0; });
  EXPECT_TRUE(engine::ApproximatelyEqual(truck.GetTransform().Position(), kerb, 1e-4f));
}

}  // namespace
