#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game_assets/void_event.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/customers/get_item_on_floor.h"
#include "salon/customers/get_item_on_floor_first_area.h"
#include "salon/events.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using EventScripts::GameAssets::GameEvents::VoidEvent;
using engine::SceneObject;
using engine::Vector3;

constexpr double kFrame = salon_test::TestWorld::kFrameTime;
constexpr double kTolerance = 1e-4;
const Vector3 kOutside{20.f, 0.f, 20.f};
const Vector3 kInZone{4.f, 0.f, 0.f};

struct Twin {
  const char* name;
  bool car;
  // When the first animal comes after the player entered.
  double firstTake;
  // The order of the two announcements of a take.
  std::vector<std::string> announcements;
};

void PrintTo(const Twin& twin, std::ostream* os) { *os << twin.name; }

// An area of either kind, its floor pile filled by hand as the dirty desk fills it, and the player
// waiting outside the pick-up zone with room for `capacity` animals.
class FloorPickUp : public ::testing::TestWithParam<Twin> {
 protected:
  FloorPickUp() {
    salon_test::CreateUIManager(world.World());
    area = salon_test::CreateCustomerArea(world.World(), {.car = GetParam().car});
    player = &salon_test::CreatePlayer(world.World(), kOutside);
    player->maxStackCountBase = 5;
    Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, "stacked", [this] { heard.push_back("stack"); }));
    world.RunFrames(1);
  }
  ~FloorPickUp() override { Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, "stacked", [] {})); }

  std::vector<engine::Handle<SceneObject>>& DroppedPets() {
    return GetParam().car ? area.desk->Find<CarDirtyLineController>()->droppedPets
                          : area.desk->Find<DirtyLineController>()->droppedPets;
  }
  bool LoopRunning() {
    return GetParam().car ? area.pickUp->Find<GetItemOnFloor>()->LoopRunning()
                          : area.pickUp->Find<GetItemOnFloorFirstArea>()->LoopRunning();
  }
  void SetEventAsset(VoidEvent* asset) {
    if (GetParam().car) {
      area.pickUp->Find<GetItemOnFloor>()->getCleanAnimalEvent = asset;
    } else {
      area.pickUp->Find<GetItemOnFloorFirstArea>()->playerGetAnimal = asset;
    }
  }

  // What the dirty desk does with a dropped animal, landed at once.
  SceneObject& DropOnFloor() {
    SceneObject& animal = world->CreateCopy(salon_test::AnimalTemplate(), area.floorPile->materialDropPos->Position(),
                                            engine::IdentityRotation(), &area.floorPile->Object());
    DroppedPets().push_back(animal.GetHandle());
    area.floorPile->DropPointHandle();
    return animal;
  }
  // An animal already on the player's back.
  void Carry() {
    auto& carried = player->StackedMaterialList();
    SceneObject& animal = world->CreateCopy(salon_test::AnimalTemplate(), &player->stackTransform[carried.size()]->Object());
    carried.push_back(animal.GetHandle());
  }

  // Puts the player in the zone and records, for `seconds`, when each animal reached its back, counted
  // from the frame of the entry.
  std::vector<double> EnterAndRecord(double seconds, const std::function<void(double)>& during = {}) {
    player->GetTransform().SetPosition(kInZone);
    std::vector<double> takes;
    size_t carried = player->StackedMaterialList().size();
    std::optional<double> entry;
    while (!entry || world.Time() - *entry < seconds) {
      world.RunFrames(1);
      if (!entry) entry = world.Time();
      const double since = world.Time() - *entry;
      for (; carried < player->StackedMaterialList().size(); ++carried) takes.push_back(since);
      if (during) during(since);
    }
    return takes;
  }

  void Leave() {
    player->GetTransform().SetPosition(kOutside);
    world.RunFrames(1);
  }

  salon_test::TestWorld world;
  salon_test::CustomerArea area;
  PlayerStackController* player = nullptr;
  std::vector<std::string> heard;
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_GE(actual[i], expected[i] - kTolerance) << "take " << i;
    EXPECT_LT(actual[i], expected[i] + kFrame) << "take " << i;
  }
}

TEST_P(FloorPickUp, ThreeAnimalsAreTakenNewestFirstAtTheZonesPace) {
  std::vector<SceneObject*> dropped;
  for (int i = 0; i < 3; ++i) dropped.push_back(&DropOnFloor());
  const double first = GetParam().firstTake;
  // Long enough for the last jump (0.35 s) to land.
  ExpectTimes(EnterAndRecord(0.8), {first, first + 0.1, first + 0.2});
  const auto& carried = player->StackedMaterialList();
  ASSERT_EQ(carried.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SceneObject& animal = *carried[i];
    EXPECT_EQ(&animal, dropped[2 - i]) << "carried " << i;
    // On its back slot, at the slot's origin and turned with it.
    EXPECT_EQ(animal.Parent(), &player->stackTransform[i]->Object());
    EXPECT_TRUE(engine::ApproximatelyEqual(animal.GetTransform().LocalPosition(), Vector3(0.f), 1e-4f));
    EXPECT_TRUE(engine::RotationsMatch(animal.GetTransform().LocalRotation(), engine::IdentityRotation()));
  }
  EXPECT_TRUE(DroppedPets().empty());
  // The drop cell is back on the pile's first cell, for the next animal dropped.
  EXPECT_TRUE(engine::ApproximatelyEqual(area.floorPile->materialDropPos->Position(), Vector3(2.f, 0.f, 0.f)));
}

TEST_P(FloorPickUp, AnEmptyPileIsWatchedEveryQuarterSecond) {
  // Dropped 0.3 s after the entry: the empty pile is looked at again 0.5 s after the entry.
  bool dropped = false;
  const auto takes = EnterAndRecord(1.0, [&](double since) {
    if (!dropped && since >= 0.3 - kTolerance) {
      DropOnFloor();
      dropped = true;
    }
  });
  const double expected = 0.5 + (GetParam().firstTake > 0 ? 0.1 : 0.0);
  ASSERT_EQ(takes.size(), 1u);
  // Each wait ends on the first frame that reaches it, so two waits may each run a frame over.
  EXPECT_GE(takes[0], expected - kTolerance);
  EXPECT_LT(takes[0], expected + 3 * kFrame);
}

TEST_P(FloorPickUp, AFullStackEndsTheLoopUntilTheNextEntry) {
  player->maxStackCountBase = 2;
  player->MaxStackCountUpdated();
  for (int i = 0; i < 3; ++i) DropOnFloor();
  EnterAndRecord(0.6);
  EXPECT_EQ(player->StackedMaterialList().size(), 2u);
  EXPECT_FALSE(LoopRunning());
  // Room again, while the player stays: the loop does not come back.
  player->StackedMaterialList().pop_back();
  world.RunSeconds(1.0);
  EXPECT_EQ(player->StackedMaterialList().size(), 1u);
  Leave();
  EnterAndRecord(0.5);
  EXPECT_EQ(player->StackedMaterialList().size(), 2u);
  EXPECT_TRUE(DroppedPets().empty());
}

TEST_P(FloorPickUp, AFullStackWithAnEmptyPileWaitsForTheFirstAnimalAndTakesNothing) {
  player->maxStackCountBase = 1;
  player->MaxStackCountUpdated();
  Carry();
  EnterAndRecord(1.0);
  EXPECT_TRUE(LoopRunning());
  DropOnFloor();
  world.RunSeconds(0.5);
  EXPECT_FALSE(LoopRunning());
  EXPECT_EQ(DroppedPets().size(), 1u);
  EXPECT_EQ(player->StackedMaterialList().size(), 1u);
}

TEST_P(FloorPickUp, EveryTakeIsAnnouncedToTheStackAndToTheEventAsset) {
  auto& asset = world->GetAssets().Create<VoidEvent>("GotAnimal");
  asset.AddListener(engine::Callback<>::Of(this, "asset", [this] { heard.push_back("asset"); }));
  SetEventAsset(&asset);
  DropOnFloor();
  DropOnFloor();
  EnterAndRecord(0.5);
  std::vector<std::string> expected = GetParam().announcements;
  expected.insert(expected.end(), GetParam().announcements.begin(), GetParam().announcements.end());
  EXPECT_EQ(heard, expected);
}

TEST_P(FloorPickUp, WithoutAnEventAssetOnlyTheStackHears) {
  DropOnFloor();
  EnterAndRecord(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"stack"}));
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_P(FloorPickUp, TheZoneLightsUpWhileThePlayerStandsInIt) {
  EnterAndRecord(0.1);
  EXPECT_EQ(area.pickUpHighlight->color, UIManager::instance->redFull);
  Leave();
  EXPECT_EQ(area.pickUpHighlight->color, UIManager::instance->redHalf);
}

TEST_P(FloorPickUp, SomeoneElseWalkingThroughLeavesTheLoopAndTheHighlightAlone) {
  for (int i = 0; i < 3; ++i) DropOnFloor();
  SceneObject& passerby = salon_test::CreatePasserby(world.World(), kOutside + Vector3(2.f, 0.f, 0.f),
                                                     "CustomerClean");
  std::vector<engine::Color> highlight;
  // In after the frame at 40 ms and out after the frame at 60 ms, inside the loop's first wait.
  const auto takes = EnterAndRecord(0.5, [&](double since) {
    if (std::abs(since - 0.04) < kTolerance) passerby.GetTransform().SetPosition(kInZone + Vector3(0.5f, 0.f, 0.5f));
    if (std::abs(since - 0.06) < kTolerance) passerby.GetTransform().SetPosition(kOutside);
    highlight.push_back(area.pickUpHighlight->color);
  });
  const double first = GetParam().firstTake;
  ExpectTimes(takes, {first, first + 0.1, first + 0.2});
  for (const engine::Color& c : highlight) EXPECT_EQ(c, UIManager::instance->redFull);
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_P(FloorPickUp, StepsOutAndBackInWithinAWaitKeepOneLoopAtOnePace) {
  for (int i = 0; i < 5; ++i) DropOnFloor();
  const double first = GetParam().firstTake;
  // Moved out after the frame at 40 ms and back after the frame at 60 ms: the zone hears the exit at
  // 60 ms and the new entry at 80 ms, both inside the loop's first 100 ms wait.
  const auto takes = EnterAndRecord(0.6, [&](double since) {
    if (std::abs(since - 0.04) < kTolerance) player->GetTransform().SetPosition(kOutside);
    if (std::abs(since - 0.06) < kTolerance) player->GetTransform().SetPosition(kInZone);
  });
  ExpectTimes(takes, {first, first + 0.1, first + 0.2, first + 0.3, first + 0.4});
}

TEST_P(FloorPickUp, LeavingStopsTheLoop) {
  for (int i = 0; i < 5; ++i) DropOnFloor();
  EnterAndRecord(GetParam().firstTake + 0.05);
  ASSERT_EQ(player->StackedMaterialList().size(), 1u);
  Leave();
  world.RunSeconds(1.0);
  // The car zone still hands over the animal it was waiting on when the player stepped out.
  EXPECT_EQ(player->StackedMaterialList().size(), GetParam().car ? 2u : 1u);
  EXPECT_FALSE(LoopRunning());
}

INSTANTIATE_TEST_SUITE_P(Customers, FloorPickUp,
                         ::testing::Values(Twin{"PersonZone", false, 0.0, {"stack", "asset"}},
                                           Twin{"CarZone", true, 0.1, {"asset", "stack"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
