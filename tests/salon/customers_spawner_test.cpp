/*
 * Runs a customer spawner in a simulated world, frame by frame, and checks when customers appear,
 * where they head and what holds them back. The same tests run for a person area and a car area,
 * chosen by a bool parameter. The base fixture builds the area, switches its desk off and notes
 * the time of the first frame; a test then opens the salon through a stored preference and
 * advances the world. A derived fixture starts from a line of four whose front customer has just
 * gone, to check how the rest close up when the area's event is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/events.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr double kFrame = salon_test::TestWorld::kFrameTime;
// Absorbs the rounding that builds up when many frame times are summed.
constexpr double kTolerance = 1e-4;

// An area of either kind whose spawner is watched frame by frame. The dirty desk is switched off
// unless a test wants the road to run, so customers stay in the dirty line.
class Spawner : public ::testing::TestWithParam<bool> {
 protected:
  // The desk has to be off before the first frame runs, or it could already act on the line. A
  // derived fixture passes another slot count.
  explicit Spawner(int dirtySlots = 3) {
    salon_test::CreateUIManager(world.World());
    area = salon_test::CreateCustomerArea(world.World(), {.car = GetParam(), .dirtySlots = dirtySlots});
    spawner = area.spawner;
    DeskEnabled(false);
    // The spawner's timer runs from its start, in the first frame.
    world.RunFrames(1);
    started = world.Time();
  }

  // The two kinds of area carry different controller types on the desk, so the lookup has to
  // follow the parameter.
  void DeskEnabled(bool enabled) {
    if (GetParam()) {
      area.desk->Find<CarDirtyLineController>()->SetEnabled(enabled);
    } else {
      area.desk->Find<DirtyLineController>()->SetEnabled(enabled);
    }
  }
  void Open() { world.Prefs().WriteInt(CustomerSpawnerController::kOpenKey, 1); }

  // Counts customers created, not customers waiting: one that has left the dirty line still counts
  // while it is a child of the spawner. Children without a CustomerController are skipped.
  std::vector<SceneObject*> Customers() const {
    std::vector<SceneObject*> out;
    for (SceneObject* child : spawner->Object().Children()) {
      if (child->Find<CustomerController>()) out.push_back(child);
    }
    return out;
  }

  // Runs `seconds` and returns the times at which customers were created.
  std::vector<double> Record(double seconds) {
    std::vector<double> times;
    size_t seen = Customers().size();
    // Stopping a tolerance early keeps a rounded sum just short of the end from costing an extra
    // frame, while the frame that lands on the end still runs.
    const double end = world.Time() + seconds - kTolerance;
    while (world.Time() < end) {
      world.RunFrames(1);
      // Customers present before the call are not reported; two created in one frame would give
      // two equal times.
      for (size_t n = Customers().size(); seen < n; ++seen) times.push_back(world.Time());
    }
    return times;
  }

  salon_test::TestWorld world;
  salon_test::CustomerArea area;
  CustomerSpawnerController* spawner = nullptr;
  double started = 0.0;
};

// The size check returns from this helper only, which protects the indexing below; the calling
// test carries on.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << "customer " << i;
}

TEST_P(Spawner, NobodyComesBeforeTheSalonOpens) {
  EXPECT_TRUE(Record(6.0).empty());
  EXPECT_EQ(area.cleanLine->cleanListCount, 0);
  // Opened between two ticks: the next tick brings the first customer.
  world.RunSeconds(0.5);
  Open();
  // Ticks fall on whole seconds after the start. Six seconds closed plus half a second puts the
  // opening at 6.5, so the customer is due at 7.0.
  ExpectTimes(Record(1.0), {started + 7.0});
}

TEST_P(Spawner, TheFirstComesAfterTwoSecondsThenOneASecondUntilTheDirtyLineIsFull) {
  Open();
  ExpectTimes(Record(8.0), {started + 2.0, started + 3.0, started + 4.0});
  ASSERT_EQ(spawner->dirtyCustomers.size(), 3u);
  // The count rises when a customer is created, long before it reaches the clean line, so it works
  // as a reservation.
  EXPECT_EQ(area.cleanLine->cleanListCount, 3);
  // Each heads for the slot numbered by the customers already in the line.
  for (size_t i = 0; i < 3; ++i) {
    CustomerController& c = *spawner->dirtyCustomers[i]->Find<CustomerController>();
    EXPECT_TRUE(engine::ApproximatelyEqual(c.agent->Destination(), area.dirtySlots[i]->Position()));
    EXPECT_EQ(c.Object().Parent(), &spawner->Object());
  }
  // The dirty desk lets the front one go: the next tick fills the back slot again.
  spawner->dirtyCustomers.erase(spawner->dirtyCustomers.begin());
  // Two ticks fall in this window but only one customer comes: it brings the dirty line back to
  // three and the clean count to four.
  const std::vector<double> next = Record(2.0);
  ASSERT_EQ(next.size(), 1u);
  SceneObject& newest = *spawner->dirtyCustomers.back();
  EXPECT_TRUE(engine::ApproximatelyEqual(newest.Find<CustomerController>()->agent->Destination(),
                                         area.dirtySlots[2]->Position()));
}

TEST_P(Spawner, AFullCleanLineStopsTheAreaEvenWithAnEmptyDirtyLine) {
  Open();
  area.cleanLine->cleanListCount = 4;
  EXPECT_TRUE(Record(5.0).empty());
  area.cleanLine->cleanListCount = 3;
  // The window runs from 5.0 to 6.0 seconds after the start and includes the tick at its very end.
  EXPECT_EQ(Record(1.0).size(), 1u);
  EXPECT_EQ(area.cleanLine->cleanListCount, 4);
}

TEST_P(Spawner, ANewCustomerIsSetUpBeforeItsAnimalExists) {
  Open();
  world.RunUntil([&] { return !Customers().empty(); });
  SceneObject& customer = *Customers()[0];
  CustomerController& controller = *customer.Find<CustomerController>();
  // Created at the spawn point, and already one frame's walk on its way.
  EXPECT_LT(glm::distance(customer.GetTransform().Position(), spawner->customerCreatePosition->Position()), 0.1f);
  // The handle is still empty in the frame of creation and is filled by the next one.
  EXPECT_FALSE(controller._customerAnimal);
  EXPECT_TRUE(engine::ApproximatelyEqual(controller.agent->Destination(), area.dirtySlots[0]->Position()));
  const auto& animator = *customer.FindInDescendants<engine::Animator>();
  if (GetParam()) {
    EXPECT_FALSE(animator.GetBool("isCarrying"));
  } else {
    // A person is flagged as carrying before the animal exists; a car customer is not.
    EXPECT_TRUE(animator.GetBool("isCarrying"));
    EXPECT_EQ(customer.Find<AIStateManager>()->TargetDestination.Raw(), area.dirtySlots[0]);
  }
  world.RunFrames(1);
  EXPECT_TRUE(controller._customerAnimal);
}

TEST_P(Spawner, NeverMoreThanOneASecondAndNeverBeyondEitherLine) {
  // The whole road runs (without a cashier): the clean line's four slots end up holding everyone.
  DeskEnabled(true);
  Open();
  std::vector<double> times;
  size_t seen = 0;
  while (world.Time() < 40.0) {
    world.RunFrames(1);
    for (size_t n = Customers().size(); seen < n; ++seen) times.push_back(world.Time());
    ASSERT_LE(spawner->dirtyCustomers.size(), area.dirtySlots.size());
    ASSERT_LE(area.cleanLine->cleanListCount, 4);
    ASSERT_LE(area.cleanLine->cleanCustomerList.size(), 4u);
  }
  // Each creation reserves one of four clean places and nobody is served, so no fifth customer
  // comes, even once the dirty line is empty.
  ASSERT_EQ(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 1.0 - kTolerance);
  EXPECT_EQ(area.cleanLine->cleanCustomerList.size(), 4u);
  EXPECT_TRUE(spawner->dirtyCustomers.empty());
  EXPECT_EQ(world.Errors().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Customers, Spawner, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CarArea" : "PersonArea"); });

// Four customers on four dirty slots, the desk switched off; the front one leaves as the desk lets it.
class DirtyLineCloseUp : public Spawner {
 protected:
  // Four creations bring the clean count to four, and erasing the front customer does not lower
  // it. No newcomer therefore refills the line, and the three left still head for slots 1 to 3.
  DirtyLineCloseUp() : Spawner(4) {
    Open();
    world.RunUntil([&] { return spawner->dirtyCustomers.size() == 4; });
    spawner->dirtyCustomers.erase(spawner->dirtyCustomers.begin());
  }

  engine::Delegate<>& OwnEvent() { return GetParam() ? Events::CarAnimalDropped : Events::AnimalDropped; }
  engine::Delegate<>& OtherEvent() { return GetParam() ? Events::AnimalDropped : Events::CarAnimalDropped; }

  Vector3 DestinationOf(size_t i) {
    return spawner->dirtyCustomers[i]->Find<CustomerController>()->agent->Destination();
  }
};

TEST_P(DirtyLineCloseUp, TheCustomersBehindMoveUpOneSlotOnTheirAreasEvent) {
  // The other area's event comes first and must change nothing: customer 0 still heads for slot 1.
  // After the area's own event it heads for slot 0.
  OtherEvent().Raise();
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(engine::ApproximatelyEqual(DestinationOf(i), area.dirtySlots[i + 1]->Position()));
  OwnEvent().Raise();
  for (size_t i = 0; i < 3; ++i) {
    SceneObject& c = *spawner->dirtyCustomers[i];
    EXPECT_TRUE(engine::ApproximatelyEqual(DestinationOf(i), area.dirtySlots[i]->Position())) << "customer " << i;
    if (!GetParam()) {
      EXPECT_EQ(c.Find<AIStateManager>()->TargetDestination.Raw(), area.dirtySlots[i]);
    }
  }
  SceneObject& last = *spawner->dirtyCustomers[2];
  EXPECT_TRUE(world.RunUntil(
      [&] { return glm::distance(last.GetTransform().Position(), area.dirtySlots[2]->Position()) < 0.1f; }, 10.0));
}

// Disabled, the spawner ignores the event and customer 0 keeps slot 1; enabled again, a single
// raise sends it to slot 0.
TEST_P(DirtyLineCloseUp, ADisabledSpawnerNoLongerFollowsTheEvent) {
  spawner->SetEnabled(false);
  OwnEvent().Raise();
  EXPECT_TRUE(engine::ApproximatelyEqual(DestinationOf(0), area.dirtySlots[1]->Position()));
  spawner->SetEnabled(true);
  OwnEvent().Raise();
  EXPECT_TRUE(engine::ApproximatelyEqual(DestinationOf(0), area.dirtySlots[0]->Position()));
}

// The derived fixture is a suite of its own, so the instantiation of its base does not cover it.
INSTANTIATE_TEST_SUITE_P(Customers, DirtyLineCloseUp, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CarArea" : "PersonArea"); });

}  // namespace
