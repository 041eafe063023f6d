/*
 * Checks how a salon customer behaves from the moment its template is copied until it stands or
 * drives. Each test builds a small world, places a customer, steps the frames by hand and then
 * reads the customer's public state. Random choices are covered by building a fresh world per seed
 * and collecting what came up. The two looping draws and the hand-over tests rest on one order: a
 * look is settled once the copy exists, while the animal appears in the first frame after it. The
 * later tests drive the walk states through the distance to a slot, and the car's animation
 * through its agent's speed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/animator.h"
#include "salon/animal_controller.h"
#include "salon/customers/ai_state_manager.h"
#include "salon/customers/car_customer_animation.h"
#include "salon/customers/customer_controller.h"
#include "salon/level/ui_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Which looks of the appearance holder are active.
std::vector<size_t> ShownLooks(const SceneObject& customer) {
  // The holder has to be the first child of the customer. Indices are collected rather than
  // objects, so the result compares directly with the allowed set of a case.
  std::vector<size_t> shown;
  const SceneObject& holder = customer.Child(0);
  for (size_t i = 0; i < holder.ChildCount(); ++i) {
    if (holder.Child(i).ActiveSelf()) shown.push_back(i);
  }
  return shown;
}

// The allowed set is the exact result expected over all seeds, not merely an upper bound; looks is
// the number the template is built with.
struct LookCase {
  const char* name;
  bool car;
  int looks;
  std::set<size_t> allowed;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class CustomerLooks : public ::testing::TestWithParam<LookCase> {};

// Works in both directions: each seed may show only an allowed look, and the union over the seeds
// must equal the allowed set, so a look that stops coming up fails as well.
TEST_P(CustomerLooks, ExactlyOneAllowedLookShowsAndEveryAllowedOneComesUp) {
  const LookCase& c = GetParam();
  std::set<size_t> seen;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    salon_test::TestWorld world(salon_test::TestWorld::kFrameTime, seed);
    const engine::Template customer = c.car ? salon_test::CarCustomerTemplate(c.looks)
                                            : salon_test::PersonCustomerTemplate(c.looks);
    SceneObject& made = world->CreateCopy(customer);
    // No frame is run before this, so the look must already be chosen when the copy is returned.
    const std::vector<size_t> shown = ShownLooks(made);
    // An assertion that stops the test is needed here, because the next lines read the first
    // element, which an empty result does not have.
    ASSERT_EQ(shown.size(), 1u) << "seed " << seed;
    EXPECT_TRUE(c.allowed.count(shown[0])) << "look " << shown[0] << " with seed " << seed;
    seen.insert(shown[0]);
  }
  EXPECT_EQ(seen, c.allowed);
}

// Both cases build more looks than may show. Of nine person looks, indices 0, 7 and 8 must stay
// hidden; of six car looks, 4 and 5. The name function's results become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Customers, CustomerLooks,
                         ::testing::Values(LookCase{"PersonNeverShowsLookZero", false, 9, {1, 2, 3, 4, 5, 6}},
                                           LookCase{"CarShowsOneOfTheFirstFour", true, 6, {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With three looks the valid indices are 0 to 2, while a person draws from 1 to 6. A draw of 1 or
// 2 shows that look and a draw of 3 to 6 shows none, so an empty result has to turn up among the
// seeds.
TEST(CustomerLooksEdge, AHolderWithTooFewLooksShowsNoneInsteadOfFailing) {
  bool sawNone = false;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    salon_test::TestWorld world(salon_test::TestWorld::kFrameTime, seed);
    SceneObject& made = world->CreateCopy(salon_test::PersonCustomerTemplate(3));
    const std::vector<size_t> shown = ShownLooks(made);
    EXPECT_LE(shown.size(), 1u);
    sawNone = sawNone || shown.empty();
  }
  EXPECT_TRUE(sawNone);
}

class CustomerAnimal : public ::testing::Test {
 protected:
  // The progressions 0 and 4 differ on purpose: they let a test tell from an animal which of the
  // two lists it came from. The hub has to exist before a customer's first frame.
  CustomerAnimal() { salon_test::CreateUIManager(world.World(), /*dirty=*/0, /*clean=*/4); }

  // Returns a customer that has not lived through a frame yet, so a test can still look at it or
  // turn it before its animal is made. Each call adds a new parent object.
  CustomerController& Create(bool car, const Vector3& at) {
    SceneObject& parent = world->CreateObject("Spawner");
    const engine::Template customer = car ? salon_test::CarCustomerTemplate() : salon_test::PersonCustomerTemplate();
    return *world->CreateCopy(customer, at, engine::IdentityRotation(), &parent).Find<CustomerController>();
  }

  salon_test::TestWorld world;
};

TEST_F(CustomerAnimal, TheAnimalIsMadeAtStartAtTheAnimalPointAsAChildOfTheCustomer) {
  for (bool car : {false, true}) {
    CustomerController& customer = Create(car, Vector3(3.f, 0.f, -2.f));
    // A car keeps its heading while it stands (a person would turn to face forward at once), so
    // the animal's identity rotation shows against a turned car.
    if (car) customer.GetTransform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
    // Set-up between creation and start (the spawner's) still finds no animal.
    EXPECT_FALSE(customer._customerAnimal);
    // The first frame is what brings the animal; the check before it and the one after it enclose
    // that moment.
    world.RunFrames(1);
    ASSERT_TRUE(customer._customerAnimal);
    SceneObject& animal = *customer._customerAnimal;
    EXPECT_EQ(animal.Parent(), &customer.Object());
    // The animal is a child of the customer, yet position and rotation are compared in world
    // space. For the car turned by 90 degrees, an animal that took over its parent's heading would
    // fail the rotation check.
    EXPECT_TRUE(engine::ApproximatelyEqual(animal.GetTransform().Position(), customer.animalCreateTransform->Position()));
    EXPECT_TRUE(engine::RotationsMatch(animal.GetTransform().Rotation(), engine::IdentityRotation()));
    // Person customers bring animals of the dirty list, cars of the clean list.
    EXPECT_EQ(animal.Find<AnimalController>()->GetAnimalProgression(), car ? 4 : 0);
  }
}

TEST(CustomerAnimalDraw, EveryTemplateOfItsListCanCome) {
  // The six templates of each list are of the six kinds, so the kinds seen are the templates drawn.
  for (bool car : {false, true}) {
    std::set<AnimalType> seen;
    // If the six templates are equally likely, a given one is missed by all 80 seeds with a chance
    // of (5/6)^80, about one in two million, so a missing kind points to the draw and not to bad
    // luck.
    for (uint32_t seed = 1; seed <= 80; ++seed) {
      salon_test::TestWorld world(salon_test::TestWorld::kFrameTime, seed);
      salon_test::CreateUIManager(world.World(), /*dirty=*/0, /*clean=*/4);
      SceneObject& made = world->CreateCopy(car ? salon_test::CarCustomerTemplate() : salon_test::PersonCustomerTemplate());
      world.RunFrames(1);
      const CustomerController& customer = *made.Find<CustomerController>();
      ASSERT_TRUE(customer._customerAnimal) << "seed " << seed;
      const AnimalController& animal = *customer._customerAnimal->Find<AnimalController>();
      EXPECT_EQ(animal.GetAnimalProgression(), car ? 4 : 0);
      seen.insert(animal.AnimalType());
    }
    EXPECT_EQ(seen.size(), 6u) << (car ? "car" : "person");
  }
}

TEST_F(CustomerAnimal, TheAnimalIsHandedOverOnlyOnce) {
  CustomerController& customer = Create(false, Vector3(0.f));
  world.RunFrames(1);
  // The handle is copied before the first call because the customer gives up its own on handing
  // the animal over. The second call must then return an empty handle.
  const engine::Handle<SceneObject> animal = customer._customerAnimal;
  EXPECT_TRUE(customer.DropTheAnimal() == animal);
  EXPECT_FALSE(customer.DropTheAnimal());
}

TEST_F(CustomerAnimal, WithoutTheSalonHubThereIsNoAnimal) {
  world->Destroy(UIManager::instance->Object());
  // This frame separates removing the hub from creating the customer, so the customer starts in a
  // world where the hub is already gone.
  world.RunFrames(1);
  CustomerController& customer = Create(false, Vector3(0.f));
  world.RunFrames(1);
  EXPECT_FALSE(customer._customerAnimal);
  EXPECT_FALSE(customer.DropTheAnimal());
}

TEST_F(CustomerAnimal, CustomersGoWhereTheyAreSent) {
  CustomerController& customer = Create(true, Vector3(0.f));
  customer.SetAgentDestination(Vector3(4.f, 0.f, 0.f));
  EXPECT_TRUE(engine::ApproximatelyEqual(customer.agent->Destination(), Vector3(4.f, 0.f, 0.f)));
  // The limit of 3.8 leaves the car 0.2 short of its target at 4, so the test doesn't depend on
  // the exact stopping point. It fails if five seconds aren't enough.
  EXPECT_TRUE(world.RunUntil([&] { return customer.GetTransform().Position().x > 3.8f; }, 5.0));
}

// A person customer standing at the origin and its slot `distance` away along x. The agent has no
// destination, so it stays where the test puts it.
class WalkStates : public ::testing::Test {
 protected:
  // No frame runs here, so each test sets the slot's distance before the first state update. The
  // customer holds a handle to the slot's transform, which is why moving the slot later is enough
  // to change the distance.
  WalkStates() {
    customer = &world->CreateCopy(salon_test::PersonCustomerTemplate());
    walk = customer->Find<AIStateManager>();
    slot = &world->CreateObject("Slot");
    walk->TargetDestination = engine::HandleTo(&slot->GetTransform());
  }

  void SlotAt(float distance) { slot->GetTransform().SetPosition(Vector3(distance, 0.f, 0.f)); }
  // Compares addresses: the state objects are members of the manager, so the current state is idle
  // exactly when it points at that member. The tests check the animator flag separately, since the
  // two could drift apart.
  bool Idle() const { return walk->CurrentState() == &walk->IdleState; }
  bool Walking() const { return walk->_animator->GetBool("isWalking"); }

  salon_test::TestWorld world;
  SceneObject* customer = nullptr;
  AIStateManager* walk = nullptr;
  SceneObject* slot = nullptr;
};

// The comparison is strict: at 0.25, which a float holds exactly, the customer stays idle, and at
// 0.2501 it leaves within one frame.
TEST_F(WalkStates, StartsIdleAndLeavesIdleOnlyBeyondAQuarterMetre) {
  SlotAt(0.25f);
  world.RunFrames(1);
  EXPECT_TRUE(Idle());
  world.RunFrames(5);
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(Walking());
  SlotAt(0.2501f);
  world.RunFrames(1);
  EXPECT_FALSE(Idle());
  EXPECT_TRUE(Walking());
}

TEST_F(WalkStates, AMovingCustomerStandsAgainAtExactlyThirtyFiveCentimetres) {
  SlotAt(5.f);
  world.RunFrames(2);
  ASSERT_FALSE(Idle());
  // Just above the limit the customer must keep moving; the next step to 0.35 itself must stop it,
  // so the limit belongs to the standing side.
  SlotAt(0.3501f);
  world.RunFrames(1);
  EXPECT_FALSE(Idle());
  SlotAt(0.35f);
  world.RunFrames(1);
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(Walking());
}

TEST_F(WalkStates, BetweenTheTwoThresholdsTheStateFlipsEveryFrame) {
  SlotAt(0.3f);
  std::vector<bool> walking;
  for (int i = 0; i < 6; ++i) {
    world.RunFrames(1);
    walking.push_back(Walking());
  }
  // At 0.3 the customer is beyond 0.25, so idle hands over to moving; the next frame finds it
  // within 0.35 and hands back. One change per frame gives true, false, true and so on.
  EXPECT_EQ(walking, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(WalkStates, TheMovingStateFollowsANewSlot) {
  SlotAt(5.f);
  world.RunFrames(2);
  ASSERT_FALSE(Idle());
  SceneObject& nearSlot = world->CreateObject("NearSlot");
  nearSlot.GetTransform().SetPosition(Vector3(0.1f, 0.f, 0.f));
  // The target is replaced while the customer is already moving. Stopping in the next frame at
  // distance 0.1 shows that the moving state reads the current target and keeps no copy from when
  // it was entered.
  walk->TargetDestination = engine::HandleTo(&nearSlot.GetTransform());
  world.RunFrames(1);
  EXPECT_TRUE(Idle());
}

TEST_F(WalkStates, AStandingCustomerTurnsToFaceForward) {
  SlotAt(0.f);
  customer->GetTransform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
  world.RunFrames(1);
  const float afterOne = engine::AngleBetween(customer->GetTransform().Rotation(), engine::IdentityRotation());
  EXPECT_LT(afterOne, 90.f);
  // The lower bound rules out a snap to the front: more than half of the 90 degrees must be left
  // after one frame.
  EXPECT_GT(afterOne, 45.f);
  // One frame's turn is a tenth of a second's worth: the factor is frame time x 10.
  const float oneStep = engine::AngleBetween(
      engine::Interpolate(engine::RotationFromEuler(Vector3(0.f, 90.f, 0.f)), engine::IdentityRotation(),
                          salon_test::TestWorld::kFrameTime * 10.f),
      engine::IdentityRotation());
  EXPECT_NEAR(afterOne, oneStep, 0.2f);
  world.RunSeconds(1.0);
  EXPECT_LT(engine::AngleBetween(customer->GetTransform().Rotation(), engine::IdentityRotation()), 0.1f);
}

TEST_F(WalkStates, ASlotThatIsGoneLeavesTheCustomerStanding) {
  SlotAt(5.f);
  world.RunFrames(2);
  ASSERT_FALSE(Idle());
  // The customer still holds its handle to the destroyed slot, and the state update has to cope
  // with that by returning to idle.
  world->Destroy(*slot);
  world.RunFrames(2);
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(Walking());
}

// The car's agent drives straight toward (0, 0, 1) at its speed (the acceleration is high enough to
// reach it in one frame); the animation reads the velocity of the frame before.
struct DriveCase {
  const char* name;
  float speed;
  bool driving;
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class CarDriving : public ::testing::TestWithParam<DriveCase> {};

TEST_P(CarDriving, DrivesFromATenthOfAMetrePerSecond) {
  salon_test::TestWorld world;
  SceneObject& car = world->CreateCopy(salon_test::CarCustomerTemplate());
  auto& agent = *car.Find<engine::NavAgent>();
  agent.speed = GetParam().speed;
  agent.acceleration = 1000.f;
  agent.SetDestination(Vector3(0.f, 0.f, 1.f));
  // The first frame brings the agent up to speed and the second lets the animation read that
  // velocity; after one frame the flag would still reflect a standing car.
  world.RunFrames(2);
  // The boundary case must really sit on the boundary, not a rounding step beside it.
  const float speed = glm::length(agent.Velocity());
  if (GetParam().speed == CarCustomerAnimation::kDrivingSpeed) {
    ASSERT_EQ(speed, CarCustomerAnimation::kDrivingSpeed);
  } else {
    // The tolerance is a tenth of the gap between 0.0999 and the boundary at 0.1, so the case just
    // below can't slip across it.
    ASSERT_NEAR(speed, GetParam().speed, 1e-5f);
  }
  // Cars signal driving through the same flag name that persons use for walking.
  EXPECT_EQ(car.Find<CarCustomerAnimation>()->_animator->GetBool("isWalking"), GetParam().driving);
}

INSTANTIATE_TEST_SUITE_P(Customers, CarDriving,
                         ::testing::Values(DriveCase{"Standing", 0.f, false}, DriveCase{"JustBelow", 0.0999f, false},
                                           DriveCase{"Exactly", 0.1f, true}, DriveCase{"Fast", 3.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
