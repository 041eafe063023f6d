/*
 * Walks figures in and out of a worker's zone and checks when the upgrade button is shown.
 * WorkerButton builds the worker, the button and the zone that refers to both, then runs a frame
 * so the button is hidden before a test begins. Each test moves figures with Move and reads Shown.
 * The cases show that the worker's state matters when the player enters, while leaving hides the
 * button whatever the worker does.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/world.h"
#include "salon/economy/worker_upgrade_ui_opener.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

const Vector3 kZone{0.f, 0.f, 0.f};
const Vector3 kAway{0.f, 0.f, -6.f};

// A worker's zone with its figure and its hidden upgrade button.
class WorkerButton {
 public:
  // The worker's state is set before the zone exists, so the zone never sees it otherwise. The
  // worker and the button come first because the zone takes handles to them.
  explicit WorkerButton(bool workerAtWork) {
    worker = &world->CreateObject("Worker");
    worker->SetActiveSelf(workerAtWork);
    button = &world->CreateObject("WorkerUpgradeButton");
    // Building the zone inside CreateCopy sets both handles before its component comes to life.
    world->CreateCopy([this](engine::World& w) -> SceneObject& {
      SceneObject& zone = w.CreateObject("WorkerZone");
      salon_test::AddTriggerVolume(zone, Vector3(2.f));
      auto& opener = zone.AddComponent<WorkerUpgradeUIopener>();
      opener.upgradeBtn = button->GetHandle();
      opener.worker = worker->GetHandle();
      return zone;
    });
    world.RunFrames(1);
  }

  bool Shown() const { return button->ActiveSelf(); }
  // The position is set at once, and two frames let the zone report the entry or exit.
  void Move(SceneObject& who, const Vector3& to) {
    who.GetTransform().SetPosition(to);
    world.RunFrames(2);
  }

  // Declared first because the constructor creates the objects through it and the pointers below
  // refer into it.
  salon_test::TestWorld world;
  SceneObject* worker = nullptr;
  SceneObject* button = nullptr;
};

TEST(WorkerUpgradeButton, IsHiddenFromTheStartAndShownOnlyWhileThePlayerStaysByAWorkerAtWork) {
  WorkerButton zone(true);
  EXPECT_FALSE(zone.Shown());
  SceneObject& player = salon_test::CreatePlayer(zone.world.World(), kAway).Object();
  zone.world.RunFrames(2);
  zone.Move(player, kZone);
  EXPECT_TRUE(zone.Shown());
  zone.Move(player, kAway);
  EXPECT_FALSE(zone.Shown());
}

TEST(WorkerUpgradeButton, AWorkerWhoStartsWhileThePlayerStaysBringsNoButton) {
  WorkerButton zone(false);
  SceneObject& player = salon_test::CreatePlayer(zone.world.World(), kAway).Object();
  zone.world.RunFrames(2);
  zone.Move(player, kZone);
  zone.worker->SetActiveSelf(true);
  // A full second gives a late button time to appear, so its absence is not a matter of timing.
  zone.world.RunSeconds(1.0);
  EXPECT_FALSE(zone.Shown());
  // The next visit finds the worker at work.
  zone.Move(player, kAway);
  zone.Move(player, kZone);
  EXPECT_TRUE(zone.Shown());
}

TEST(WorkerUpgradeButton, LeavingHidesTheButtonEvenAfterTheWorkerWentAway) {
  WorkerButton zone(true);
  SceneObject& player = salon_test::CreatePlayer(zone.world.World(), kAway).Object();
  zone.world.RunFrames(2);
  zone.Move(player, kZone);
  zone.worker->SetActiveSelf(false);
  // The worker's going away does not hide the button by itself; the player's exit does.
  EXPECT_TRUE(zone.Shown());
  zone.Move(player, kAway);
  EXPECT_FALSE(zone.Shown());
}

// A test name and the tag given to a figure that carries no stack.
struct Visitor {
  const char* name;
  const char* tag;
};
void PrintTo(const Visitor& c, std::ostream* out) { *out << c.name; }

class NotThePlayer : public ::testing::TestWithParam<Visitor> {};

// Only the player who carries a stack counts: a figure tagged "Player" without one, the worker
// itself or a customer walking through show nothing, and their leaving hides nothing.
TEST_P(NotThePlayer, ShowsAndHidesNothing) {
  WorkerButton zone(true);
  SceneObject& visitor = salon_test::CreatePasserby(zone.world.World(), kAway, GetParam().tag);
  zone.world.RunFrames(2);
  zone.Move(visitor, kZone);
  EXPECT_FALSE(zone.Shown());
  // The real player appears inside the zone while the visitor still stands there, and the button
  // must show in spite of the earlier entry.
  SceneObject& player = salon_test::CreatePlayer(zone.world.World(), kZone).Object();
  zone.world.RunFrames(2);
  ASSERT_TRUE(zone.Shown());
  // The visitor leaves first: a zone that reacted to any exit would hide the button here while the
  // player is still inside.
  zone.Move(visitor, kAway);
  EXPECT_TRUE(zone.Shown());
  zone.Move(player, kAway);
  EXPECT_FALSE(zone.Shown());
}

INSTANTIATE_TEST_SUITE_P(Visitors, NotThePlayer,
                         ::testing::Values(Visitor{"PlayerWithoutStack", TagManager::PLAYER_TAG.data()},
                                           Visitor{"Worker", TagManager::WORKER_TAG.data()},
                                           Visitor{"Customer", TagManager::CUSTOMER_TAG.data()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
