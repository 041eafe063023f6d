// The salon's bin, delivery truck and collect point, in the real salon, played through the stick.
#include <gtest/gtest.h>

#include <vector>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/render/animator.h"
#include "salon/scene/delivery_truck_drive.h"
#include "salon/scene/item_producer.h"
#include "salon/scene/material_collect_point.h"
#include "salon/scene/pool_system.h"
#include "salon/scene/trash_can_controller.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "tests/support/scene_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class SalonPeriphery : public ::testing::Test {
 protected:
  SalonPeriphery() {
    content::InstallGame(tw.World());
    tw->LoadScene(content::kBootScene);
    tw.RunUntil([&] { return tw->FindObject("Player") != nullptr; }, 5.0);
    player = tw->FindObject("Player");
    stick = tw->FindFirst<engine::Joystick>();
    point = tw->FindFirst<MaterialCollectPoint>();
    bin = tw->FindFirst<TrashCanController>();
  }

  salon_test::TestWorld tw;
  SceneObject* player = nullptr;
  engine::Joystick* stick = nullptr;
  MaterialCollectPoint* point = nullptr;
  TrashCanController* bin = nullptr;
};

TEST_F(SalonPeriphery, TheGroomerFetchesADeliveryAndBinsIt) {
  ASSERT_TRUE(player && stick && point && bin);
  auto& stack = *player->Find<PlayerStackController>();
  // The first trip lands its ten packages within about seven seconds of the salon's start.
  ASSERT_TRUE(tw.RunUntil([&] { return point->singleMaterial.size() == 10; }, 9.0));

  ASSERT_TRUE(salon_test::SteerTo(tw, *stick, *player, point->GetTransform().Position(), 0.8f));
  ASSERT_TRUE(tw.RunUntil([&] { return point->singleMaterial.empty(); }, 4.0));
  // A groomer who steps into the point's zone before the truck's next check (at 11 s) has taken a
  // package by then: the truck sets off again, and its first packages land while the groomer is
  // still there.
  ASSERT_GE(stack.stackedMaterials.size(), 10u);
  std::vector<engine::Handle<SceneObject>> carried = stack.stackedMaterials;

  ASSERT_TRUE(salon_test::SteerTo(tw, *stick, *player, bin->GetTransform().Position(), 1.2f));
  EXPECT_TRUE(bin->anim->GetBool(TrashCanController::kLidOpenBool));
  ASSERT_TRUE(tw.RunUntil([&] { return stack.stackedMaterials.empty(); }, 4.0));
  tw.RunFrames(1);
  for (const auto& package : carried) EXPECT_FALSE(package);
  EXPECT_EQ(tw.Errors().Count(), 0);
}

TEST_F(SalonPeriphery, TheTruckDrivesOffAfterItsTripAndIsBackForTheNext) {
  auto* truck = tw->FindFirst<DeliveryTruckDrive>();
  ASSERT_TRUE(truck);
  const Vector3 kerb = truck->GetTransform().Position();
  ASSERT_TRUE(tw.RunUntil([&] { return point->singleMaterial.size() == 10; }, 9.0));
  ASSERT_TRUE(tw.RunUntil([&] { return glm::distance(truck->GetTransform().Position(), kerb) > 10.f; }, 3.0));
  // Someone takes a package, so the next tick has a trip to make: the truck is back for it.
  auto& producer = *point->Object().Find<ItemProducer>();
  tw->Destroy(*point->singleMaterial.back());
  point->singleMaterial.pop_back();
  producer._stackSystem->SetTheStackPositonBack(9);
  ASSERT_TRUE(tw.RunUntil([&] { return producer.isTruckAlreadyMoving; }, 6.0));
  EXPECT_LT(glm::distance(truck->GetTransform().Position(), kerb), 1e-3f);
}

TEST_F(SalonPeriphery, ThePackagePoolStandsReady) {
  ASSERT_TRUE(PoolSystem::instance);
  const auto& queue = PoolSystem::instance->poolDictionary.at("Package");
  EXPECT_EQ(queue.size(), 10u);
  for (const auto& package : queue) EXPECT_FALSE(package->ActiveSelf());
}

}  // namespace
