/*
 * Walks a player onto a trash can in a small test world and checks when each carried object is
 * destroyed, what stays on the stack and whether the lid's bool is set. The fixture fills the
 * stack directly through Carry, then EnterAndWatch moves the player onto the bin and notes, frame
 * by frame, when each handle goes empty. Times count from the frame that reported the entry, so
 * the player has to start away from the bin. A listener on the shared stacking event counts the
 * landings. The last test leaves the bin out and drives the lid's hinge through its animator
 * alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "salon/events.h"
#include "salon/scene/lid_animation.h"
#include "salon/scene/trash_can_controller.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/scene_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr double kFrame = salon_test::TestWorld::kFrameTime;
// Absorbs the rounding of summed frame times, so a moment of 0.4 s that comes out as 0.39999 still
// counts as reached.
constexpr double kTolerance = 1e-4;
const Vector3 kAtBin{0.f, 0.f, 0.f};
const Vector3 kAway{10.f, 0.f, 0.f};

// The bin at the origin and the player waiting away from it with `carried` animals on the back.
class TrashCan : public ::testing::Test {
 protected:
  TrashCan() {
    bin = salon_test::CreateTrashCan(world.World(), kAtBin);
    player = &salon_test::CreatePlayer(world.World(), kAway);
    Events::MaterialStackedEvent.Add(engine::Callback<>::Of(this, "stacked", [this] { ++stacked; }));
    // Runs one frame with the player still away, so the later move onto the bin is a real entry.
    world.RunFrames(1);
  }
  // The event outlives the fixture, so the listener has to go before `stacked` does. Removal
  // matches owner and name, which is why an empty body is enough here.
  ~TrashCan() override { Events::MaterialStackedEvent.Remove(engine::Callback<>::Of(this, "stacked", [] {})); }

  // Fills the stack without any pickup. The slot index is the stack size before the push, so
  // object i hangs on slot i, and the total must not exceed the player's slots. The returned
  // handles test false once their objects are destroyed.
  std::vector<engine::Handle<SceneObject>> Carry(int count) {
    std::vector<engine::Handle<SceneObject>> carried;
    for (int i = 0; i < count; ++i) {
      auto& slot = player->stackTransform[player->stackedMaterials.size()]->Object();
      SceneObject& animal = world->CreateCopy(salon_test::AnimalTemplate(), &slot);
      player->stackedMaterials.push_back(animal.GetHandle());
      carried.push_back(animal.GetHandle());
    }
    return carried;
  }

  bool LidOpen() const { return bin.lid->GetBool(TrashCanController::kLidOpenBool); }

  // Walks the player to the bin and, for `seconds`, notes when each of `watched` was destroyed,
  // counted from the frame that reported the entry.
  std::vector<std::optional<double>> EnterAndWatch(const std::vector<engine::Handle<SceneObject>>& watched,
                                                   double seconds, std::optional<double> leaveAt = {}) {
    player->GetTransform().SetPosition(kAtBin);
    std::vector<std::optional<double>> destroyed(watched.size());
    salon_test::RunFromEntry(world, seconds, [&](double since) {
      for (size_t i = 0; i < watched.size(); ++i) {
        // Keeps only the first frame on which the handle is empty; later frames must not overwrite
        // it.
        if (!destroyed[i] && !watched[i]) destroyed[i] = since;
      }
      // Checked after the sampling, so the leaving frame is still recorded. The reset makes the
      // move happen once instead of on every later frame.
      if (leaveAt && since + kTolerance >= *leaveAt) {
        player->GetTransform().SetPosition(kAway);
        leaveAt.reset();
      }
    });
    return destroyed;
  }

  salon_test::TestWorld world;
  salon_test::TrashCan bin;
  PlayerStackController* player = nullptr;
  int stacked = 0;
};

// A failed ASSERT leaves only this helper, not the calling test, but it does keep the empty
// optional from being read below.
void ExpectAround(const std::optional<double>& actual, double expected, const char* what) {
  ASSERT_TRUE(actual.has_value()) << what;
  // A tween moves on the frame it starts; a wait ends on the first frame that reaches it.
  EXPECT_GT(*actual, expected - kFrame - kTolerance) << what;
  EXPECT_LT(*actual, expected + kFrame + kTolerance) << what;
}

// Throw i starts at 0.1 + 0.25 * i seconds, so the last of three lands at 0.85 s, well inside the
// 1.2 s watched.
TEST_F(TrashCan, ThrowsEveryCarriedObjectBottomFirstAQuarterSecondApart) {
  const auto carried = Carry(3);
  const auto destroyed = EnterAndWatch(carried, 1.2);
  // Thrown at 0.1, 0.35 and 0.6 s; each lands 0.25 s after its throw.
  ExpectAround(destroyed[0], 0.35, "bottom");
  ExpectAround(destroyed[1], 0.6, "middle");
  ExpectAround(destroyed[2], 0.85, "top");
  EXPECT_TRUE(player->stackedMaterials.empty());
  EXPECT_EQ(stacked, 3);
  // The lid stays open until the player leaves.
  EXPECT_TRUE(LidOpen());
  player->GetTransform().SetPosition(kAway);
  world.RunFrames(1);
  EXPECT_FALSE(LidOpen());
}

TEST_F(TrashCan, AThrownObjectLandsOnTheThrowPointBeforeItGoes) {
  const auto carried = Carry(1);
  std::optional<Vector3> landed;
  // The landing announces the change while the object, due for destruction, is still there.
  const auto listener = engine::Callback<>::Of(this, "landing", [&] { landed = carried[0]->GetTransform().Position(); });
  Events::MaterialStackedEvent.Add(listener);
  EnterAndWatch(carried, 0.5);
  Events::MaterialStackedEvent.Remove(listener);
  ASSERT_TRUE(landed.has_value());
  EXPECT_TRUE(engine::ApproximatelyEqual(*landed, bin.trashPos->Position(), 1e-4f));
  EXPECT_FALSE(carried[0]);
}

// The exit at 0.4 s falls between the second throw (0.35 s) and the third (0.6 s). Watching for
// 1.5 s goes past 0.85 s, when the third object would have landed had it been thrown.
TEST_F(TrashCan, LeavingHalfWayKeepsTheObjectsNotYetThrown) {
  const auto carried = Carry(3);
  const auto destroyed = EnterAndWatch(carried, 1.5, 0.4);
  ExpectAround(destroyed[0], 0.35, "bottom");
  // Thrown at 0.35 s, before the exit: it still lands and goes.
  ExpectAround(destroyed[1], 0.6, "middle");
  EXPECT_FALSE(destroyed[2].has_value());
  ASSERT_EQ(player->stackedMaterials.size(), 1u);
  EXPECT_EQ(player->stackedMaterials[0], carried[2]);
  EXPECT_EQ(stacked, 2);
  EXPECT_FALSE(LidOpen());
}

TEST_F(TrashCan, WithNothingCarriedTheLidOpensUntilTheExit) {
  EnterAndWatch({}, 1.0);
  EXPECT_TRUE(LidOpen());
  EXPECT_EQ(stacked, 0);
  player->GetTransform().SetPosition(kAway);
  world.RunFrames(1);
  EXPECT_FALSE(LidOpen());
  EXPECT_EQ(world.Errors().Count(), 0);
}

// A worker's tag at the bin must neither open the lid nor touch the stack of the player, who
// stands away the whole time.
TEST_F(TrashCan, SomeoneElseAtTheBinChangesNothing) {
  const auto carried = Carry(2);
  SceneObject& passerby =
      salon_test::CreatePasserby(world.World(), kAway + Vector3(0.f, 0.f, 3.f), std::string(TagManager::WORKER_TAG));
  world.RunFrames(1);
  passerby.GetTransform().SetPosition(kAtBin);
  world.RunSeconds(1.0);
  EXPECT_FALSE(LidOpen());
  passerby.GetTransform().SetPosition(kAway + Vector3(0.f, 0.f, 3.f));
  world.RunSeconds(0.1);
  EXPECT_EQ(player->stackedMaterials.size(), 2u);
  EXPECT_EQ(stacked, 0);
}

// The player's tag is enough to open the lid, while the missing stack shows only once the throwing
// begins. The 0.3 s run passes the first throw at 0.1 s, and the exit must still shut the lid
// after the error.
TEST_F(TrashCan, APlayerWithoutAStackOpensTheLidAndTheThrowingEndsWithAnError) {
  SceneObject& stackless = salon_test::CreatePasserby(world.World(), kAway + Vector3(0.f, 0.f, 3.f),
                                                      std::string(TagManager::PLAYER_TAG));
  world.RunFrames(1);
  stackless.GetTransform().SetPosition(kAtBin);
  world.RunSeconds(0.3);
  EXPECT_TRUE(LidOpen());
  EXPECT_TRUE(world.Log().Contains("carries no stack"));
  stackless.GetTransform().SetPosition(kAway + Vector3(0.f, 0.f, 3.f));
  world.RunFrames(2);
  EXPECT_FALSE(LidOpen());
}

TEST(LidAnimation, SwingsTheHingeOpenAndShutWithTheAnimatorsBool) {
  salon_test::TestWorld world;
  SceneObject& hinge = world->CreateObject("LidHinge");
  auto& anim = hinge.AddComponent<engine::Animator>();
  anim.DeclareBool(TrashCanController::kLidOpenBool);
  auto& swing = hinge.AddComponent<LidAnimation>();
  swing.animator = engine::HandleTo(&anim);
  swing.openAngles = {105.f, 0.f, 0.f};
  // Compares rotations rather than angle triples, since different triples can describe the same
  // turn.
  const auto turnedTo = [&](const Vector3& degrees) {
    return engine::RotationsMatch(hinge.GetTransform().LocalRotation(), engine::RotationFromEuler(degrees), 0.1f);
  };
  world.RunFrames(2);
  EXPECT_TRUE(turnedTo({0.f, 0.f, 0.f}));
  anim.SetBool(TrashCanController::kLidOpenBool, true);
  // The extra 0.05 s covers the frame that notices the changed bool and the rounding of the last
  // step.
  world.RunSeconds(swing.swingSeconds + 0.05);
  EXPECT_TRUE(turnedTo(swing.openAngles));
  // Shut again half-way through opening: it swings back from where it stands.
  anim.SetBool(TrashCanController::kLidOpenBool, false);
  // The bool flips three times: shut for 0.1 s, open for a single frame, then shut for a full
  // swing. However the swings interrupt each other, the hinge has to end at its closed angles.
  world.RunSeconds(0.1);
  anim.SetBool(TrashCanController::kLidOpenBool, true);
  world.RunFrames(1);
  anim.SetBool(TrashCanController::kLidOpenBool, false);
  world.RunSeconds(swing.swingSeconds + 0.05);
  EXPECT_TRUE(turnedTo({0.f, 0.f, 0.f}));
}

}  // namespace
