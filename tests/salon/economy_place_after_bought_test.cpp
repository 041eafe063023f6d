// The reveal of a bought place: what is hidden at creation, the reveal's timeline and effects, the
// push off the pad, and the chain of pads replayed at every start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/buy_pads.h"
#include "engine/input/joystick.h"
#include "engine/physics/box_collider.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/place_after_bought.h"
#include "salon/player/player_movement.h"
#include "tests/support/economy_fixtures.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

const Vector3 kStart{0.f, 0.f, 0.f};

class Reveal : public ::testing::Test {
 protected:
  // The player stands far from the pads, so no test buys or gets pushed by accident; tests that
  // need the player on a pad move it there.
  Reveal() { stage = salon_test::CreateEconomyStage(tw.World(), Vector3(20.f, 0.f, 0.f)); }

  // A pad at `at` selling a new place of its own; built after `next`, which it opens.
  PlaceAfterBought& Pad(const std::string& saveName, const Vector3& at, bool isStart, SceneObject* next = nullptr,
                        bool smoke = true, bool push = false, bool worker = false) {
    content::BuyPadSpec spec;
    spec.saveName = saveName;
    // The price plays no part in these tests: they call PlaceBought directly or store the purchase
    // beforehand.
    spec.price = 10;
    spec.position = at;
    // Every pad gets a place of its own, so showing one place says nothing about another.
    spec.place = &tw->CreateObject(saveName + "Place");
    spec.nextPad = next;
    spec.visibleFromStart = isStart;
    spec.smoke = smoke;
    spec.pushPlayer = push;
    spec.worker = worker;
    return *content::BuildBuyPad(tw.World(), spec).Find<PlaceAfterBought>();
  }

  // Reads the collider's and the two parts' own flags, not whether the pad's object is active, so
  // that has to be checked separately.
  static bool Shown(const PlaceAfterBought& pad) {
    const SceneObject& o = pad.Object();
    return o.Find<engine::BoxCollider>()->Enabled() && o.Child(0).ActiveSelf() && o.Child(1).ActiveSelf();
  }
  // Not the opposite of Shown: the collider is left out, and a pad with just one part visible is
  // neither shown nor hidden.
  static bool PartsHidden(const PlaceAfterBought& pad) {
    return !pad.Object().Child(0).ActiveSelf() && !pad.Object().Child(1).ActiveSelf();
  }

  salon_test::TestWorld tw;
  salon_test::EconomyStage stage;
};

TEST_F(Reveal, AtCreationThePlaceIsHiddenAndOnlyAStartPadShows) {
  PlaceAfterBought& first = Pad("First", kStart, true);
  PlaceAfterBought& later = Pad("Later", Vector3(5.f, 0.f, 0.f), false);
  EXPECT_FALSE(first.placeActivate->ActiveSelf());
  EXPECT_FALSE(later.placeActivate->ActiveSelf());
  EXPECT_TRUE(Shown(first));
  // Without its collider a closed pad cannot be stepped on, although its object is active.
  EXPECT_FALSE(later.Object().Find<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(PartsHidden(later));
  EXPECT_TRUE(later.Object().ActiveSelf()) << "a hidden pad's object stays active, waiting for its turn";
}

TEST_F(Reveal, ThePlaceShowsAtOnceAndThePadGivesWayToTheNextOneAboutASecondLater) {
  // Built first because the other pad's spec takes a pointer to it.
  PlaceAfterBought& next = Pad("Next", Vector3(5.f, 0.f, 0.f), false);
  PlaceAfterBought& pad = Pad("Pad", kStart, true, &next.Object(), true, false, true);
  int calls = 0;
  pad.u_event.Add([&] { ++calls; });
  // Lets the pad go through its first frame, so the purchase is not mixed with the start-up.
  tw.RunFrames(1);
  const double boughtAt = tw.Time();
  pad.PlaceBought();
  // A single frame is enough for the place, the effects and the event, while the pad's object must
  // stay active for the rest of the timeline.
  tw.RunFrames(1);
  EXPECT_TRUE(pad.placeActivate->ActiveSelf());
  EXPECT_TRUE(PartsHidden(pad));
  EXPECT_EQ(calls, 1);
  EXPECT_NE(pad.placeActivate->FindChild(salon_test::kSmokeName), nullptr);
  EXPECT_NE(pad.placeActivate->FindChild(salon_test::kWorkerVfxName), nullptr);
  EXPECT_TRUE(pad.Object().ActiveSelf());

  // The pad's object going inactive marks the end. Each 0.01 s wait takes a whole 0.02 s frame, so
  // the total is 1.06 s, and the tolerance of 1e-4 leaves no room for a frame more or less.
  ASSERT_TRUE(tw.RunUntil([&] { return !pad.Object().ActiveSelf(); }, 2.0));
  // 0.01 s, 0.01 s and 1 s, each ending on a 0.02 s frame, then one frame more.
  EXPECT_NEAR(tw.Time() - boughtAt, 0.02 + 0.02 + 1.0 + 0.02, 1e-4);
  EXPECT_EQ(tw.Vibrations().Requests(), std::vector<int>{50});
  EXPECT_TRUE(Shown(next));
  // Still 1 at the end: the event belongs to the reveal's beginning and is not raised again when
  // the pad goes.
  EXPECT_EQ(calls, 1);
  // The place outlives its pad; switching the pad off must not hide what was bought.
  EXPECT_TRUE(pad.placeActivate->ActiveSelf());
}

// The field slide is the expected final z of the player: -1 for a push, 0 for none. It also
// selects the steering check in the test.
struct PushCase {
  const char* name;
  bool smoke;
  bool push;
  bool smokeSeen;
  float slide;
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class RevealPush : public Reveal, public ::testing::WithParamInterface<PushCase> {};

// The player standing on the pad slides 1 toward -z in 0.4 s, and cannot steer meanwhile; the push
// needs the smoke as well.
TEST_P(RevealPush, ThePlayerOnThePadIsPushedOffOnlyWithSmokeAndPushBothSet) {
  const PushCase& c = GetParam();
  PlaceAfterBought& pad = Pad("Pad", kStart, true, nullptr, c.smoke, c.push);
  stage.player->GetTransform().SetPosition(kStart);
  tw.RunFrames(1);
  pad.PlaceBought();
  // The reveal's two short waits take a frame each, so the push is looked for only after them.
  tw.RunFrames(2);
  if (c.slide != 0.f) {
    // The stick points along x while the push runs along z, so any steering that gets through
    // would show in x.
    stage.stick->SetInput({1.f, 0.f});
    // About 0.34 s after the purchase the 0.4 s slide is still under way, so the player's movement
    // must still be switched off.
    tw.RunSeconds(0.3);
    EXPECT_FALSE(stage.player->Enabled());
    EXPECT_LT(stage.player->GetTransform().Position().z, 0.f);
    EXPECT_FLOAT_EQ(stage.player->GetTransform().Position().x, 0.f) << "steered during the push";
    stage.stick->SetInput({0.f, 0.f});
  }
  // Brings the pushed case to about 0.54 s, past the end of the slide, when control has to be
  // back.
  tw.RunSeconds(0.2);
  EXPECT_TRUE(stage.player->Enabled());
  EXPECT_NEAR(stage.player->GetTransform().Position().z, c.slide, 1e-3);
  EXPECT_EQ(pad.placeActivate->FindChild(salon_test::kSmokeName) != nullptr, c.smokeSeen);
}

INSTANTIATE_TEST_SUITE_P(Reveal, RevealPush,
                         ::testing::Values(PushCase{"smoke_and_push", true, true, true, -1.f},
                                           PushCase{"push_without_smoke", false, true, false, 0.f},
                                           PushCase{"smoke_only", true, false, true, 0.f}),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(Reveal, ABoughtPadReplaysAtStartAndOpensItsNextPadWhereThePlayerLeftIt) {
  // A stored 1 under the pad's save name marks it as bought, and it must be there before the pad
  // starts.
  tw.Prefs().WriteInt("A", 1);
  PlaceAfterBought& b = Pad("B", Vector3(5.f, 0.f, 0.f), false);
  PlaceAfterBought& a = Pad("A", kStart, true, &b.Object());
  // No frame has run yet: the next pad is opened by the replay, not when the pads are built.
  EXPECT_FALSE(Shown(b));
  // Long enough for the bought place to appear, but far short of the second after which the pad
  // gives way.
  tw.RunSeconds(0.1);
  EXPECT_TRUE(a.placeActivate->ActiveSelf());
  EXPECT_FALSE(b.placeActivate->ActiveSelf());
  ASSERT_TRUE(tw.RunUntil([&] { return !a.Object().ActiveSelf(); }, 2.0));
  EXPECT_TRUE(Shown(b));
  // Opening a pad does not record it as bought; the player still has to pay for it.
  EXPECT_FALSE(tw.Prefs().Has("B"));
}

// B replays its own purchase while A's replay also opens it, so the two act on the same pad. B
// must end hidden and not be left open by A.
TEST_F(Reveal, TwoBoughtPadsInAChainBothReplayAndBothEndHidden) {
  tw.Prefs().WriteInt("A", 1);
  tw.Prefs().WriteInt("B", 1);
  PlaceAfterBought& b = Pad("B", Vector3(5.f, 0.f, 0.f), false);
  PlaceAfterBought& a = Pad("A", kStart, true, &b.Object());
  // Only A is waited for; B is checked with no further frame, which makes the same-frame finish
  // part of the test.
  ASSERT_TRUE(tw.RunUntil([&] { return !a.Object().ActiveSelf(); }, 2.0));
  EXPECT_FALSE(b.Object().ActiveSelf()) << "both finish in the same frame";
  EXPECT_FALSE(b.Object().ActiveWithParents());
  EXPECT_TRUE(a.placeActivate->ActiveSelf());
  EXPECT_TRUE(b.placeActivate->ActiveSelf());
}

}  // namespace
