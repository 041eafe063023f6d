/*
 * Follows a customer through the desk where it leaves its animal, with the same tests run for the
 * person desk and the car desk. A customer tagged CustomerDirty is put on the first slot and into
 * the spawner's line; the desk retags it CustomerClean, takes its animal, moves it to the clean
 * line after a delay and raises an event one frame later. The tests read these effects from the
 * tag, the two lines, the floor pile and the recorded event times. Where the desks differ, the
 * expectation branches on the car flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/events.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stack/stack_system.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr double kFrame = salon_test::TestWorld::kFrameTime;
// Times are sums of frame steps, so they are compared with this small slack in seconds instead of
// exactly.
constexpr double kTolerance = 1e-4;

// One desk kind per value; pileRotation holds the Euler angles the animal must have on the floor
// pile, the one expected number that differs between the two.
struct Twin {
  const char* name;
  bool car;
  Vector3 pileRotation;
};

void PrintTo(const Twin& twin, std::ostream* os) { *os << twin.name; }

// An area of either kind with one customer standing on dirty slot 0, inside the desk's volume, put
// into the dirty line the way the spawner does. The spawner itself never spawns ("HairCut1" unset).
class DirtyDesk : public ::testing::TestWithParam<Twin> {
 protected:
  // The hub is created before the area, and the listener is added before the first frame, so no
  // event can be missed. That frame lets the area start before a test places a customer.
  DirtyDesk() {
    salon_test::CreateUIManager(world.World());
    area = salon_test::CreateCustomerArea(world.World(), {.car = GetParam().car});
    dropped().Add(engine::Callback<>::Of(this, "dropped", [this] { eventTimes.push_back(world.Time()); }));
    world.RunFrames(1);
  }
  // The delegates are reached through Events and not owned by the fixture, while the callback
  // writes to eventTimes. Left registered, it would write to a destroyed vector in a later test.
  // Removal passes a different, empty lambda, so the match rests on owner and name.
  ~DirtyDesk() override { dropped().Remove(engine::Callback<>::Of(this, "dropped", [] {})); }

  engine::Delegate<>& dropped() { return GetParam().car ? Events::CarAnimalDropped : Events::AnimalDropped; }

  // The tag and the entry in the line are set before a frame runs, so the desk meets a complete
  // customer. Passing CustomerClean places one that looks served already.
  SceneObject& PlaceCustomer(std::string_view tag = "CustomerDirty") {
    const engine::Template customerTemplate =
        GetParam().car ? salon_test::CarCustomerTemplate() : salon_test::PersonCustomerTemplate();
    SceneObject& customer = world->CreateCopy(customerTemplate, area.dirtySlots[0]->Position(),
                                              engine::IdentityRotation(), &area.spawner->Object());
    customer.SetTag(std::string(tag));
    area.spawner->dirtyCustomers.push_back(customer.GetHandle());
    return customer;
  }

  // The two desks use different controller types with a list of the same name; this picks the
  // right one and returns a reference, so callers see later additions.
  std::vector<engine::Handle<SceneObject>>& DroppedPets() {
    return GetParam().car ? area.desk->Find<CarDirtyLineController>()->droppedPets
                          : area.desk->Find<DirtyLineController>()->droppedPets;
  }

  // Compares addresses without touching the listed objects, so the other entries play no part in
  // the answer.
  bool InDirtyLine(const SceneObject& customer) {
    const auto& line = area.spawner->dirtyCustomers;
    return std::any_of(line.begin(), line.end(), [&](const auto& c) { return c.Raw() == &customer; });
  }

  salon_test::TestWorld world;
  salon_test::CustomerArea area;
  std::vector<double> eventTimes;
};

TEST_P(DirtyDesk, ACustomerStandingInTheVolumeDropsItsAnimalExactlyOnce) {
  SceneObject& customer = PlaceCustomer();
  world.RunFrames(2);
  // Two frames are enough for the desk to notice the customer and retag it. The rest of the test
  // would prove nothing without that, so it stops here on failure.
  ASSERT_TRUE(customer.HasTag("CustomerClean"));
  // Hold it in the volume for many physics steps: nothing may happen twice.
  customer.Find<engine::NavAgent>()->Stop();
  world.RunSeconds(2.0);
  EXPECT_EQ(DroppedPets().size(), 1u);
  EXPECT_EQ(eventTimes.size(), 1u);
  EXPECT_EQ(area.cleanLine->cleanCustomerList.size(), 1u);
  EXPECT_FALSE(InDirtyLine(customer));
  EXPECT_EQ(world.Errors().Count(), 0);
}

// The tag alone sets this customer apart from the served case: it stands in the same place. One
// second is well past the 250 ms delay, so a late drop would show up too.
TEST_P(DirtyDesk, AServedCustomerWalkingThroughIsIgnored) {
  SceneObject& customer = PlaceCustomer("CustomerClean");
  world.RunSeconds(1.0);
  EXPECT_TRUE(DroppedPets().empty());
  EXPECT_TRUE(eventTimes.empty());
  EXPECT_TRUE(customer.Find<CustomerController>()->_customerAnimal);
  EXPECT_TRUE(InDirtyLine(customer));
}

TEST_P(DirtyDesk, TheDropRunsOnTheDesksClock) {
  SceneObject& customer = PlaceCustomer();
  std::optional<double> seen, listed, leftDirtyLine, joinedCleanLine;
  // Samples after each frame and keeps the first time each effect is seen, so the times are
  // accurate to one frame. The loop runs its full two seconds even when all are found, which also
  // catches a second event.
  while (world.Time() < 2.0) {
    world.RunFrames(1);
    const double now = world.Time();
    if (!seen && customer.HasTag("CustomerClean")) seen = now;
    if (!listed && !DroppedPets().empty()) listed = now;
    if (!leftDirtyLine && seen && !InDirtyLine(customer)) leftDirtyLine = now;
    if (!joinedCleanLine && !area.cleanLine->cleanCustomerList.empty()) joinedCleanLine = now;
  }
  ASSERT_TRUE(seen && listed && leftDirtyLine && joinedCleanLine);
  ASSERT_EQ(eventTimes.size(), 1u);
  // The person desk lists the animal as soon as it sees the customer, the car desk 250 ms later.
  const double listingDelay = *listed - *seen;
  if (GetParam().car) {
    // A delay ends in the first frame at or past 0.25 s, hence a window one frame wide. With a
    // frame of 0.02 s, for example, that would be the 13th frame, at 0.26 s.
    EXPECT_GE(listingDelay, 0.25 - kTolerance);
    EXPECT_LT(listingDelay, 0.25 + kFrame);
  } else {
    EXPECT_NEAR(listingDelay, 0.0, kTolerance);
  }
  EXPECT_GE(*leftDirtyLine - *seen, 0.25 - kTolerance);
  EXPECT_LT(*leftDirtyLine - *seen, 0.25 + kFrame);
  // Leaving one line and joining the other must fall in the same frame, so the customer is not
  // seen between the two.
  EXPECT_NEAR(*joinedCleanLine, *leftDirtyLine, kTolerance);
  // One frame after it left the dirty line, the spawners hear of it.
  EXPECT_NEAR(eventTimes[0] - *leftDirtyLine, kFrame, kTolerance);
}

TEST_P(DirtyDesk, TheAnimalLandsOnTheFloorPileAndTheDropCellMovesOn) {
  SceneObject& customer = PlaceCustomer();
  world.RunFrames(2);
  // The customer has to let go of the animal at once, even at the car desk, where the pile's list
  // receives it later.
  ASSERT_EQ(customer.Find<CustomerController>()->_customerAnimal, nullptr);
  world.RunSeconds(1.0);
  ASSERT_EQ(DroppedPets().size(), 1u);
  SceneObject& animal = *DroppedPets()[0];
  EXPECT_EQ(animal.Parent(), &area.floorPile->Object());
  EXPECT_TRUE(engine::ApproximatelyEqual(animal.GetTransform().Position(), Vector3(2.f, 0.f, 0.f)));
  // The local rotation is compared because the animal is now a child of the pile, while its
  // position above is checked in world space.
  EXPECT_TRUE(engine::RotationsMatch(animal.GetTransform().LocalRotation(),
                                     engine::RotationFromEuler(GetParam().pileRotation)));
  // The drop cell started at (2, 0, 0), where the animal landed, and must have moved by 0.5 along
  // z for the next one.
  EXPECT_TRUE(engine::ApproximatelyEqual(area.floorPile->materialDropPos->Position(), Vector3(2.f, 0.f, 0.5f)));
}

TEST_P(DirtyDesk, TheServedCustomerIsSentToItsCleanLineSlot) {
  SceneObject& customer = PlaceCustomer();
  auto& carrying = *customer.FindInDescendants<engine::Animator>();
  // The flag is set by hand so that clearing it is visible; a flag that was false from the start
  // would pass the person's check without any action.
  carrying.SetBool("isCarrying", true);
  world.RunSeconds(1.0);
  const Vector3 slot = area.cleanSlots[0]->Position();
  EXPECT_TRUE(engine::ApproximatelyEqual(customer.Find<CustomerController>()->agent->Destination(), slot));
  if (GetParam().car) {
    // Cars have no walk states and keep their animator as it was.
    EXPECT_EQ(customer.Find<AIStateManager>(), nullptr);
    EXPECT_TRUE(carrying.GetBool("isCarrying"));
  } else {
    // A person needs both the agent's destination and the walk states' target changed, and the
    // target must be the slot's own transform, not a copy of its position.
    EXPECT_EQ(customer.Find<AIStateManager>()->TargetDestination.Raw(), area.cleanSlots[0]);
    EXPECT_FALSE(carrying.GetBool("isCarrying"));
  }
  EXPECT_TRUE(world.RunUntil([&] { return glm::distance(customer.GetTransform().Position(), slot) < 0.3f; }, 10.0));
}

TEST_P(DirtyDesk, OnlyThePersonDeskLightsUpForThePlayer) {
  // The player starts far from the desk, so the first colour read is the untouched one. Each later
  // move is followed by a frame, because the desk reacts to the change only when the world is
  // stepped.
  PlayerStackController& player = salon_test::CreatePlayer(world.World(), Vector3(20.f, 0.f, 20.f));
  world.RunFrames(1);
  const engine::Color before = area.deskHighlight->color;
  player.GetTransform().SetPosition(Vector3(0.f));
  world.RunFrames(1);
  const engine::Color inside = area.deskHighlight->color;
  player.GetTransform().SetPosition(Vector3(20.f, 0.f, 20.f));
  world.RunFrames(1);
  const engine::Color outside = area.deskHighlight->color;
  if (GetParam().car) {
    EXPECT_EQ(inside, before);
    EXPECT_EQ(outside, before);
  } else {
    EXPECT_EQ(inside, UIManager::instance->redFull);
    // After a visit the person desk settles on the half colour, which is why the colour from
    // before isn't used for it.
    EXPECT_EQ(outside, UIManager::instance->redHalf);
  }
  // The player is no customer.
  EXPECT_TRUE(DroppedPets().empty());
}

TEST_P(DirtyDesk, ACustomerLeavingWhileThePlayerStaysLeavesTheHighlightAlone) {
  PlayerStackController& player = salon_test::CreatePlayer(world.World(), Vector3(20.f, 0.f, 20.f));
  SceneObject& passerby = salon_test::CreatePasserby(world.World(), Vector3(22.f, 0.f, 20.f),
                                                     "CustomerClean");
  world.RunFrames(1);
  const engine::Color before = area.deskHighlight->color;
  player.GetTransform().SetPosition(Vector3(0.f));
  // Both stand inside the volume at the same time, a little apart. When the passer-by then leaves,
  // the person desk must look at who left: treating it as the player's exit would switch the
  // colour to the half one.
  passerby.GetTransform().SetPosition(Vector3(0.4f, 0.f, 0.4f));
  world.RunFrames(2);
  passerby.GetTransform().SetPosition(Vector3(22.f, 0.f, 20.f));
  world.RunFrames(2);
  EXPECT_EQ(area.deskHighlight->color, GetParam().car ? before : UIManager::instance->redFull);
  // The passer-by carries the CustomerClean tag, so its visit must not bring an animal to the pile
  // either.
  EXPECT_TRUE(DroppedPets().empty());
}

// Each test above runs once per desk, and the name given here tells in the output which desk
// failed.
INSTANTIATE_TEST_SUITE_P(Customers, DirtyDesk,
                         ::testing::Values(Twin{"PersonDesk", false, Vector3(0.f, -90.f, 0.f)},
                                           Twin{"CarDesk", true, Vector3(0.f, 180.f, 0.f)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
