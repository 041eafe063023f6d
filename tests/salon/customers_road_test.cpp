#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navigation_system.h"
#include "engine/render/animator.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/stack/player_stack_controller.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The person area on a walkable floor, with a wall between the dirty desk and the clean line that
// served customers have to walk around (its end at z = 1).
class CustomerRoad : public ::testing::Test {
 protected:
  CustomerRoad() {
    salon_test::CreateUIManager(world.World());
    area = salon_test::CreateCustomerArea(world.World());
    salon_test::CreateFloor(world.World(), Vector3(5.f, 0.f, -3.f), Vector3(24.f, 0.2f, 26.f));
    SceneObject& wall = world->CreateObject("Wall");
    wall.GetTransform().SetPosition(Vector3(3.f, 0.f, -4.f));
    auto& box = wall.AddComponent<engine::NavObstacle>();
    box.center = Vector3(0.f, 1.f, 0.f);
    box.size = Vector3(0.5f, 2.f, 10.f);
    world->Use<engine::NavigationSystem>().Rebuild();
    player = &salon_test::CreatePlayer(world.World(), Vector3(12.f, 0.f, 6.f));
    world.RunFrames(1);
  }

  DirtyLineController& Desk() { return *area.desk->Find<DirtyLineController>(); }

  salon_test::TestWorld world;
  salon_test::CustomerArea area;
  PlayerStackController* player = nullptr;
};

TEST_F(CustomerRoad, FromTheSpawnPointToTheAnimalOnThePlayersBack) {
  ASSERT_NE(world->Use<engine::NavigationSystem>().Mesh(), nullptr);
  world.Prefs().WriteInt(CustomerSpawnerController::kOpenKey, 1);

  // The first customer appears and walks, on the mesh, to the front of the dirty line.
  ASSERT_TRUE(world.RunUntil([&] { return !area.spawner->dirtyCustomers.empty(); }, 3.0));
  SceneObject& first = *area.spawner->dirtyCustomers[0];
  CustomerController& controller = *first.Find<CustomerController>();
  EXPECT_TRUE(controller.agent->IsOnMesh());
  world.RunFrames(1);
  const engine::Handle<SceneObject> animal = controller._customerAnimal;
  ASSERT_TRUE(animal);
  EXPECT_TRUE(first.FindInDescendants<engine::Animator>()->GetBool("isWalking"));

  // At the desk it leaves its animal on the floor pile and heads for the clean line.
  ASSERT_TRUE(world.RunUntil([&] { return !Desk().droppedPets.empty(); }, 10.0));
  EXPECT_TRUE(Desk().droppedPets.back() == animal);
  EXPECT_TRUE(first.HasTag("CustomerClean"));
  ASSERT_TRUE(world.RunUntil([&] { return !area.cleanLine->cleanCustomerList.empty(); }, 1.0));
  EXPECT_TRUE(area.cleanLine->cleanCustomerList[0] == first.GetHandle());

  // It walks round the wall's end to its clean-line slot and stands there.
  const Vector3 slot = area.cleanSlots[0]->Position();
  float furthestForward = first.GetTransform().Position().z;
  bool throughTheWall = false;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        const Vector3 p = first.GetTransform().Position();
        furthestForward = std::max(furthestForward, p.z);
        throughTheWall = throughTheWall || (std::abs(p.x - 3.f) < 0.25f && p.z < 1.f);
        return first.Find<AIStateManager>()->CurrentState() == &first.Find<AIStateManager>()->IdleState &&
               glm::distance(p, slot) < 0.35f;
      },
      15.0));
  EXPECT_GT(furthestForward, 1.f);
  EXPECT_FALSE(throughTheWall);
  EXPECT_FALSE(first.FindInDescendants<engine::Animator>()->GetBool("isWalking"));
  EXPECT_FALSE(first.FindInDescendants<engine::Animator>()->GetBool("isCarrying"));

  // The player walks into the floor pick-up zone: the newest animal (the first customer's, if no
  // other has dropped yet) jumps onto its back.
  const size_t onFloor = Desk().droppedPets.size();
  player->GetTransform().SetPosition(area.pickUp->GetTransform().Position());
  ASSERT_TRUE(world.RunUntil([&] { return player->StackedMaterialList().size() == onFloor; }, 2.0));
  const auto& carried = player->StackedMaterialList();
  const auto at = std::find(carried.begin(), carried.end(), animal);
  ASSERT_NE(at, carried.end());
  world.RunSeconds(0.5);
  engine::Transform& backSlot = *player->stackTransform[static_cast<size_t>(at - carried.begin())];
  EXPECT_EQ(animal->Parent(), &backSlot.Object());
  EXPECT_TRUE(engine::ApproximatelyEqual(animal->GetTransform().Position(), backSlot.Position(), 1e-3f));
  EXPECT_TRUE(Desk().droppedPets.empty());
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_F(CustomerRoad, TheDirtyLineClosesUpBehindACustomerWhoLeaves) {
  world.Prefs().WriteInt(CustomerSpawnerController::kOpenKey, 1);
  // Three customers: the first drops at the desk, the two behind it move up and the next drops too.
  ASSERT_TRUE(world.RunUntil([&] { return area.spawner->dirtyCustomers.size() >= 2; }, 5.0));
  SceneObject& second = *area.spawner->dirtyCustomers[1];
  ASSERT_TRUE(world.RunUntil([&] { return area.cleanLine->cleanCustomerList.size() == 1; }, 10.0));
  // One frame after the first customer left the dirty line, the second heads for the front slot,
  // and reaches the desk in its turn.
  EXPECT_EQ(second.Find<AIStateManager>()->TargetDestination.Raw(), area.dirtySlots[1]);
  world.RunFrames(1);
  EXPECT_EQ(second.Find<AIStateManager>()->TargetDestination.Raw(), area.dirtySlots[0]);
  EXPECT_TRUE(engine::ApproximatelyEqual(second.Find<CustomerController>()->agent->Destination(),
                                         area.dirtySlots[0]->Position(), 0.05f));
  ASSERT_TRUE(world.RunUntil([&] { return second.HasTag("CustomerClean"); }, 10.0));
  ASSERT_TRUE(world.RunUntil([&] { return area.cleanLine->cleanCustomerList.size() == 2; }, 1.0));
  EXPECT_TRUE(area.cleanLine->cleanCustomerList[1] == second.GetHandle());
  EXPECT_EQ(second.Find<AIStateManager>()->TargetDestination.Raw(), area.cleanSlots[1]);
  EXPECT_EQ(Desk().droppedPets.size(), 2u);
  EXPECT_EQ(world.Errors().Count(), 0);
}

}  // namespace
