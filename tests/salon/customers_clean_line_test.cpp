/*
 * Plays through the clean desk, where the player hands over carried animals, and the line of
 * customers waiting at it. For the desk, a test sets the window of accepted progressions, loads
 * the player's stack and moves the player into the zone. The desk then walks the stack from the
 * top and moves fitting animals to its pile at a fixed pace, while the test records the times and
 * counts the events raised. For the line, customers are put on the slots by hand, one is removed
 * as a sale would do, and the advance is called. The line's customer count is kept apart from its
 * customer list, so tests have to set both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/ui/image.h"
#include "game_assets/void_event.h"
#include "salon/animal_controller.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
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
// In seconds, and far below the 20 ms frame, so a hand-over that comes one frame early or late
// fails the comparison.
constexpr double kTolerance = 1e-4;
// The player starts here, clear of the desk's zone, so that an entry happens only when a test
// moves the player.
const Vector3 kOutside{20.f, 0.f, 20.f};
const Vector3 kAtCleanDesk{8.f, 0.f, 0.f};

// A person area's clean desk and the player outside it, carrying animals of the given progressions
// (bottom of the stack first).
class CleanDesk : public ::testing::Test {
 protected:
  CleanDesk() {
    salon_test::CreateUIManager(world.World());
    area = salon_test::CreateCustomerArea(world.World());
    line = area.cleanLine;
    player = &salon_test::CreatePlayer(world.World(), kOutside);
    line->bringAnimalEvent = &world->GetAssets().Create<VoidEvent>("BringAnimal");
    line->bringAnimalEvent->AddListener(engine::Callback<>::Of(this, "brought", [this] { ++brought; }));
    // This event is static and outlives the fixture, unlike the one above, which belongs to the
    // world's assets. That is why the destructor has to take this listener off again.
    Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, "stacked", [this] { ++stacked; }));
    // Lets the world run once with the player outside, so that the later move counts as an entry.
    world.RunFrames(1);
  }
  // The listener is found by its owner and name, so an empty body will do here. Left in place, it
  // would point at a destroyed fixture when a later test raises the event.
  ~CleanDesk() override { Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, "stacked", [] {})); }

  // Puts one animal per progression on the player's back. The returned pointers keep the original
  // order, so tests can still name an animal by its index after the stack has shrunk.
  std::vector<SceneObject*> Carry(const std::vector<int>& progressions) {
    std::vector<SceneObject*> animals;
    auto& carried = player->StackedMaterialList();
    for (int p : progressions) {
      // The size before the push is the index of the next free slot, so the first animal goes on
      // slot 0. A stack larger than stackTransform would index past its end.
      SceneObject& animal = world->CreateCopy(salon_test::AnimalTemplate(p), &player->stackTransform[carried.size()]->Object());
      carried.push_back(animal.GetHandle());
      animals.push_back(&animal);
    }
    return animals;
  }

  // Puts the player in the desk's zone and records, for `seconds`, when each animal was handed over,
  // counted from the frame of the entry.
  std::vector<double> EnterAndRecord(double seconds, const std::function<void(double)>& during = {}) {
    player->GetTransform().SetPosition(kAtCleanDesk);
    std::vector<double> times;
    // Starts from the number already on the pile, so animals handed over earlier are not recorded
    // again.
    size_t handed = line->cleanAnimals.size();
    std::optional<double> entry;
    while (!entry || world.Time() - *entry < seconds) {
      world.RunFrames(1);
      // Time zero is the end of the first frame after the move. An animal handed over in that very
      // frame is recorded at 0.0, and the loop always runs at least this one frame.
      if (!entry) entry = world.Time();
      const double since = world.Time() - *entry;
      // Several animals handed over in one frame would each get an entry with the same time, which
      // makes a missing pause visible.
      for (; handed < line->cleanAnimals.size(); ++handed) times.push_back(since);
      // Runs after the frame, so a move made here is noticed by the zone in the next one: moved at
      // 40 ms, heard at 60 ms.
      if (during) during(since);
    }
    return times;
  }

  std::vector<SceneObject*> Handed() const {
    std::vector<SceneObject*> out;
    for (const auto& a : line->cleanAnimals) out.push_back(a.Raw());
    return out;
  }

  salon_test::TestWorld world;
  salon_test::CustomerArea area;
  CleanLineController* line = nullptr;
  PlayerStackController* player = nullptr;
  int brought = 0;
  int stacked = 0;
};

TEST_F(CleanDesk, AnEmptyStackHandsOverNothing) {
  // The window is set wide so that the empty stack is the only reason for nothing being handed
  // over.
  line->animalProgressionTreshold = 0;
  line->max_animalProgressionTreshold = 10;
  EnterAndRecord(0.5);
  EXPECT_TRUE(line->cleanAnimals.empty());
  EXPECT_EQ(brought, 0);
  EXPECT_EQ(stacked, 0);
  EXPECT_EQ(world.Errors().Count(), 0);
}

// One window and stack with the expected outcome. An animal is accepted when lowest <= progression
// < firstRefused, so equal bounds accept nothing.
struct WindowCase {
  const char* name;
  int lowest;
  int firstRefused;
  std::vector<int> carried;
  // Indices into `carried` in the order they are handed over, and when.
  std::vector<size_t> handed;
  std::vector<double> times;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// Joins the desk fixture with a parameter, so the plain CleanDesk tests run once and these run
// once per case.
class CleanDeskWindow : public CleanDesk, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CleanDeskWindow, HandsOverTheAnimalsInTheWindowTopFirstEvery120Milliseconds) {
  const WindowCase& c = GetParam();
  line->animalProgressionTreshold = c.lowest;
  line->max_animalProgressionTreshold = c.firstRefused;
  // Has to come before the entry, since the first hand-over already happens in the entry frame.
  const std::vector<SceneObject*> animals = Carry(c.carried);
  const std::vector<double> times = EnterAndRecord(1.0);
  std::vector<SceneObject*> expected;
  for (size_t i : c.handed) expected.push_back(animals[i]);
  EXPECT_EQ(Handed(), expected);
  ASSERT_EQ(times.size(), c.times.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], kTolerance) << "hand-over " << i;
  // One hand-over raises both events once, so the two counters must match the number of animals
  // moved.
  EXPECT_EQ(brought, static_cast<int>(c.handed.size()));
  EXPECT_EQ(stacked, static_cast<int>(c.handed.size()));
  EXPECT_EQ(player->StackedMaterialList().size(), c.carried.size() - c.handed.size());
}

// In the first case the stack is 3, 1, 3, 2 from the bottom and only 3 is accepted. Index 3 is
// passed over, index 2 goes at 0.0, index 1 is passed over without costing time, and index 0
// follows at 0.12. The third case takes everything, so its times simply run 0.0, 0.12, 0.24.
INSTANTIATE_TEST_SUITE_P(Customers, CleanDeskWindow,
                         ::testing::Values(WindowCase{"SkipsWhatIsOutsideTheWindowWithoutWaiting", 3, 4, {3, 1, 3, 2}, {2, 0}, {0.0, 0.12}},
                                           WindowCase{"DefaultBoundsAcceptNothing", 1, 1, {0, 1, 2}, {}, {}},
                                           WindowCase{"AWideWindowTakesAll", 0, 10, {1, 2, 3}, {2, 1, 0}, {0.0, 0.12, 0.24}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CleanDesk, HandedAnimalsLandOnThePileAndTheRestCloseUpOnTheBack) {
  line->animalProgressionTreshold = 3;
  line->max_animalProgressionTreshold = 4;
  const std::vector<SceneObject*> animals = Carry({3, 1, 3, 2});
  EnterAndRecord(1.0);
  // Where the first two animals belong in order of hand-over: the second cell lies 0.5 further
  // along z.
  const Vector3 cells[] = {Vector3(8.f, 0.f, 2.f), Vector3(8.f, 0.f, 2.5f)};
  for (size_t i = 0; i < 2; ++i) {
    SceneObject& animal = *line->cleanAnimals[i];
    EXPECT_EQ(animal.Parent(), &area.cleanPile->Object());
    EXPECT_TRUE(engine::ApproximatelyEqual(animal.GetTransform().Position(), cells[i], 1e-4f)) << "animal " << i;
    EXPECT_TRUE(engine::RotationsMatch(animal.GetTransform().LocalRotation(),
                                       engine::RotationFromEuler(Vector3(0.f, -90.f, 0.f))));
  }
  // Left on the back, bottom first: progressions 1 then 2, on slots 0 and 1.
  const auto& carried = player->StackedMaterialList();
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried[0].Raw(), animals[1]);
  EXPECT_EQ(carried[1].Raw(), animals[3]);
  // The animals that stay move down to close the gaps: the one from slot 1 goes to slot 0 and the
  // one from slot 3 to slot 1.
  EXPECT_EQ(animals[1]->Parent(), &player->stackTransform[0]->Object());
  EXPECT_EQ(animals[3]->Parent(), &player->stackTransform[1]->Object());
}

TEST_F(CleanDesk, LeavingDuringAWaitEndsTheHandOverAtTheNextAnimal) {
  line->animalProgressionTreshold = 0;
  line->max_animalProgressionTreshold = 10;
  Carry({1, 1, 1});
  // The player is moved after the frame at 40 ms, in the middle of the first wait. The second
  // animal would be due at 120 ms, so by then the hand-over must have noticed the exit, leaving
  // one recorded time and two animals on the back.
  const auto times = EnterAndRecord(1.0, [&](double since) {
    if (std::abs(since - 0.04) < kTolerance) player->GetTransform().SetPosition(kOutside);
  });
  EXPECT_EQ(times.size(), 1u);
  EXPECT_EQ(player->StackedMaterialList().size(), 2u);
  // The animal handed over before the player left still lands.
  EXPECT_TRUE(engine::ApproximatelyEqual(line->cleanAnimals[0]->GetTransform().Position(), Vector3(8.f, 0.f, 2.f), 1e-4f));
}

TEST_F(CleanDesk, StepsOutAndBackInHandOverEveryAnimalOnce) {
  line->animalProgressionTreshold = 0;
  line->max_animalProgressionTreshold = 10;
  const std::vector<SceneObject*> animals = Carry({1, 1, 1, 1});
  // Moved out after the frame at 40 ms and back after the frame at 60 ms: the zone hears the exit at
  // 60 ms and the new entry at 80 ms, inside the first 120 ms wait.
  const auto times = EnterAndRecord(1.0, [&](double since) {
    if (std::abs(since - 0.04) < kTolerance) player->GetTransform().SetPosition(kOutside);
    if (std::abs(since - 0.06) < kTolerance) player->GetTransform().SetPosition(kAtCleanDesk);
  });
  EXPECT_EQ(Handed(), (std::vector<SceneObject*>{animals[3], animals[2], animals[1], animals[0]}));
  // The new entry hands over from what is carried now, one hand-over at a time and never two
  // walking the stack side by side; it keeps the pace of one animal per 120 ms across the re-entry.
  const std::vector<double> expected{0.0, 0.12, 0.24, 0.36};
  // A new entry that handed over at once would add a time of 0.08, and two runs side by side would
  // bunch animals together. Comparing the whole list of times rules out both.
  ASSERT_EQ(times.size(), expected.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], kTolerance) << "hand-over " << i;
  EXPECT_EQ(brought, 4);
  EXPECT_EQ(stacked, 4);
  // Four events for four animals and an empty stack together show that the interrupted first run
  // neither repeated nor lost an animal.
  EXPECT_TRUE(player->StackedMaterialList().empty());
  // Four animals, four cells: the drop cell stands on the fifth.
  EXPECT_TRUE(engine::ApproximatelyEqual(area.cleanPile->materialDropPos->Position(), Vector3(8.f, 0.3f, 2.f), 1e-4f));
}

TEST_F(CleanDesk, TheZoneLightsUpWhileThePlayerStandsInIt) {
  EnterAndRecord(0.1);
  EXPECT_EQ(area.cleanHighlight->color, UIManager::instance->blueFull);
  player->GetTransform().SetPosition(kOutside);
  // One frame is enough for the zone to hear the exit and set the half colour again.
  world.RunFrames(1);
  EXPECT_EQ(area.cleanHighlight->color, UIManager::instance->blueHalf);
}

TEST_F(CleanDesk, SomeoneElseWalkingThroughLeavesTheHandOverAndTheHighlightAlone) {
  line->animalProgressionTreshold = 0;
  line->max_animalProgressionTreshold = 10;
  Carry({1, 1, 1});
  // Starts two units away from where the player was set down, outside the zone, so that the
  // passerby's entry and exit both fall within the recorded time.
  SceneObject& passerby = salon_test::CreatePasserby(world.World(), kOutside + Vector3(2.f, 0.f, 0.f),
                                                     "CustomerClean");
  std::vector<engine::Color> highlight;
  // In after the frame at 40 ms and out after the frame at 100 ms, inside the first two waits.
  const auto times = EnterAndRecord(0.6, [&](double since) {
    if (std::abs(since - 0.04) < kTolerance) passerby.GetTransform().SetPosition(kAtCleanDesk + Vector3(0.5f, 0.f, -0.5f));
    if (std::abs(since - 0.10) < kTolerance) passerby.GetTransform().SetPosition(kOutside);
    // Sampled after each frame, so even a flicker of one frame on the passerby's entry or exit
    // would fail the colour check below.
    highlight.push_back(area.cleanHighlight->color);
  });
  const std::vector<double> expected{0.0, 0.12, 0.24};
  ASSERT_EQ(times.size(), expected.size());
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], kTolerance) << "hand-over " << i;
  for (const engine::Color& c : highlight) EXPECT_EQ(c, UIManager::instance->blueFull);
  // The passerby has left by now, but the player has not, so the flag must still be set.
  EXPECT_TRUE(line->_isInTrigger);
  EXPECT_EQ(world.Errors().Count(), 0);
}

TEST_F(CleanDesk, APlayerWithoutAStackIsReportedAndNothingElseHappens) {
  SceneObject& stranger = world->CreateObject("Stranger");
  // The tag makes the zone take this object for the player, and the collider and body below let
  // the zone notice it. What it lacks is a stack controller.
  stranger.SetTag("Player");
  stranger.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f, Vector3(0.f, 0.9f, 0.f));
  stranger.AddComponent<engine::KinematicBody>();
  world.RunFrames(1);
  stranger.GetTransform().SetPosition(kAtCleanDesk);
  world.RunFrames(2);
  // Two frames have passed and there is still just one error, so the report comes with the entry
  // and not with every frame inside. The flag is set all the same.
  EXPECT_EQ(world.Errors().Count(), 1);
  EXPECT_TRUE(line->_isInTrigger);
  EXPECT_TRUE(line->cleanAnimals.empty());
}

TEST_F(CleanDesk, TheLineIsFullWhenEverySlotHasACustomer) {
  // The line has four slots, so 3 customers leave room and 4 fill it.
  line->cleanListCount = 3;
  EXPECT_FALSE(line->CleanListCountUpdate());
  line->cleanListCount = 4;
  EXPECT_TRUE(line->CleanListCountUpdate());
  line->cleanLinePositions.clear();
  // With no slots at all, even a count of 0 is full, as 0 customers already occupy all 0 slots.
  line->cleanListCount = 0;
  EXPECT_TRUE(line->CleanListCountUpdate());
}

TEST_F(CleanDesk, EachProgressiveIncreaseAppendsTheExtraSlotsAgain) {
  SceneObject& extraA = world->CreateObject("ExtraA");
  SceneObject& extraB = world->CreateObject("ExtraB");
  line->addedTransform = {engine::HandleTo(&extraA.GetTransform()), engine::HandleTo(&extraB.GetTransform())};
  line->cleanListCount = 4;
  ASSERT_TRUE(line->CleanListCountUpdate());
  // Extra slots go behind the existing ones, so customers already in line keep their index. With 4
  // + 2 = 6 slots the count of 4 is no longer full.
  line->ProgressiveIncreease();
  EXPECT_EQ(line->cleanLinePositions.size(), 6u);
  EXPECT_EQ(line->cleanLinePositions[4].Raw(), &extraA.GetTransform());
  EXPECT_EQ(line->cleanLinePositions[5].Raw(), &extraB.GetTransform());
  EXPECT_FALSE(line->CleanListCountUpdate());
  // addedTransform is not emptied by the first call, so the same two slots are appended once more:
  // 6 + 2 = 8.
  line->ProgressiveIncreease();
  EXPECT_EQ(line->cleanLinePositions.size(), 8u);
}

// Customers already standing on the clean line's slots, as the dirty desk sends them.
class CleanLineAdvance : public ::testing::TestWithParam<bool> {
 protected:
  CleanLineAdvance() {
    // The parameter chooses the kind of line: true builds a car line, false a person line.
    area = salon_test::CreateCustomerArea(world.World(), {.car = GetParam()});
    line = area.cleanLine;
    for (int i = 0; i < 3; ++i) {
      // Person customers in both lines: the car line must leave their walk states alone.
      SceneObject& c = world->CreateCopy(salon_test::PersonCustomerTemplate(), area.cleanSlots[i]->Position(),
                                         engine::IdentityRotation(), &area.spawner->Object());
      // Gives the walk state the customer's current slot as its target, so a test can tell whether
      // the advance changed it.
      c.Find<AIStateManager>()->TargetDestination = engine::HandleTo(area.cleanSlots[i]);
      line->cleanCustomerList.push_back(c.GetHandle());
      customers.push_back(&c);
    }
    // Has to match the three customers pushed above, because filling the list does not touch the
    // count.
    line->cleanListCount = 3;
    world.RunFrames(1);
  }

  salon_test::TestWorld world;
  salon_test::CustomerArea area;
  CleanLineController* line = nullptr;
  std::vector<SceneObject*> customers;
};

TEST_P(CleanLineAdvance, AfterASaleTheRemainingCustomersMoveUpOneSlot) {
  // A customer's slot is found through their place in the list: third in the list, so the slot
  // with index 2.
  EXPECT_EQ(&line->CustomerLinePosition(*customers[2]), area.cleanSlots[2]);
  // The cashier takes the front customer out, then calls the advance.
  line->cleanCustomerList.erase(line->cleanCustomerList.begin());
  // Must follow the erase, because the new slots come from the positions in the shortened list.
  // The call lowers the count from 3 to 2 and sends customers[1] to slot 0 and customers[2] to
  // slot 1.
  line->UpdatedTheCustomerLine();
  EXPECT_EQ(line->cleanListCount, 2);
  for (size_t i = 0; i < 2; ++i) {
    SceneObject& c = *customers[i + 1];
    EXPECT_TRUE(engine::ApproximatelyEqual(c.Find<CustomerController>()->agent->Destination(),
                                           area.cleanSlots[i]->Position()));
    // Only person lines move the walk states' targets.
    EXPECT_EQ(c.Find<AIStateManager>()->TargetDestination.Raw(), GetParam() ? area.cleanSlots[i + 1] : area.cleanSlots[i]);
  }
  // Checks that the customer really walks there: a destination that was set but never followed
  // would pass the loop above.
  EXPECT_TRUE(world.RunUntil([&] {
    return glm::distance(customers[2]->GetTransform().Position(), area.cleanSlots[1]->Position()) < 0.1f;
  }));
}

TEST_P(CleanLineAdvance, TheCountNeverDropsBelowNone) {
  line->cleanCustomerList.clear();
  line->cleanListCount = 0;
  // Called on an empty line, where a plain decrement would give -1. The count stays 0, and with
  // four slots the line is not full.
  line->UpdatedTheCustomerLine();
  EXPECT_EQ(line->cleanListCount, 0);
  EXPECT_FALSE(line->CleanListCountUpdate());
}

TEST_P(CleanLineAdvance, ACustomerWithoutASlotIsAnError) {
  SceneObject& stranger = world->CreateCopy(salon_test::PersonCustomerTemplate());
  EXPECT_THROW((void)line->CustomerLinePosition(stranger), std::out_of_range);
  // The customer is still third in the list, but now only slots 0 and 1 exist. This is the second
  // way to have no slot, and it must throw just like not being in the list.
  line->cleanLinePositions.resize(2);
  EXPECT_THROW((void)line->CustomerLinePosition(*customers[2]), std::out_of_range);
}

// Runs each test of the fixture twice, once for a person line and once for a car line.
INSTANTIATE_TEST_SUITE_P(Customers, CleanLineAdvance, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CarLine" : "PersonLine"); });

}  // namespace
