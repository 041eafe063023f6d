/*
 * Checks when the physics world reports a trigger's entry, stay and exit, to whom, and in what
 * order. The tests build small scenes, run whole frames and mostly compare the text lines that the
 * objects' logs wrote, so order and frame number count as much as content. An overlap present from
 * the beginning is expected as an entry in frame 2 and a stay in frame 3, since frame 1 goes to
 * starting the colliders. Tables cover timing, kinds of collider and handlers that change the
 * scene while a report is under way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics_report_log.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::KinematicBody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;
using physics_test::Log;
using physics_test::ReportLog;

const Vector3 kInside{0.f, 0.f, 0.f};
// The ball has a radius of 0.5 and the zone reaches 1 m, so at 5 m the gap is 3.5 m.
const Vector3 kOutside{5.f, 0.f, 0.f};

// A 2 m trigger zone at the origin and a ball-shaped body beside it, each logging what it hears.
struct ZoneScene {
  // Declaration order is construction order: the world comes first because the objects are made in
  // it, and each object comes before the components added to it.
  salon_test::TestWorld tw;
  Log log;
  SceneObject& zone;
  BoxCollider& zoneCollider;
  SceneObject& body;
  SphereCollider& bodyCollider;
  KinematicBody& bodyMarker;

  explicit ZoneScene(const Vector3& bodyAt = kOutside)
      : zone(tw->CreateObject("zone")),
        zoneCollider(zone.AddComponent<BoxCollider>(Vector3(2.f))),
        body(tw->CreateObject("body")),
        bodyCollider(body.AddComponent<SphereCollider>(0.5f)),
        bodyMarker(body.AddComponent<KinematicBody>()) {
    zoneCollider.SetTrigger(true);
    zone.AddComponent<ReportLog>(log, "zone");
    body.AddComponent<ReportLog>(log, "body");
    // Placed before the first frame, so a body meant to start outside is never seen at the origin.
    body.GetTransform().SetPosition(bodyAt);
  }
};

// The same report heard on both sides.
std::vector<std::string> Both(int frame, const std::string& report) {
  const std::string f = std::to_string(frame);
  // The trigger's side is expected to hear each report before the body's: Both(3, "entry") gives
  // "3 zone entry body", then "3 body entry zone".
  return {f + " zone " + report + " body", f + " body " + report + " zone"};
}

std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
  return out;
}

// Frames are numbered from 1; an action for frame f runs just before frame f. Objects made before
// frame 1 start in it, so their colliders report from frame 2 on.
struct Action {
  int frame;
  std::function<void(ZoneScene&)> run;
};

struct TimingCase {
  const char* name;
  Vector3 bodyStartsAt;
  std::vector<Action> script;
  int frames;
  std::vector<std::string> expected;
  // Last and with a default, so that rows can leave it out; only the row that needs two fixed
  // steps in a frame sets 0.04.
  float frameTime = salon_test::TestWorld::kFrameTime;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

void MoveBody(ZoneScene& s, const Vector3& to) {
  s.body.GetTransform().SetPosition(to);
}

// An exit is expected only when the pair is seen to separate: switching off, deactivating,
// destroying or clearing the flag ends it silently, and coming back while still inside is a new
// entry. In the first row the body moves in before frame 3 and out before frame 6, giving entry,
// stay, stay, exit in frames 3 to 6.
const TimingCase kTimingCases[] = {
    {"WalkInStayWalkOut",
     kOutside,
     {{3, [](ZoneScene& s) { MoveBody(s, kInside); }}, {6, [](ZoneScene& s) { MoveBody(s, kOutside); }}},
     8,
     Lines({Both(3, "entry"), Both(4, "stay"), Both(5, "stay"), Both(6, "exit")})},
    {"StartingInsideEntersAtTheFirstStepAfterStart",
     kInside,
     {},
     3,
     Lines({Both(2, "entry"), Both(3, "stay")})},
    {"TouchingTheEdgeCounts",
     kOutside,
     {{3,
       [](ZoneScene& s) {
         // The zone's face at 1 plus the radius of 0.5: the two just touch, with no depth at all.
         MoveBody(s, {1.5f, 0.f, 0.f});
       }}},
     3,
     Both(3, "entry")},
    {"TwoStepsInOneFrameGiveEntryThenStayInThatFrame",
     kOutside,
     {{3, [](ZoneScene& s) { MoveBody(s, kInside); }}},
     4,
     Lines({Both(3, "entry"), Both(3, "stay"), Both(4, "stay"), Both(4, "stay")}),
     0.04f},
    {"TriggerOffInsideGivesNoExitAndOnAgainAFreshEntry",
     kOutside,
     {{3, [](ZoneScene& s) { MoveBody(s, kInside); }},
      {5, [](ZoneScene& s) { s.zoneCollider.SetEnabled(false); }},
      {7, [](ZoneScene& s) { s.zoneCollider.SetEnabled(true); }}},
     8,
     Lines({Both(3, "entry"), Both(4, "stay"), Both(7, "entry"), Both(8, "stay")})},
    {"TriggerOffAndOnBetweenTwoStepsGivesAFreshEntry",
     kOutside,
     {{3, [](ZoneScene& s) { MoveBody(s, kInside); }},
      {5,
       [](ZoneScene& s) {
         // No step runs between the two calls, yet the pair has to be forgotten: frame 5 expects
         // an entry, not a stay.
         s.zoneCollider.SetEnabled(false);
         s.zoneCollider.SetEnabled(true);
       }}},
     5,
     Lines({Both(3, "entry"), Both(4, "stay"), Both(5, "entry")})},
    {"LeavingWhileTheTriggerIsOffIsNeverReported",
     kOutside,
     {{3, [](ZoneScene& s) { MoveBody(s, kInside); }},
      {5, [](ZoneScene& s) { s.zoneCollider.SetEnabled(false); }},
      {6, [](ZoneScene& s) { MoveBody(s, kOutside); }},
      {7, [](ZoneScene& s) { s.zoneCollider.SetEnabled(true); }}},
     8,
     Lines({Both(3, "entry"), Both(4, "stay")})},
    {"BodyColliderOffGivesNoExit",
     kInside,
     {{4, [](ZoneScene& s) { s.bodyCollider.SetEnabled(false); }},
      {6, [](ZoneScene& s) { s.bodyCollider.SetEnabled(true); }}},
     6,
     Lines({Both(2, "entry"), Both(3, "stay"), Both(6, "entry")})},
    {"DeactivatedBodyGivesNoExitAndReactivatedAnEntry",
     kInside,
     {{4, [](ZoneScene& s) { s.body.SetActiveSelf(false); }}, {6, [](ZoneScene& s) { s.body.SetActiveSelf(true); }}},
     6,
     Lines({Both(2, "entry"), Both(3, "stay"), Both(6, "entry")})},
    {"DeactivatedZoneGivesNoExit",
     kInside,
     {{4, [](ZoneScene& s) { s.zone.SetActiveSelf(false); }}},
     6,
     Lines({Both(2, "entry"), Both(3, "stay")})},
    // Destruction waits for the end of the frame, so the step of that frame still sees the body.
    {"DestroyedBodyGivesNoExit",
     kInside,
     {{4, [](ZoneScene& s) { s.tw->Destroy(s.body); }}},
     6,
     Lines({Both(2, "entry"), Both(3, "stay"), Both(4, "stay")})},
    {"TakingTheBodyAwayEndsSilentlyAndGivingItBackEnters",
     kInside,
     {{4, [](ZoneScene& s) { s.bodyMarker.SetEnabled(false); }},
      {6, [](ZoneScene& s) { s.bodyMarker.SetEnabled(true); }}},
     6,
     Lines({Both(2, "entry"), Both(3, "stay"), Both(6, "entry")})},
    {"ClearingTheTriggerFlagEndsSilently",
     kInside,
     {{4, [](ZoneScene& s) { s.zoneCollider.SetTrigger(false); }},
      {6, [](ZoneScene& s) { s.zoneCollider.SetTrigger(true); }}},
     6,
     Lines({Both(2, "entry"), Both(3, "stay"), Both(6, "entry")})},
};

class TriggerTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(TriggerTiming, ReportsAtTheFixedStep) {
  const TimingCase& c = GetParam();
  ZoneScene scene(c.bodyStartsAt);
  scene.tw.SetFrameTime(c.frameTime);
  for (int frame = 1; frame <= c.frames; ++frame) {
    // Actions of one frame run in the order of the list, all before the step that should notice
    // them.
    for (const Action& a : c.script) {
      if (a.frame == frame) a.run(scene);
    }
    scene.tw.RunFrames(1);
  }
  EXPECT_EQ(scene.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerTiming, testing::ValuesIn(kTimingCases),
                         [](const testing::TestParamInfo<TimingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TriggerReports, ReachEveryEnabledComponentOfBothObjectsWithTheOtherCollider) {
  salon_test::TestWorld tw;
  Log log;
  auto& zone = tw->CreateObject("zone");
  auto& zoneFirst = zone.AddComponent<ReportLog>(log, "zone-first");
  auto& trigger = zone.AddComponent<BoxCollider>(Vector3(2.f));
  trigger.SetTrigger(true);
  auto& zoneSecond = zone.AddComponent<ReportLog>(log, "zone-second");
  auto& zoneOff = zone.AddComponent<ReportLog>(log, "zone-off");
  // Switched off, so it must stay silent although its object is reported to.
  zoneOff.SetEnabled(false);
  auto& player = tw->CreateObject("player");
  auto& controller = player.AddComponent<engine::CharacterController>();
  auto& playerLog = player.AddComponent<ReportLog>(log, "player");
  player.GetTransform().SetPosition({0.f, 0.f, 3.f});
  // These two frames start the colliders while the objects are still 3 m apart; the entry then
  // falls in frame 3 instead of 2.
  tw.RunFrames(2);
  player.GetTransform().SetPosition(kInside);
  tw.RunFrames(1);

  EXPECT_EQ(log, (Log{"3 zone-first entry player", "3 zone-second entry player", "3 player entry zone"}));
  // The controller is itself the collider handed to the zone, while the player gets the box, so
  // each side learns of the other and not of itself.
  EXPECT_EQ(zoneFirst.entriesFrom, std::vector<Collider*>{&controller});
  EXPECT_EQ(zoneSecond.entriesFrom, std::vector<Collider*>{&controller});
  EXPECT_EQ(playerLog.entriesFrom, std::vector<Collider*>{&trigger});
}

// Which pairs of colliders report: only a trigger against a solid collider whose object has a body.
struct PairCase {
  const char* name;
  bool firstTrigger;
  bool firstBody;
  bool secondTrigger;
  bool secondBody;
  bool reports;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

// A body on the trigger's own object changes nothing: it reports neither against a plain collider
// nor against another trigger.
const PairCase kPairCases[] = {
    {"TriggerAndBody", true, false, false, true, true},
    {"TriggerWithBodyAndBody", true, true, false, true, true},
    {"TriggerAndPlainCollider", true, false, false, false, false},
    {"TriggerWithBodyAndPlainCollider", true, true, false, false, false},
    {"TwoTriggersWithBodies", true, true, true, true, false},
    {"TwoPlainColliders", false, false, false, false, false},
    {"SolidAndBody", false, false, false, true, false},
    {"TwoBodies", false, true, false, true, false},
};

class PairKinds : public testing::TestWithParam<PairCase> {};

TEST_P(PairKinds, ReportOnlyBetweenATriggerAndABody) {
  const PairCase& c = GetParam();
  salon_test::TestWorld tw;
  Log log;
  // Both balls stay at the origin and overlap from the start, so silence can come only from the
  // kinds of the pair.
  auto make = [&](const char* name, bool trigger, bool body) {
    auto& o = tw->CreateObject(name);
    o.AddComponent<SphereCollider>(1.f).SetTrigger(trigger);
    if (body) o.AddComponent<KinematicBody>();
    o.AddComponent<ReportLog>(log, name);
  };
  make("first", c.firstTrigger, c.firstBody);
  make("second", c.secondTrigger, c.secondBody);
  tw.RunFrames(3);
  if (c.reports) {
    EXPECT_EQ(log, (Log{"2 first entry second", "2 second entry first", "3 first stay second",
                        "3 second stay first"}));
  } else {
    // log.front() is evaluated only when the check fails, and by then the log is not empty.
    EXPECT_TRUE(log.empty()) << log.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, PairKinds, testing::ValuesIn(kPairCases),
                         [](const testing::TestParamInfo<PairCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TriggerReports, ACharacterControllersObjectReportsWithItsOtherCollidersTooButNeverAgainstItself) {
  salon_test::TestWorld tw;
  Log log;
  auto& player = tw->CreateObject("player");
  player.AddComponent<engine::CharacterController>();
  // Centred 2 m along z and 0.5 m wide, it lies within the pad's 1.5 to 2.5, which the controller
  // at the origin does not reach. The pad and the player's large ball overlap too, but two
  // triggers do not report.
  player.AddComponent<BoxCollider>(Vector3(0.5f), Vector3(0.f, 0.f, 2.f));
  // A trigger of the player's own covers both of its solids, and reports neither.
  player.AddComponent<SphereCollider>(3.f).SetTrigger(true);
  player.AddComponent<ReportLog>(log, "player");
  auto& pad = tw->CreateObject("pad");
  pad.AddComponent<BoxCollider>(Vector3(1.f)).SetTrigger(true);
  pad.AddComponent<ReportLog>(log, "pad");
  pad.GetTransform().SetPosition({0.f, 0.f, 2.f});
  tw.RunFrames(2);
  // Only the carried box reaches the pad, 2 m in front of the controller.
  EXPECT_EQ(log, (Log{"2 pad entry player", "2 player entry pad"}));
}

// What a handler does inside the first entry report it gets, and what is heard after. Three bodies
// enter the zone at the same step, in their switch-on order a, b, c.
struct HandlerCase {
  const char* name;
  // Called for the zone's first entry only, which is the one for a; the expected lines show what
  // the remaining reports of that step and the next one look like.
  std::function<void(engine::World&, SceneObject& zone, engine::Collider& entered)> atZoneEntry;
  Log expected;
};

void PrintTo(const HandlerCase& c, std::ostream* os) {
  *os << c.name;
}

// Destroying waits for the end of the frame, so a still hears its own entry in frame 2 and is
// missing only from frame 3. Deactivating and switching off work at once: a deactivated a loses
// its own entry, and a trigger switched off loses everything after the line already written. A
// throwing handler ends neither its own step nor the later ones.
const HandlerCase kHandlerCases[] = {
    {"DestroyingTheOtherObjectIsSafeAndEndsItSilently",
     [](engine::World& w, SceneObject&, Collider& entered) { w.Destroy(entered.Object()); },
     {"2 zone entry a", "2 a entry zone", "2 zone entry b", "2 b entry zone", "2 zone entry c",
      "2 c entry zone", "3 zone stay b", "3 b stay zone", "3 zone stay c", "3 c stay zone"}},
    {"DeactivatingTheOtherObjectStopsItsOwnEntry",
     [](engine::World&, SceneObject&, Collider& entered) { entered.Object().SetActiveSelf(false); },
     {"2 zone entry a", "2 zone entry b", "2 b entry zone", "2 zone entry c", "2 c entry zone",
      "3 zone stay b", "3 b stay zone", "3 zone stay c", "3 c stay zone"}},
    {"SwitchingTheTriggerOffDropsTheRestOfTheStep",
     [](engine::World&, SceneObject& zone, Collider&) { zone.Find<BoxCollider>()->SetEnabled(false); },
     {"2 zone entry a"}},
    {"DestroyingTheZoneItselfIsSafe",
     [](engine::World& w, SceneObject& zone, Collider&) { w.Destroy(zone); },
     {"2 zone entry a", "2 a entry zone", "2 zone entry b", "2 b entry zone", "2 zone entry c",
      "2 c entry zone"}},
    {"AThrowingHandlerIsLoggedAndTheReportGoesOn",
     [](engine::World&, SceneObject&, Collider&) { throw std::runtime_error("broken handler"); },
     {"2 zone entry a", "2 a entry zone", "2 zone entry b", "2 b entry zone", "2 zone entry c",
      "2 c entry zone", "3 zone stay a", "3 a stay zone", "3 zone stay b", "3 b stay zone", "3 zone stay c",
      "3 c stay zone"}},
};

class HandlerActions : public testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerActions, AreSafeInsideAReport) {
  const HandlerCase& c = GetParam();
  salon_test::TestWorld tw;
  Log log;
  auto& zone = tw->CreateObject("zone");
  zone.AddComponent<BoxCollider>(Vector3(4.f)).SetTrigger(true);
  auto& zoneLog = zone.AddComponent<ReportLog>(log, "zone");
  bool handled = false;
  zoneLog.atEntry = [&](Collider& entered) {
    if (handled) return;
    // Set before the action, so that a handler that throws is not run again for b and c.
    handled = true;
    c.atZoneEntry(tw.World(), zone, entered);
  };
  for (const char* name : {"a", "b", "c"}) {
    auto& o = tw->CreateObject(name);
    o.AddComponent<SphereCollider>(0.5f);
    o.AddComponent<KinematicBody>();
    o.AddComponent<ReportLog>(log, name);
  }
  tw.RunFrames(3);
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, HandlerActions, testing::ValuesIn(kHandlerCases),
                         [](const testing::TestParamInfo<HandlerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TriggerReports, AThrowingHandlerIsWrittenToTheLog) {
  ZoneScene s(kInside);
  s.zone.AddComponent<ReportLog>(s.log, "thrower").atEntry = [](Collider&) {
    throw std::runtime_error("boom");
  };
  s.tw.RunFrames(2);
  // The message is expected to name the object, the kind of report and the exception's own text.
  EXPECT_TRUE(s.tw.Log().Contains("Error in trigger entry of 'zone': boom"));
}

TEST(TriggerReports, WithinAStepExitsComeBeforeEntries) {
  // Crossing from one zone into the next in a single step: the first zone hears the exit before the
  // second hears the entry, so a flag shared by neighbouring zones ends up set.
  salon_test::TestWorld tw;
  Log log;
  // The zones cover x from 1 to 3 and from -3 to -1. The jump from 2 to -2 therefore leaves one
  // and enters the other between two steps, without a step in the gap.
  for (auto [name, x] : {std::pair{"east", 2.f}, std::pair{"west", -2.f}}) {
    auto& z = tw->CreateObject(name);
    z.AddComponent<BoxCollider>(Vector3(2.f)).SetTrigger(true);
    z.AddComponent<ReportLog>(log, name);
    z.GetTransform().SetPosition({x, 0.f, 0.f});
  }
  auto& body = tw->CreateObject("body");
  body.AddComponent<SphereCollider>(0.4f);
  body.AddComponent<KinematicBody>();
  body.GetTransform().SetPosition({2.f, 0.f, 0.f});
  tw.RunFrames(2);
  body.GetTransform().SetPosition({-2.f, 0.f, 0.f});
  tw.RunFrames(1);
  EXPECT_EQ(log, (Log{"2 east entry body", "3 east exit body", "3 west entry body"}));
}

TEST(TriggerReports, AColliderAddedLaterReportsFromTheStepAfterItsStart) {
  ZoneScene s(kOutside);
  s.tw.RunFrames(3);
  // Made after frame 3, it starts in frame 4 and reports in frame 5. It is left at the origin,
  // inside the zone, and has no log of its own, hence a single line.
  auto& late = s.tw->CreateObject("late");
  late.AddComponent<SphereCollider>(0.5f);
  late.AddComponent<KinematicBody>();
  s.tw.RunFrames(2);
  EXPECT_EQ(s.log, (Log{"5 zone entry late"}));
  // The scene's own body, 5 m away, adds no pair.
  EXPECT_EQ(s.tw->Use<engine::PhysicsWorld>().OverlapCount(), 1u);
}

}  // namespace
