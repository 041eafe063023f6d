/*
 * Pins down when the engine calls a component's hooks and in which order. The tests build objects
 * with recorders on them, drive a world frame by frame, and compare the lines written to a journal
 * with the expected sequence. Creation and enabling happen inside the call that makes or activates
 * an object, start and the per-frame hooks wait for a frame to run, and destruction takes effect
 * at the end of a frame. Tests often clear the journal or skip its first lines, so that only the
 * step under test is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Template;
using engine::Vector3;
using engine::World;
using salon_test::HookJournal;
using salon_test::HookRecorder;
using salon_test::Lines;
using salon_test::TestWorld;

// A template of a root with one child, each with a recorder named after the object.
Template TwoLevelTemplate(HookJournal& journal, bool childActive = true) {
  // The flag is captured by value because it is gone by the time the template runs. The journal is
  // captured by reference and has to outlive both the template and the recorders made from it.
  return [&journal, childActive](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    root.AddComponent<HookRecorder>(journal, "root");
    auto& child = w.CreateObject("child", &root);
    child.AddComponent<HookRecorder>(journal, "child");
    // The recorder is already on the child when the child is switched off, yet an inactive child
    // gets no creation hook: the hooks of a copy wait until its template has returned.
    child.SetActiveSelf(childActive);
    return root;
  };
}

// Creation

TEST(LifecycleCreation, ACopyIsCreatedAndEnabledBeforeCreateCopyReturns) {
  HookJournal journal;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& copy = tw->CreateCopy(TwoLevelTemplate(journal), {1, 2, 3}, engine::IdentityRotation());
  // Each component is created and enabled before the next one is created, parent before child. It
  // is not a pass of creations followed by a pass of enablings.
  EXPECT_EQ(journal.lines, (Lines{"root:create", "root:enable", "child:create", "child:enable"}));
  EXPECT_EQ(copy.GetTransform().Position(), Vector3(1, 2, 3));

  tw.RunFrames(1);
  // The four lines above came from the copying itself, so the rest was written by the frame.
  // Frames leave no lines here because recordFrames is off, which is why framesSeen is checked
  // instead.
  EXPECT_EQ(journal.Since(4), (Lines{"root:start", "child:start"}));
  EXPECT_EQ(copy.Find<HookRecorder>()->framesSeen, 1);
}

TEST(LifecycleCreation, CreationHooksSeeTheWholeCopyAlreadyPlacedUnderItsParent) {
  HookJournal journal;
  TestWorld tw;
  auto& holder = tw->CreateObject("holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  SceneObject* seenParent = nullptr;
  SceneObject* seenChild = nullptr;
  // A value the hook cannot report, so a hook that never ran fails the comparison below.
  Vector3 seenPosition{-1.f};
  Template tmpl = [&](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    auto& recorder = root.AddComponent<HookRecorder>(journal, "root");
    // Setting the callback after AddComponent is early enough only inside a template, where
    // creation waits for the template to return. That is also why the hook can find the child that
    // is made further down.
    recorder.onCreation = [&](HookRecorder& self) {
      seenParent = self.Object().Parent();
      seenChild = self.Object().FindChild("child");
      seenPosition = self.GetTransform().Position();
    };
    w.CreateObject("child", &root);
    return root;
  };
  auto& copy = tw->CreateCopy(tmpl, {1, 2, 3}, engine::RotationFromEuler({0, 90, 0}), &holder);
  EXPECT_EQ(seenParent, &holder);
  EXPECT_EQ(seenChild, copy.FindChild("child"));
  EXPECT_TRUE(engine::ApproximatelyEqual(seenPosition, {1, 2, 3}, 1e-5f));
  // The placement is given in world space, so under a holder at x = 10 the local x becomes 1 - 10
  // = -9.
  EXPECT_TRUE(engine::ApproximatelyEqual(copy.GetTransform().LocalPosition(), {-9, 2, 3}, 1e-5f));
}

TEST(LifecycleCreation, ACopyMadeWithoutAPlacementKeepsTheTemplatesLocalValues) {
  HookJournal journal;
  TestWorld tw;
  auto& holder = tw->CreateObject("holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  Template tmpl = [](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    root.GetTransform().SetLocalPosition({0, 1, 0});
    return root;
  };
  // Without a placement the template's local (0, 1, 0) is kept and the holder's position is added
  // to it, which gives (10, 1, 0).
  auto& copy = tw->CreateCopy(tmpl, &holder);
  EXPECT_EQ(copy.Parent(), &holder);
  EXPECT_EQ(copy.GetTransform().Position(), Vector3(10, 1, 0));
}

TEST(LifecycleCreation, AnObjectBuiltInactiveIsCreatedAtItsFirstActivation) {
  HookJournal journal;
  TestWorld tw;
  auto& copy = tw->CreateCopy(TwoLevelTemplate(journal, false));
  EXPECT_EQ(journal.lines, (Lines{"root:create", "root:enable"}));
  // Three frames pass to show that running the parent does not create the inactive child.
  tw.RunFrames(3);
  EXPECT_EQ(journal.lines, (Lines{"root:create", "root:enable", "root:start"}));

  SceneObject& child = copy.Child(0);
  child.SetActiveSelf(true);
  // Activation between frames runs creation and enabling at once, while start and the first
  // each-frame call wait for the next frame. The marks count lines: three from the root, then two
  // from this activation.
  EXPECT_EQ(journal.Since(3), (Lines{"child:create", "child:enable"}));
  EXPECT_EQ(child.Find<HookRecorder>()->framesSeen, 0);
  tw.RunFrames(1);
  EXPECT_EQ(journal.Since(5), (Lines{"child:start"}));
  EXPECT_EQ(child.Find<HookRecorder>()->framesSeen, 1);

  // Creation runs once: later activations only enable.
  child.SetActiveSelf(false);
  child.SetActiveSelf(true);
  EXPECT_EQ(journal.Count("child:create"), 1);
  EXPECT_EQ(journal.Count("child:enable"), 2);
}

TEST(LifecycleCreation, ACopyPlacedUnderAnInactiveParentIsCreatedWhenTheParentActivates) {
  HookJournal journal;
  TestWorld tw;
  auto& holder = tw->CreateObject("holder");
  holder.SetActiveSelf(false);
  tw->CreateCopy(TwoLevelTemplate(journal), {0, 0, 0}, engine::IdentityRotation(), &holder);
  tw.RunFrames(2);
  // The copy's own objects are switched on, but hooks depend on the whole chain of parents, so one
  // inactive holder keeps all of them waiting.
  EXPECT_TRUE(journal.lines.empty());
  holder.SetActiveSelf(true);
  EXPECT_EQ(journal.lines, (Lines{"root:create", "root:enable", "child:create", "child:enable"}));
}

TEST(LifecycleCreation, AComponentDeactivatingItsObjectAtCreationLeavesTheOthersForTheActivation) {
  HookJournal journal;
  TestWorld tw;
  Template tmpl = [&](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    // The object goes inactive in the middle of its own creation. From then on nothing more may
    // run on it: not the hider's enable hook, nor the creation of the second component or of the
    // child.
    root.AddComponent<HookRecorder>(journal, "hider").onCreation = [](HookRecorder& self) {
      self.Object().SetActiveSelf(false);
    };
    root.AddComponent<HookRecorder>(journal, "other");
    w.CreateObject("child", &root).AddComponent<HookRecorder>(journal, "child");
    return root;
  };
  auto& copy = tw->CreateCopy(tmpl);
  EXPECT_EQ(journal.lines, (Lines{"hider:create"}));
  journal.Clear();
  copy.SetActiveSelf(true);
  // The hider was created before, so it is only enabled now, while the others get the creation
  // they missed. The order stays the one the copy would have had.
  EXPECT_EQ(journal.lines,
            (Lines{"hider:enable", "other:create", "other:enable", "child:create", "child:enable"}));
}

TEST(LifecycleCreation, ActivatingAnAncestorCreatesTheWholeSubtreeParentsFirst) {
  HookJournal journal;
  TestWorld tw;
  Template tmpl = [&](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    root.SetActiveSelf(false);
    auto& a = w.CreateObject("a", &root);
    a.AddComponent<HookRecorder>(journal, "a");
    auto& a1 = w.CreateObject("a1", &a);
    a1.AddComponent<HookRecorder>(journal, "a1");
    auto& b = w.CreateObject("b", &root);
    b.AddComponent<HookRecorder>(journal, "b");
    auto& hidden = w.CreateObject("hidden", &root);
    hidden.AddComponent<HookRecorder>(journal, "hidden");
    // The child's own switch is off, so activating the root does not reach it and no line of it is
    // expected.
    hidden.SetActiveSelf(false);
    return root;
  };
  auto& copy = tw->CreateCopy(tmpl);
  EXPECT_TRUE(journal.lines.empty());
  copy.SetActiveSelf(true);
  // The walk goes depth first: a1, the child of a, comes before b, the sibling of a.
  EXPECT_EQ(journal.lines, (Lines{"a:create", "a:enable", "a1:create", "a1:enable", "b:create", "b:enable"}));
}

TEST(LifecycleCreation, ComponentsAddedToALiveObjectAreCreatedAtOnceAndStartNextFrame) {
  HookJournal journal;
  TestWorld tw;
  auto& o = tw->CreateObject("o");
  o.AddComponent<HookRecorder>(journal, "first");
  EXPECT_EQ(journal.lines, (Lines{"first:create", "first:enable"}));
  tw.RunFrames(1);
  o.AddComponent<HookRecorder>(journal, "second");
  // The first component has written three lines by now: create, enable and start.
  EXPECT_EQ(journal.Since(3), (Lines{"second:create", "second:enable"}));
  tw.RunFrames(1);
  EXPECT_EQ(journal.Since(5), (Lines{"second:start"}));

  // On an inactive object the component waits for the activation.
  auto& off = tw->CreateObject("off");
  off.SetActiveSelf(false);
  off.AddComponent<HookRecorder>(journal, "third");
  EXPECT_FALSE(journal.Has("third:create"));
  off.SetActiveSelf(true);
  EXPECT_TRUE(journal.Has("third:create"));
}

// Enabling, start and each frame

TEST(LifecycleEnable, EveryReEnablingRunsTheEnableHookAgainButStartOnlyOnce) {
  HookJournal journal;
  TestWorld tw;
  auto& o = tw->CreateObject("o");
  auto& r = o.AddComponent<HookRecorder>(journal, "o");
  tw.RunFrames(1);
  // The start line of the first frame is removed here, so any start found at the end would be a
  // second one.
  journal.Clear();

  r.SetEnabled(false);
  r.SetEnabled(false);  // no change, no hook
  r.SetEnabled(true);
  o.SetActiveSelf(false);
  o.SetActiveSelf(true);
  tw.RunFrames(2);
  // Two switches hold the component back from here on. Turning off the object writes nothing
  // because the component is already disabled, and the enable line comes only when the second
  // switch is back on.
  r.SetEnabled(false);
  o.SetActiveSelf(false);
  r.SetEnabled(true);  // its object is still inactive: nothing yet
  o.SetActiveSelf(true);
  EXPECT_EQ(journal.lines,
            (Lines{"o:disable", "o:enable", "o:disable", "o:enable", "o:disable", "o:enable"}));
  tw.RunFrames(2);
  EXPECT_FALSE(journal.Has("o:start"));
}

TEST(LifecycleEnable, AComponentBuiltDisabledIsCreatedButNotEnabledOrStarted) {
  HookJournal journal;
  TestWorld tw;
  HookRecorder* recorder = nullptr;
  Template tmpl = [&](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    recorder = &root.AddComponent<HookRecorder>(journal, "r");
    recorder->SetEnabled(false);
    return root;
  };
  tw->CreateCopy(tmpl);
  tw.RunFrames(3);
  // Being disabled holds back enabling, start and frames but not creation, which needs only an
  // active object.
  EXPECT_EQ(journal.lines, (Lines{"r:create"}));
  EXPECT_EQ(recorder->framesSeen, 0);

  recorder->SetEnabled(true);
  EXPECT_EQ(journal.lines, (Lines{"r:create", "r:enable"}));
  tw.RunFrames(1);
  EXPECT_EQ(journal.lines, (Lines{"r:create", "r:enable", "r:start"}));
  EXPECT_EQ(recorder->framesSeen, 1);
}

TEST(LifecycleEnable, AComponentDisabledBeforeItsStartStartsWhenItIsNextLive) {
  HookJournal journal;
  TestWorld tw;
  auto& o = tw->CreateObject("o");
  auto& r = o.AddComponent<HookRecorder>(journal, "o");
  // The component was created and enabled by AddComponent, but no frame has run, so its start is
  // still owed. Disabling must postpone that start and not lose it.
  r.SetEnabled(false);
  tw.RunFrames(2);
  EXPECT_FALSE(journal.Has("o:start"));
  r.SetEnabled(true);
  tw.RunFrames(1);
  EXPECT_EQ(journal.Count("o:start"), 1);
  EXPECT_EQ(r.framesSeen, 1);
}

TEST(LifecycleEachFrame, RunsOnlyWhileEnabledAndActiveInTheHierarchy) {
  HookJournal journal;
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  auto& o = tw->CreateObject("o", &parent);
  auto& r = o.AddComponent<HookRecorder>(journal, "o");
  tw.RunFrames(3);
  EXPECT_EQ(r.framesSeen, 3);
  r.SetEnabled(false);
  tw.RunFrames(2);
  EXPECT_EQ(r.framesSeen, 3);
  r.SetEnabled(true);
  // The component and its own object stay switched on, so only the parent's state can stop the
  // frames here.
  parent.SetActiveSelf(false);
  tw.RunFrames(2);
  EXPECT_EQ(r.framesSeen, 3);
  parent.SetActiveSelf(true);
  tw.RunFrames(2);
  // Three frames before the pauses and two after them: the skipped frames are not made up for.
  EXPECT_EQ(r.framesSeen, 5);
}

TEST(LifecycleStart, RunsAfterEveryCreationOfTheCopyAndBeforeTheFirstFrame) {
  HookJournal journal;
  TestWorld tw;
  Template tmpl = [&](World& w) -> SceneObject& {
    auto& root = w.CreateObject("root");
    for (const char* name : {"a", "b"}) {
      auto& o = w.CreateObject(name, &root);
      o.AddComponent<HookRecorder>(journal, name).recordFrames = true;
    }
    return root;
  };
  tw->CreateCopy(tmpl);
  tw.RunFrames(1);
  // Every start comes before any each-frame call, and every each-frame call before any after-frame
  // call. There is no physics line although recordFrames is on, because the physics steps come
  // before the start hooks and neither component had started yet.
  EXPECT_EQ(journal.lines, (Lines{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start",
                                  "a:frame", "b:frame", "a:after", "b:after"}));
}

TEST(LifecycleStart, AComponentCreatedDuringAFrameStartsAtTheNextFramesStartPhase) {
  HookJournal journal;
  TestWorld tw;
  auto& spawner = tw->CreateObject("spawner");
  auto& s = spawner.AddComponent<HookRecorder>(journal, "spawner");
  s.recordFrames = true;
  Template spawn = [&](World& w) -> SceneObject& {
    auto& o = w.CreateObject("spawned");
    o.AddComponent<HookRecorder>(journal, "spawned").recordFrames = true;
    return o;
  };
  s.onFrame = [&](HookRecorder& self) {
    // The recorder raises framesSeen before it calls this, so 2 means the first of the two frames
    // that are compared.
    if (self.framesSeen == 2) self.GetWorld().CreateCopy(spawn);
  };
  tw.RunFrames(1);
  journal.Clear();
  tw.RunFrames(2);
  // The new component gets no frame or after line in the frame that made it. In the next frame it
  // misses the physics step too, because its start comes after that phase.
  EXPECT_EQ(journal.lines,
            (Lines{"spawner:physics", "spawner:frame", "spawned:create", "spawned:enable", "spawner:after",
                   // the next frame
                   "spawner:physics", "spawned:start", "spawner:frame", "spawned:frame", "spawner:after",
                   "spawned:after"}));
}

TEST(LifecycleStart, CopiesMadeByStartHooksStartInTheSameStartPhase) {
  HookJournal journal;
  TestWorld tw;
  Template spawn = [&](World& w) -> SceneObject& {
    auto& o = w.CreateObject("spawned");
    o.AddComponent<HookRecorder>(journal, "spawned");
    return o;
  };
  auto& o = tw->CreateObject("o");
  auto& r = o.AddComponent<HookRecorder>(journal, "o");
  // The callback may be set after AddComponent because start has not run yet; for a creation
  // callback it would be too late on a live object.
  r.onStart = [&](HookRecorder& self) { self.GetWorld().CreateCopy(spawn); };
  tw.RunFrames(1);
  EXPECT_EQ(journal.lines,
            (Lines{"o:create", "o:enable", "o:start", "spawned:create", "spawned:enable", "spawned:start"}));
  // The copy starts early enough to take part in the each-frame phase of the same frame, so a
  // start phase has to go on until no new component is waiting.
  EXPECT_EQ(tw->FindObject("spawned")->Find<HookRecorder>()->framesSeen, 1);
}

TEST(LifecycleHooks, AnErrorInAHookIsLoggedAndOtherComponentsStillRun) {
  HookJournal journal;
  TestWorld tw;
  auto& bad = tw->CreateObject("bad");
  auto& b = bad.AddComponent<HookRecorder>(journal, "bad");
  b.onFrame = [](HookRecorder&) { throw std::runtime_error("broken frame"); };
  // Made after the failing object, so it would miss its frames if the exception ended the walk
  // over the components.
  auto& good = tw->CreateObject("good");
  auto& g = good.AddComponent<HookRecorder>(journal, "good");
  tw.RunFrames(3);
  EXPECT_EQ(g.framesSeen, 3);
  // The count goes up before the callback throws, so 3 proves that the hook was entered in each of
  // the three frames.
  EXPECT_EQ(b.framesSeen, 3);  // called again every frame
  EXPECT_TRUE(tw.Log().Contains("Error in each frame of 'bad': broken frame"));
}

// Disabling and destruction

struct DisableCase {
  const char* label;
  // A plain function pointer, so the lambdas cannot capture anything: whatever a case may act on
  // is passed in, and it uses what it needs.
  void (*act)(TestWorld&, SceneObject& parent, SceneObject& o, HookRecorder& r);
  Lines expected;
};

void PrintTo(const DisableCase& c, std::ostream* os) {
  *os << c.label;
}

class LifecycleDisable : public ::testing::TestWithParam<DisableCase> {};

TEST_P(LifecycleDisable, RunsTheDisableHook) {
  HookJournal journal;
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  auto& o = tw->CreateObject("o", &parent);
  auto& r = o.AddComponent<HookRecorder>(journal, "o");
  // The component has to be started and running before the action, and the clearing removes its
  // create, enable and start lines from the comparison.
  tw.RunFrames(1);
  journal.Clear();
  GetParam().act(tw, parent, o, r);
  EXPECT_EQ(journal.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LifecycleDisable,
    ::testing::Values(
        DisableCase{"DisableTheComponent",
                    [](TestWorld&, SceneObject&, SceneObject&, HookRecorder& r) { r.SetEnabled(false); },
                    {"o:disable"}},
        DisableCase{"DeactivateTheObject",
                    [](TestWorld&, SceneObject&, SceneObject& o, HookRecorder&) { o.SetActiveSelf(false); },
                    {"o:disable"}},
        DisableCase{"DeactivateTheParent",
                    [](TestWorld&, SceneObject& p, SceneObject&, HookRecorder&) { p.SetActiveSelf(false); },
                    {"o:disable"}},
        DisableCase{"DestroyTheObject",
                    [](TestWorld& tw, SceneObject&, SceneObject& o, HookRecorder&) {
                      // Destroy only asks for the destruction. The frame that follows carries it
                      // out, so without it the journal would still be empty.
                      tw->Destroy(o);
                      tw.RunFrames(1);
                    },
                    {"o:disable", "o:destroy"}},
        DisableCase{"DestroyTheComponent",
                    [](TestWorld& tw, SceneObject&, SceneObject&, HookRecorder& r) {
                      tw->Destroy(r);
                      tw.RunFrames(1);
                    },
                    {"o:disable", "o:destroy"}},
        // Already disabled: destruction adds only its own hook.
        DisableCase{"DestroyADisabledComponent",
                    [](TestWorld& tw, SceneObject&, SceneObject& o, HookRecorder& r) {
                      r.SetEnabled(false);
                      tw->Destroy(o);
                      tw.RunFrames(1);
                    },
                    {"o:disable", "o:destroy"}},
        DisableCase{"DestroyAnInactiveObject",
                    [](TestWorld& tw, SceneObject&, SceneObject& o, HookRecorder&) {
                      o.SetActiveSelf(false);
                      tw->Destroy(o);
                      tw.RunFrames(1);
                    },
                    {"o:disable", "o:destroy"}}),
    [](const ::testing::TestParamInfo<DisableCase>& info) { return std::string(info.param.label); });

TEST(LifecycleDestroy, AnObjectNeverCreatedIsDestroyedWithoutHooks) {
  HookJournal journal;
  TestWorld tw;
  auto& copy = tw->CreateCopy(TwoLevelTemplate(journal, false));
  SceneObject& child = copy.Child(0);
  auto handle = child.GetHandle();
  tw->Destroy(child);
  tw.RunFrames(1);
  // The handle shows that the child is really gone, so the missing lines mean skipped hooks and
  // not a destruction that never happened.
  EXPECT_TRUE(handle == nullptr);
  EXPECT_FALSE(journal.Has("child:disable"));
  EXPECT_FALSE(journal.Has("child:destroy"));
}

struct DelayCase {
  float frameTime;
  float timeScale;
  float delay;
  // Counted from 1, so the test runs one frame less, finds the object alive, and then runs this
  // one.
  int destroyedAtFrame;  // the frame at whose end the object goes
};

void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.delay << " s at " << c.frameTime << " s frames, time scale " << c.timeScale;
}

class LifecycleDestroyDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(LifecycleDestroyDelay, TakesEffectAtTheEndOfTheFrameThatReachesTheDelayOfScaledTime) {
  const DelayCase& c = GetParam();
  HookJournal journal;
  TestWorld tw(c.frameTime);
  tw->GetClock().SetTimeScale(c.timeScale);
  auto& o = tw->CreateObject("o");
  auto& r = o.AddComponent<HookRecorder>(journal, "o");
  // Stays -1 if the destroy hook never runs, which no expected frame number equals.
  int framesSeenBeforeDestruction = -1;
  r.onDestroyed = [&](HookRecorder& self) { framesSeenBeforeDestruction = self.framesSeen; };
  auto handle = o.GetHandle();
  tw->Destroy(o, c.delay);
  // For a case that ends in frame 1 this runs no frames and only checks that Destroy itself left
  // the object alive.
  tw.RunFrames(c.destroyedAtFrame - 1);
  ASSERT_TRUE(handle != nullptr) << "destroyed before frame " << c.destroyedAtFrame;
  tw.RunFrames(1);
  EXPECT_TRUE(handle == nullptr);
  // Its each-frame hook still ran in the frame of its destruction.
  EXPECT_EQ(framesSeenBeforeDestruction, c.destroyedAtFrame);
}

// Scaled time is added up frame by frame until it reaches the delay. At 0.03 s a frame, 0.1 s is
// not reached after three frames (0.09) but is after four (0.12). At half speed a 0.02 s frame
// counts as 0.01 and it takes ten. At double speed it counts as 0.04, so 1 s takes 25. A zero or
// negative delay ends with the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, LifecycleDestroyDelay,
                         ::testing::Values(DelayCase{0.02f, 1.f, 0.f, 1}, DelayCase{0.02f, 1.f, -1.f, 1},
                                           DelayCase{0.02f, 1.f, 0.02f, 1}, DelayCase{0.02f, 1.f, 0.1f, 5},
                                           DelayCase{0.03f, 1.f, 0.1f, 4}, DelayCase{0.02f, 0.5f, 0.1f, 10},
                                           DelayCase{0.25f, 1.f, 0.1f, 1}, DelayCase{0.02f, 2.f, 1.f, 25}));

TEST(LifecycleDestroy, DestroyingAnObjectDestroysItsChildrenFirst) {
  HookJournal journal;
  TestWorld tw;
  auto& root = tw->CreateObject("root");
  root.AddComponent<HookRecorder>(journal, "root");
  auto& a = tw->CreateObject("a", &root);
  a.AddComponent<HookRecorder>(journal, "a");
  auto& a1 = tw->CreateObject("a1", &a);
  a1.AddComponent<HookRecorder>(journal, "a1");
  auto& b = tw->CreateObject("b", &root);
  b.AddComponent<HookRecorder>(journal, "b");
  auto& keep = tw->CreateObject("keep");
  tw.RunFrames(1);
  journal.Clear();
  // Handles are taken before the destruction because they turn null when their object goes, while
  // the references above must not be used after it.
  std::vector<engine::Handle<SceneObject>> handles{root.GetHandle(), a.GetHandle(), a1.GetHandle(),
                                                   b.GetHandle()};

  tw->Destroy(root);
  tw.RunFrames(1);
  // An object goes only after its whole subtree, and siblings go in the order they were made. Each
  // one writes both its lines before the next begins.
  EXPECT_EQ(journal.lines, (Lines{"a1:disable", "a1:destroy", "a:disable", "a:destroy", "b:disable",
                                  "b:destroy", "root:disable", "root:destroy"}));
  for (const auto& h : handles) EXPECT_TRUE(h == nullptr);
  EXPECT_EQ(tw->ObjectCount(), 1u);
  EXPECT_EQ(tw->Roots(), (std::vector<SceneObject*>{&keep}));
}

TEST(LifecycleDestroy, DestroyingAComponentLeavesTheObjectAndItsOtherComponents) {
  HookJournal journal;
  TestWorld tw;
  auto& o = tw->CreateObject("o");
  auto& first = o.AddComponent<HookRecorder>(journal, "first");
  auto& second = o.AddComponent<HookRecorder>(journal, "second");
  tw.RunFrames(1);
  journal.Clear();
  tw->Destroy(first);
  tw.RunFrames(2);
  EXPECT_EQ(journal.lines, (Lines{"first:disable", "first:destroy"}));
  ASSERT_EQ(o.Components().size(), 1u);
  EXPECT_EQ(o.Find<HookRecorder>(), &second);
  // One frame before the destruction and two after it: losing its neighbour costs the second
  // component no frame.
  EXPECT_EQ(second.framesSeen, 3);
}

TEST(LifecycleDestroy, DestroyingInsideACallbackWaitsForTheEndOfTheFrame) {
  HookJournal journal;
  TestWorld tw;
  auto& first = tw->CreateObject("first");
  auto& f = first.AddComponent<HookRecorder>(journal, "first");
  f.recordFrames = true;
  auto& second = tw->CreateObject("second");
  second.AddComponent<HookRecorder>(journal, "second").recordFrames = true;
  tw.RunFrames(1);
  journal.Clear();
  // The first destroys itself and the second, which has not had its each-frame call yet.
  f.onFrame = [&](HookRecorder& self) {
    // The object has to stay usable after this call, since the hook is still running on it and
    // goes on to use self.
    self.GetWorld().Destroy(self.Object());
    self.GetWorld().Destroy(second);
    self.GetWorld().Destroy(second);  // twice is harmless
  };
  tw.RunFrames(1);
  // Both objects finish the frame with all their hooks, and only then go, in the order they were
  // asked for. The second one has a single disable and destroy pair although it was asked for
  // twice.
  EXPECT_EQ(journal.lines,
            (Lines{"first:physics", "second:physics", "first:frame", "second:frame", "first:after",
                   "second:after", "first:disable", "first:destroy", "second:disable", "second:destroy"}));
  EXPECT_EQ(tw->ObjectCount(), 0u);
}

// A recorder that can call a given function from a timer, a routine or a task, so one test can try
// each of these places. Nothing fires until the test starts one of them.
class Killer : public HookRecorder {
 public:
  Killer(HookJournal& journal, std::function<void()> kill)
      : HookRecorder(journal, "killer"), kill_(std::move(kill)) {
    // The timer is registered by name here and started by the same name in the test, so the two
    // strings have to match.
    RegisterTimerMethod("Kill", [this] { kill_(); });
  }
  // This coroutine reads kill_ through the component after its wait, so the component has to be
  // alive when it resumes.
  engine::Routine KillLater() {
    co_await engine::WaitSeconds{0.03f};
    kill_();
  }
  // Static, so it needs no component. The function is taken by value because the coroutine keeps
  // its own copy of the parameter across the wait; a reference could dangle by then.
  static engine::Task KillLaterTask(std::function<void()> kill) {
    co_await engine::WaitFrames{2};
    kill();
  }

 private:
  std::function<void()> kill_;
};

TEST(LifecycleDestroy, DestroyingFromAnyCallbackOfAFrameTakesEffectAtThatFramesEnd) {
  enum class From { Start, EachFrame, Timer, Routine, Task, AfterEachFrame };
  for (From from :
       {From::Start, From::EachFrame, From::Timer, From::Routine, From::Task, From::AfterEachFrame}) {
    HookJournal journal;
    TestWorld tw;
    auto& victim = tw->CreateObject("victim");
    victim.AddComponent<HookRecorder>(journal, "victim");
    auto handle = victim.GetHandle();
    bool aliveAfterTheCall = false;
    int64_t killedInFrame = 0;
    // Every way of calling goes through this one function, which looks at the handle right after
    // Destroy to show that the victim is still there, and notes the frame it ran in.
    auto kill = [&] {
      tw->Destroy(victim);
      aliveAfterTheCall = handle != nullptr;
      killedInFrame = tw->GetClock().FrameCount();
    };
    // The task is started on the world itself, before the first frame, so waiting two frames
    // brings it to frame 2. The killer made below then only stands by.
    if (from == From::Task) tw->RunTask(Killer::KillLaterTask(kill));
    // The start case is left out here because a killer made now would start in frame 1. It is made
    // after that frame instead, so that its start falls in frame 2 like the other calls.
    if (from != From::Start) {
      auto& k = tw->CreateObject("killer").AddComponent<Killer>(journal, kill);
      if (from == From::EachFrame)
        k.onFrame = [&](HookRecorder& self) {
          if (self.framesSeen == 2) kill();
        };
      if (from == From::AfterEachFrame)
        k.onAfterFrame = [&](HookRecorder& self) {
          if (self.framesSeen == 2) kill();
        };
      if (from == From::Timer) k.StartOnce("Kill", 0.03f);
      if (from == From::Routine) k.StartRoutine(k.KillLater());
    }
    tw.RunFrames(1);
    if (from == From::Start) {
      tw->CreateObject("killer").AddComponent<Killer>(journal, kill).onStart = [&](HookRecorder&) { kill(); };
    }
    // Nothing may have fired in the first frame; otherwise the frame below would not be the one
    // being tested.
    ASSERT_TRUE(handle != nullptr);
    tw.RunFrames(1);
    const int from_ = static_cast<int>(from);
    EXPECT_EQ(killedInFrame, 2) << "from " << from_;
    EXPECT_TRUE(aliveAfterTheCall) << "from " << from_;
    EXPECT_TRUE(handle == nullptr) << "from " << from_;
    EXPECT_EQ(journal.Count("victim:destroy"), 1) << "from " << from_;
  }
}

TEST(LifecycleDestroy, DestroyingFromADestructionHookTakesEffectAtTheNextFramesEnd) {
  HookJournal journal;
  TestWorld tw;
  auto& first = tw->CreateObject("first");
  auto& f = first.AddComponent<HookRecorder>(journal, "first");
  auto& second = tw->CreateObject("second");
  second.AddComponent<HookRecorder>(journal, "second");
  // Asked for while the destructions of this frame are already being carried out. The request is
  // kept for the end of the next frame and does not join the running pass.
  f.onDestroyed = [&](HookRecorder& self) { self.GetWorld().Destroy(second); };
  auto secondHandle = second.GetHandle();
  tw->Destroy(first);
  tw.RunFrames(1);
  EXPECT_TRUE(secondHandle != nullptr);
  tw.RunFrames(1);
  EXPECT_TRUE(secondHandle == nullptr);
}

TEST(LifecycleCreation, ManyCopiesMadeDuringEachFrameHooksAreAllCreated) {
  HookJournal journal;
  TestWorld tw;
  Template spawn = [&](World& w) -> SceneObject& {
    auto& o = w.CreateObject("spawned");
    o.AddComponent<HookRecorder>(journal, "spawned");
    return o;
  };
  auto& spawner = tw->CreateObject("spawner");
  auto& s = spawner.AddComponent<HookRecorder>(journal, "spawner");
  // Enough copies to move the engine's lists while it walks them.
  s.onFrame = [&](HookRecorder& self) {
    for (int i = 0; i < 200; ++i) self.GetWorld().CreateCopy(spawn);
  };
  tw.RunFrames(2);
  // Two frames with 200 copies each. Those of the second frame are created at once but would start
  // only in a third frame, so just 200 have started.
  EXPECT_EQ(journal.Count("spawned:create"), 400);
  EXPECT_EQ(journal.Count("spawned:start"), 200);  // the first frame's copies
  int framed = 0;
  // The spawner is a recorder too and has seen two frames of its own, so it is left out by name.
  // The 200 started copies have seen one frame each.
  for (auto* r : tw->FindEvery<HookRecorder>()) framed += r->Name() == "spawned" ? r->framesSeen : 0;
  EXPECT_EQ(framed, 200);
}

// The order of one frame

class PhaseSystem : public engine::WorldSystem {
 public:
  explicit PhaseSystem(World&) {}
  // Null until the test sets it, because the system is made by the world without a journal. The
  // hooks check it so that they can run before then.
  HookJournal* journal = nullptr;
  void PhysicsStep(float) override {
    if (journal) journal->Add("system:physics");
  }
  void TweenPhase(float) override {
    if (journal) journal->Add("tweens");
  }
  void SceneLoaded(int sceneIndex) override {
    if (journal) journal->Add("system:loaded " + std::to_string(sceneIndex));
  }
};

// A recorder that also writes a line from a routine and from a task in every frame, to show where
// these two phases fall between the hooks.
class PhaseProbe : public HookRecorder {
 public:
  using HookRecorder::HookRecorder;
  HookJournal* out = nullptr;

  // The wait comes first in the loop, so starting the routine writes nothing and each frame adds
  // one line. The loop has no end of its own.
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::WaitFrame{};
      out->Add("routine");
    }
  }
  // The coroutine keeps only a reference to the journal, which therefore has to outlive the task.
  static engine::Task EveryFrameTask(HookJournal& out) {
    for (;;) {
      co_await engine::WaitFrames{1};
      out.Add("task");
    }
  }
};

TEST(LifecycleFrame, PhasesRunInTheDocumentedOrder) {
  HookJournal journal;
  TestWorld tw;
  tw->Use<PhaseSystem>().journal = &journal;
  tw->SetSceneList({{"next", [&](World& w) {
                       journal.Add("scene build");
                       w.CreateObject("fresh").AddComponent<HookRecorder>(journal, "fresh");
                     }}});

  auto& o = tw->CreateObject("o");
  // Without this the scene load at the end of the frame would destroy the probe's object and add
  // its disable and destroy lines. The late object is not kept and shows exactly that.
  tw->SurviveSceneLoads(o);
  auto& probe = o.AddComponent<PhaseProbe>(journal, "o");
  probe.out = &journal;
  probe.recordFrames = true;
  probe.RegisterTimerMethod("Tick", [&] { journal.Add("timer"); });
  probe.StartRepeating("Tick", 0.f, 0.02f);
  probe.StartRoutine(probe.EveryFrame());
  probe.RunTask(PhaseProbe::EveryFrameTask(journal));
  auto& victim = tw->CreateObject("victim");
  victim.AddComponent<HookRecorder>(journal, "victim");
  // A first frame gets the starts of the probe and the victim out of the way, so that the late
  // component's is the only start in the frame being compared.
  tw.RunFrames(1);

  // Between frames: a component to start, an object to destroy and a load asked for during the frame.
  tw->CreateObject("late").AddComponent<HookRecorder>(journal, "late");
  // Asked for before the frame begins and still carried out only in the ninth phase, after all the
  // hooks of the frame.
  tw->Destroy(victim);
  // The load is asked for in the third phase, yet the rest of the frame runs in the old scene
  // first.
  probe.onFrame = [](HookRecorder& self) { self.GetWorld().LoadScene(0); };
  journal.Clear();
  tw.RunFrames(1);
  // The victim shows only in phase 9 because its recorder does not write frames. After the load,
  // the new scene's objects are created and enabled before the system is told, and their start
  // waits for the next frame.
  EXPECT_EQ(journal.lines, (Lines{"system:physics", "o:physics",       // 1. physics steps
                                  "late:start",                        // 2. start hooks
                                  "o:frame",                           // 3. each frame
                                  "timer",                             // 4. repeating timers
                                  "routine",                           // 5. routines
                                  "task",                              // 6. tasks
                                  "tweens",                            // 7. tweens
                                  "o:after",                           // 8. after each frame
                                  "victim:disable", "victim:destroy",  // 9. destruction
                                  "late:disable", "late:destroy",      // 10. the scene load
                                  "scene build", "fresh:create", "fresh:enable", "system:loaded 0"}));
}

TEST(LifecycleFrame, PhysicsStepsAsManyFixedStepsAsTheScaledTimeOwes) {
  struct Case {
    float frameTime;
    float timeScale;
    int frames;
    int steps;
  };
  // The counts fit a fixed step of 0.02 s: ten frames of 0.01 s owe 0.1 s, which is five steps.
  // Two frames of 0.03 s owe 0.06 s and three steps, which works only if the time left over from
  // one frame is carried into the next. At time scale 0 nothing is owed.
  const Case cases[] = {
      {0.02f, 1.f, 10, 10}, {0.01f, 1.f, 10, 5},  {0.05f, 1.f, 4, 10},
      {0.03f, 1.f, 2, 3},   {0.02f, 0.5f, 10, 5}, {0.02f, 0.f, 10, 0},
  };
  for (const Case& c : cases) {
    HookJournal journal;
    TestWorld tw(c.frameTime);
    tw->GetClock().SetTimeScale(c.timeScale);
    auto& o = tw->CreateObject("o");
    o.AddComponent<HookRecorder>(journal, "o").recordFrames = true;
    tw.RunFrames(1);  // the first frame starts the component
    // Whatever the first frame wrote is dropped, so that only the steps of the counted frames are
    // compared.
    journal.Clear();
    tw.RunFrames(c.frames);
    EXPECT_EQ(journal.Count("o:physics"), c.steps)
        << c.frames << " frames of " << c.frameTime << " s at time scale " << c.timeScale;
  }
}

}  // namespace
