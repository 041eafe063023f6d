/*
 * Walks a player through two trigger zones and checks that a hint fires once, stores a key named
 * after its object, and on later launches runs its other list instead. Loading the scene again
 * stands for a new launch: the preferences and the fixture's counters survive it, while the hints
 * and the player are built anew.
 */
#include "tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/world.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector3;

// Two hints on the floor, the second chained behind the first, as a scene that the test loads again
// to start the game anew. Each hint's lists count their runs into the test.
class OneShotHint : public ::testing::Test {
 protected:
  static constexpr const char* kFirst = "HintFirstCoin";
  static constexpr const char* kSecond = "HintSecondCoin";

  OneShotHint() {
    // The builder runs at each load, not here, so it sees the fixture's fields as they are at that
    // moment.
    world->SetSceneList({{"Hints", [this](engine::World& w) {
                            Hint(w, kFirst, Vector3(0.f), false, "");
                            Hint(w, kSecond, Vector3(6.f, 0.f, 0.f), true, kFirst);
                          }}});
    Start();
  }

  void Hint(engine::World& w, const std::string& name, const Vector3& at, bool chained,
            const std::string& after) {
    engine::SceneObject& zone = w.CreateObject(name);
    zone.GetTransform().SetPosition(at);
    salon_test::AddTriggerVolume(zone, Vector3(2.f));
    auto& hint = zone.AddComponent<TutorialController>();
    hint.isBionceki = chained;
    hint.biOnceki = after;
    if (withLists) {
      // The name is captured by value, because the parameter refers to a temporary string that is
      // gone when the list runs.
      hint.a.Add([this, name] { ++fired[name]; });
      hint.ifAlreadyBought.Add([this, name] { ++replayed[name]; });
    }
  }

  // Loads the scene (again) with the player outside every zone.
  void Start() {
    world->LoadScene(0);
    // The player belongs to the scene, so the pointer must be renewed after each load.
    player = &salon_test::CreatePasserby(world.World(), Vector3(0.f, 0.f, -10.f), "Player");
    // The hints decide in this frame whether to run their after-hint lists.
    world.RunFrames(1);
  }

  // Ends outside the zones, so the next visit counts as a new entry. The zones lie 6 apart, so
  // visiting one does not touch the other.
  void Visit(engine::SceneObject& who, const Vector3& at) {
    who.GetTransform().SetPosition(at);
    world.RunFrames(2);
    who.GetTransform().SetPosition(Vector3(0.f, 0.f, -10.f));
    world.RunFrames(2);
  }

  salon_test::TestWorld world;
  engine::SceneObject* player = nullptr;
  bool withLists = true;
  std::map<std::string, int> fired;
  std::map<std::string, int> replayed;
};

TEST_F(OneShotHint, FiresOnThePlayersFirstEntryOnly) {
  Visit(*player, Vector3(0.f));
  EXPECT_EQ(fired[kFirst], 1);
  ASSERT_TRUE(world.Prefs().Has(kFirst));
  // The stored value is 0, so a reader must test whether the key exists and not whether its value
  // is non-zero.
  EXPECT_EQ(world.Prefs().ReadInt(kFirst, -1), 0);
  Visit(*player, Vector3(0.f));
  EXPECT_EQ(fired[kFirst], 1);
  EXPECT_EQ(replayed[kFirst], 0);
}

TEST_F(OneShotHint, AfterARestartItRunsItsAfterHintListInsteadOfFiring) {
  Visit(*player, Vector3(0.f));
  Start();
  EXPECT_EQ(replayed[kFirst], 1);
  // The second hint never fired and has no key, so it has nothing to replay.
  EXPECT_EQ(replayed[kSecond], 0);
  Visit(*player, Vector3(0.f));
  // The counter carries over from before the restart, so 1 means no second firing.
  EXPECT_EQ(fired[kFirst], 1);
}

TEST_F(OneShotHint, AChainedHintIsSilentUntilItsPredecessorsKeyExists) {
  // Entering too early must neither fire the hint nor store its key, or it would be used up
  // unseen.
  Visit(*player, Vector3(6.f, 0.f, 0.f));
  EXPECT_EQ(fired[kSecond], 0);
  EXPECT_FALSE(world.Prefs().Has(kSecond));
  // Armed as soon as the earlier key is stored, without a restart.
  Visit(*player, Vector3(0.f));
  Visit(*player, Vector3(6.f, 0.f, 0.f));
  EXPECT_EQ(fired[kSecond], 1);
  EXPECT_TRUE(world.Prefs().Has(kSecond));
}

TEST_F(OneShotHint, AnUnchainedHintIgnoresTheKeyItNames) {
  auto* first = world->FindObject(kFirst)->Find<TutorialController>();
  // This key never exists, so the hint would stay silent if it looked at the name without its
  // chained flag.
  first->biOnceki = "NeverWritten";
  Visit(*player, Vector3(0.f));
  EXPECT_EQ(fired[kFirst], 1);
}

// Someone else walking through leaves the hint for the player.
TEST_F(OneShotHint, AnotherEntrantLeavesTheHintArmed) {
  engine::SceneObject& worker = salon_test::CreatePasserby(world.World(), Vector3(0.f, 0.f, -10.f), "Worker");
  Visit(worker, Vector3(0.f));
  EXPECT_EQ(fired[kFirst], 0);
  EXPECT_FALSE(world.Prefs().Has(kFirst));
  Visit(*player, Vector3(0.f));
  EXPECT_EQ(fired[kFirst], 1);
}

TEST_F(OneShotHint, AHintWithoutListsStillStoresItsKey) {
  withLists = false;
  // The flag takes effect only when the scene is built, so it is loaded again after the change.
  Start();
  Visit(*player, Vector3(0.f));
  EXPECT_TRUE(world.Prefs().Has(kFirst));
  // Now the key exists, and the hint reaches its after-hint list while that is empty; nothing may
  // be logged.
  Start();
  EXPECT_TRUE(world.Log().Lines().empty());
}

}  // namespace
