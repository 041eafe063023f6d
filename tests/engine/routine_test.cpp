/*
 * Checks when coroutine routines resume, what ends them early, and how errors and nested starts
 * behave. A test passes one of the Runner bodies to StartRoutine, advances the TestWorld by whole
 * frames, and compares the lines that the bodies noted, and often their frame numbers, with an
 * expected list. The notes go to a Trace outside the component, so they stay readable after the
 * component is destroyed. Worlds made without a frame time advance 0.02 s per frame, and the
 * expected frame numbers are worked out from that step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::WaitFrame;
using engine::WaitSeconds;
using salon_test::Lines;
using salon_test::TestWorld;

// What a routine body saw, kept outside the component so a test can read it after the component is gone.
struct Trace {
  std::vector<std::string> lines;
  std::vector<int64_t> frames;  // the frame of each line
};

class Runner : public engine::Component {
 public:
  // Must point at a live Trace before a body calls Note, and that Trace has to stay alive until
  // the last resume.
  Trace* trace = nullptr;

  // Pushes to both vectors together, so lines[i] and frames[i] describe the same moment.
  void Note(const std::string& line) {
    trace->lines.push_back(line);
    trace->frames.push_back(GetWorld().GetClock().FrameCount());
  }

  // The label is taken by value because the coroutine keeps its parameters across the wait. A
  // reference would dangle, since callers pass literals whose temporary string dies at the end of
  // the starting statement.
  Routine WaitThenNote(float seconds, std::string label) {
    Note(label + " begins");
    co_await WaitSeconds{seconds};
    Note(label + " resumes");
  }
  // Waits before each note, so nothing is noted at the start. Started at frame 0 with count 3, it
  // notes in frames 1, 2 and 3.
  Routine Frames(int count, std::string label) {
    for (int i = 0; i < count; ++i) {
      co_await WaitFrame{};
      Note(label);
    }
  }
  Routine ThrowAfter(float seconds) {
    co_await WaitSeconds{seconds};
    throw std::runtime_error("broken routine");
  }
  Routine ThrowAtOnce() {
    throw std::logic_error("broken at once");
    // Not reached, but the keyword makes this function a coroutine. Without it the throw would
    // leave the plain call, before StartRoutine had a routine to run.
    co_return;
  }
  Routine StartsAnother() {
    Note("outer begins");
    // The inner body runs up to its own wait inside this call, so "inner begins" is noted before
    // "outer after start".
    inner = StartRoutine(WaitThenNote(0.04f, "inner"));
    Note("outer after start");
    co_await WaitSeconds{0.1f};
    Note("outer resumes");
  }
  Routine StopsItself() {
    // This wait gives the test time to store the handle in self, which it can do only once
    // StartRoutine has returned.
    co_await WaitFrame{};
    Note("stopping");
    StopRoutine(self);
    Note("still in the same step");
    co_await WaitFrame{};
    Note("never");
  }
  // Takes a pointer because the other routine is started later. The handle is read only after the
  // wait, so it must be filled in by the next frame and still be alive then.
  Routine Stops(RoutineHandle* other) {
    co_await WaitFrame{};
    StopRoutine(*other);
    Note("stopped the other");
  }

  RoutineHandle inner;
  RoutineHandle self;
};

class Routines : public ::testing::Test {
 protected:
  // Every Runner made here writes to the fixture's one Trace, so notes of several runners
  // interleave in the order they happened.
  Runner& MakeRunner(const char* name = "runner") {
    auto& o = tw->CreateObject(name);
    auto& r = o.AddComponent<Runner>();
    r.trace = &trace;
    return r;
  }
  // Declared before the world and therefore destroyed after it, so the runners' pointer stays
  // valid during teardown.
  Trace trace;
  TestWorld tw;
};

// Timing

struct WaitCase {
  float frameTime;
  float timeScale;
  float seconds;
  // Counted from the start of the world, where the wait also begins. With 0.03 s frames and a 0.1
  // s wait, three frames give 0.09 and four give 0.12, so the value is 4. It must be at least 1,
  // because the test first runs one frame fewer.
  int resumesAtFrame;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in its output.
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.seconds << " s at " << c.frameTime << " s frames, time scale " << c.timeScale;
}

class RoutineWait : public ::testing::TestWithParam<WaitCase> {};

// Stops one frame short of the expected one to prove the routine is still waiting, then runs that
// single frame. Checking only the end would let a resume that came too early go unnoticed.
TEST_P(RoutineWait, ResumesOnTheFirstFrameWhoseClockReachedTheWait) {
  const WaitCase& c = GetParam();
  Trace trace;
  TestWorld tw(c.frameTime);
  tw->GetClock().SetTimeScale(c.timeScale);
  auto& r = tw->CreateObject("o").AddComponent<Runner>();
  r.trace = &trace;
  auto h = r.StartRoutine(r.WaitThenNote(c.seconds, "w"));
  ASSERT_EQ(trace.lines, (Lines{"w begins"}));  // ran at once up to its wait
  tw.RunFrames(c.resumesAtFrame - 1);
  EXPECT_EQ(trace.lines.size(), 1u) << "resumed before frame " << c.resumesAtFrame;
  EXPECT_TRUE(h.Running());
  tw.RunFrames(1);
  ASSERT_EQ(trace.lines, (Lines{"w begins", "w resumes"}));
  EXPECT_EQ(trace.frames[1], c.resumesAtFrame);
  // Adding up float frame times can land slightly below the exact sum, so the comparison allows
  // the clock's slack.
  EXPECT_GE(tw.Time() + engine::Clock::kSlack, c.seconds);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(tw->Routines().WaitingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, RoutineWait,
                         ::testing::Values(WaitCase{0.02f, 1.f, 0.1f, 5},   // exactly on a frame
                                           WaitCase{0.03f, 1.f, 0.1f, 4},   // overshot by 0.02 s
                                           WaitCase{0.02f, 1.f, 0.02f, 1},  // one frame
                                           WaitCase{0.02f, 1.f, 0.f, 1},    // no time still waits a frame
                                           WaitCase{0.02f, 1.f, 0.021f, 2},
                                           WaitCase{0.25f, 1.f, 0.1f, 1},  // one long frame overshoots
                                           WaitCase{0.016f, 1.f, 0.1f, 7}, WaitCase{0.02f, 1.f, 1.f, 50},
                                           WaitCase{0.02f, 0.5f, 0.1f, 10},  // scaled time runs at half speed
                                           WaitCase{0.02f, 2.f, 0.1f, 3}));

// The wait starts at 0.06 and is due at 0.16, which is frame 8. Four more frames reach only 0.14.
// A wait counted from the start of the world would already be over at frame 5.
TEST_F(Routines, AWaitCountsFromTheClockWhenItBegan) {
  auto& r = MakeRunner();
  tw.RunFrames(3);  // clock at 0.06
  r.StartRoutine(r.WaitThenNote(0.1f, "w"));
  tw.RunFrames(4);
  EXPECT_EQ(trace.lines.size(), 1u);
  tw.RunFrames(1);
  ASSERT_EQ(trace.lines.size(), 2u);
  EXPECT_EQ(trace.frames[1], 8);
}

// Each frame adds 0.01 s of scaled time, so a wait begun at 0.1 is due at 0.2, in frame 20. Taking
// the start from the unscaled clock and the end from the scaled one would give 0.3 and frame 30.
TEST_F(Routines, AWaitCountsInScaledTimeFromWhenItBegan) {
  auto& r = MakeRunner();
  tw->GetClock().SetTimeScale(0.5f);
  tw.RunFrames(10);  // scaled clock at 0.1, unscaled at 0.2
  r.StartRoutine(r.WaitThenNote(0.1f, "w"));
  tw.RunFrames(9);
  EXPECT_EQ(trace.lines.size(), 1u);
  tw.RunFrames(1);
  ASSERT_EQ(trace.lines.size(), 2u);
  EXPECT_EQ(trace.frames[1], 20);
}

// Started inside a frame, before the routines phase, a routine still waits until a later frame.
TEST_F(Routines, ARoutineStartedByAnEarlierPhaseFirstResumesNextFrame) {
  struct Starter : engine::Component {
    Runner* runner = nullptr;
    int64_t startFrame = 0;
    void Go() {
      runner->StartRoutine(runner->Frames(2, "frame wait"));
      runner->StartRoutine(runner->WaitThenNote(0.f, "zero wait"));
      startFrame = GetWorld().GetClock().FrameCount();
    }
  };
  // Both passes share one world, so each resets the trace and measures frames from its own base.
  // The first base is 0. The second is 6, after five test frames and one clean-up frame.
  for (bool fromTimer : {false, true}) {
    trace = {};
    auto& r = MakeRunner();
    auto& starter = r.Object().AddComponent<Starter>();
    starter.runner = &r;
    if (fromTimer) {
      starter.RegisterTimerMethod("Go", [&] { starter.Go(); });
      starter.StartOnce("Go", 0.03f);  // due in frame 2
    }
    struct EachFrameStarter : engine::Component {
      Starter* starter = nullptr;
      int frames = 0;
      void EachFrame() override {
        // Fires in the second frame only, to match the timer case, where 0.03 s falls between
        // frame 1 at 0.02 and frame 2 at 0.04.
        if (++frames == 2) starter->Go();
      }
    };
    if (!fromTimer) r.Object().AddComponent<EachFrameStarter>().starter = &starter;
    const int64_t base = tw->GetClock().FrameCount();
    tw.RunFrames(5);
    const char* from = fromTimer ? "timer" : "each frame";
    EXPECT_EQ(starter.startFrame - base, 2) << from;
    EXPECT_EQ(trace.lines, (Lines{"zero wait begins", "frame wait", "zero wait resumes", "frame wait"}))
        << from;
    for (int64_t& f : trace.frames) f -= base;
    // The zero wait notes its beginning in frame 2, while it is being started. Both routines
    // resume in frame 3 in the order they were started, and the second frame wait ends in frame 4.
    EXPECT_EQ(trace.frames, (std::vector<int64_t>{2, 3, 3, 4})) << from;
    // Removes this pass's runner and starter before the next pass creates an object with the same
    // name.
    tw->Destroy(r.Object());
    tw.RunFrames(1);
  }
}

TEST_F(Routines, WaitFrameResumesOncePerFrame) {
  auto& r = MakeRunner();
  r.StartRoutine(r.Frames(3, "tick"));
  EXPECT_TRUE(trace.lines.empty());
  // Two frames more than the routine needs, so a resume after its end would show up as an extra
  // entry.
  tw.RunFrames(5);
  EXPECT_EQ(trace.frames, (std::vector<int64_t>{1, 2, 3}));
}

// At scale zero the scaled clock stands still while frames go on being counted. Back at scale 1,
// five frames of 0.02 s make up the whole 0.1 s wait.
TEST_F(Routines, TimeScaleZeroHoldsASecondsWaitButNotAFrameWait) {
  auto& r = MakeRunner();
  tw->GetClock().SetTimeScale(0.f);
  r.StartRoutine(r.WaitThenNote(0.1f, "seconds"));
  r.StartRoutine(r.Frames(1, "frame"));
  tw.RunFrames(20);
  EXPECT_EQ(trace.lines, (Lines{"seconds begins", "frame"}));
  tw->GetClock().SetTimeScale(1.f);
  tw.RunFrames(5);
  EXPECT_EQ(trace.lines.back(), "seconds resumes");
}

// Ending early

struct LeaveCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  // A plain function pointer, so the lambdas in the table cannot capture and get what they need as
  // arguments.
  void (*leave)(TestWorld&, Runner&, RoutineHandle&);
  bool ends;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.label;
}

class RoutineLeave : public ::testing::TestWithParam<LeaveCase> {};

// Acts at 0.04 s of a 0.1 s wait and then runs ten more frames, well past the due frame 5, so a
// surviving routine is sure to show. Some cases destroy the runner, so afterwards only the trace,
// the handle and the world are used.
TEST_P(RoutineLeave, MidWait) {
  Trace trace;
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  auto& o = tw->CreateObject("o", &parent);
  auto& r = o.AddComponent<Runner>();
  r.trace = &trace;
  RoutineHandle h = r.StartRoutine(r.WaitThenNote(0.1f, "w"));
  tw.RunFrames(2);
  GetParam().leave(tw, r, h);
  tw.RunFrames(10);
  if (GetParam().ends) {
    EXPECT_EQ(trace.lines, (Lines{"w begins"}));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(tw->Routines().WaitingCount(), 0u);
  } else {
    EXPECT_EQ(trace.lines, (Lines{"w begins", "w resumes"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineLeave,
    ::testing::Values(
        LeaveCase{"StopByHandle", [](TestWorld&, Runner& r, RoutineHandle& h) { r.StopRoutine(h); }, true},
        LeaveCase{"StopAll", [](TestWorld&, Runner& r, RoutineHandle&) { r.StopAllRoutines(); }, true},
        LeaveCase{"DeactivateTheObject",
                  [](TestWorld&, Runner& r, RoutineHandle&) { r.Object().SetActiveSelf(false); }, true},
        // Deactivated and at once reactivated: the routine is still gone.
        LeaveCase{"DeactivateAndReactivate",
                  [](TestWorld&, Runner& r, RoutineHandle&) {
                    r.Object().SetActiveSelf(false);
                    r.Object().SetActiveSelf(true);
                  },
                  true},
        LeaveCase{"DeactivateTheParent",
                  [](TestWorld&, Runner& r, RoutineHandle&) { r.Object().Parent()->SetActiveSelf(false); }, true},
        LeaveCase{"MoveUnderAnInactiveObject",
                  [](TestWorld& tw, Runner& r, RoutineHandle&) {
                    auto& hidden = tw->CreateObject("hidden");
                    // Switched off before the move, so that the re-parenting itself is what
                    // deactivates the runner's object.
                    hidden.SetActiveSelf(false);
                    r.Object().SetParent(&hidden);
                  },
                  true},
        LeaveCase{"DestroyTheObject",
                  [](TestWorld& tw, Runner& r, RoutineHandle&) { tw->Destroy(r.Object()); }, true},
        LeaveCase{"DestroyTheParent",
                  [](TestWorld& tw, Runner& r, RoutineHandle&) { tw->Destroy(*r.Object().Parent()); }, true},
        LeaveCase{"DestroyTheComponent", [](TestWorld& tw, Runner& r, RoutineHandle&) { tw->Destroy(r); },
                  true},
        // Disabling only the component leaves its routines running.
        LeaveCase{"DisableTheComponent", [](TestWorld&, Runner& r, RoutineHandle&) { r.SetEnabled(false); },
                  false},
        LeaveCase{"StopAnEndedHandle",
                  [](TestWorld&, Runner& r, RoutineHandle&) { r.StopRoutine(RoutineHandle()); }, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.label); });

// Both runners sit on the same object, which shows that StopAllRoutines goes by component and not
// by object.
TEST_F(Routines, StoppingAllRoutinesOfAComponentLeavesItsNeighboursRoutines) {
  auto& r = MakeRunner();
  auto& neighbour = r.Object().AddComponent<Runner>();
  neighbour.trace = &trace;
  r.StartRoutine(r.WaitThenNote(0.1f, "mine"));
  neighbour.StartRoutine(neighbour.WaitThenNote(0.1f, "neighbour's"));
  r.StopAllRoutines();
  tw.RunFrames(5);
  EXPECT_EQ(trace.lines, (Lines{"mine begins", "neighbour's begins", "neighbour's resumes"}));
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
  auto& r = MakeRunner("sleeper");
  r.Object().SetActiveSelf(false);
  RoutineHandle h = r.StartRoutine(r.WaitThenNote(0.1f, "w"));
  EXPECT_FALSE(h.Running());
  // WaitThenNote notes a line before its first wait, so an empty trace proves the body never
  // began. Calling the coroutine only makes the Routine, and StartRoutine is what runs it.
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_TRUE(tw.Log().Contains("'sleeper'"));
}

// The throw comes at 0.04 s, in frame 2, while a sibling on the same component and a routine on
// another object are mid-way. Each of those must still reach its full five notes.
TEST_F(Routines, AnErrorEndsOnlyTheRoutineThatThrewAndIsLogged) {
  auto& r = MakeRunner();
  auto& other = MakeRunner("other");
  RoutineHandle broken = r.StartRoutine(r.ThrowAfter(0.04f));
  RoutineHandle sibling = r.StartRoutine(r.Frames(5, "sibling"));
  RoutineHandle elsewhere = other.StartRoutine(other.Frames(5, "elsewhere"));
  tw.RunFrames(2);
  EXPECT_FALSE(broken.Running());
  EXPECT_TRUE(sibling.Running());
  EXPECT_TRUE(tw.Log().Contains("A routine ended with an error: broken routine"));
  tw.RunFrames(3);
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "sibling"), 5);
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "elsewhere"), 5);
  EXPECT_EQ(tw.Errors().Count(), 1);  // counted with every error the engine catches
}

TEST_F(Routines, AnErrorBeforeTheFirstWaitReturnsAnEndedHandle) {
  auto& r = MakeRunner();
  // The exception does not pass through StartRoutine to the caller; it is logged, and the returned
  // handle has already ended.
  RoutineHandle h = r.StartRoutine(r.ThrowAtOnce());
  EXPECT_FALSE(h.Running());
  EXPECT_TRUE(tw.Log().Contains("broken at once"));
  EXPECT_EQ(tw->Routines().WaitingCount(), 0u);
}

TEST_F(Routines, ARoutineStartsAnotherThatRunsAtOnceAndKeepsItsOwnTime) {
  auto& r = MakeRunner();
  r.StartRoutine(r.StartsAnother());
  EXPECT_EQ(trace.lines, (Lines{"outer begins", "inner begins", "outer after start"}));
  EXPECT_TRUE(r.inner.Running());
  // Both waits begin at clock 0, so the inner one of 0.04 s ends in frame 2 and the outer one of
  // 0.1 s in frame 5.
  tw.RunFrames(5);
  EXPECT_EQ(trace.lines,
            (Lines{"outer begins", "inner begins", "outer after start", "inner resumes", "outer resumes"}));
  EXPECT_EQ(trace.frames[3], 2);
  EXPECT_EQ(trace.frames[4], 5);
}

TEST_F(Routines, ARoutineStartedFromAResumedRoutineWaitsItsWholeTime) {
  auto& r = MakeRunner();
  struct Chain {
    static Routine Outer(Runner& self) {
      co_await WaitFrame{};
      self.inner = self.StartRoutine(self.WaitThenNote(0.04f, "inner"));
    }
  };
  r.StartRoutine(Chain::Outer(r));
  tw.RunFrames(1);  // the outer resumes at frame 1 and starts the inner at clock 0.02
  ASSERT_EQ(trace.lines, (Lines{"inner begins"}));
  tw.RunFrames(1);
  // The inner wait is due at 0.06, so it must still be pending at 0.04. Counted from clock 0 it
  // would have ended here.
  EXPECT_EQ(trace.lines.size(), 1u);
  tw.RunFrames(1);
  EXPECT_EQ(trace.lines.back(), "inner resumes");
  EXPECT_EQ(trace.frames.back(), 3);
}

// StopRoutine called from inside the body does not unwind it: the code runs on to the next
// co_await and goes no further.
TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
  auto& r = MakeRunner();
  r.self = r.StartRoutine(r.StopsItself());
  tw.RunFrames(5);
  EXPECT_EQ(trace.lines, (Lines{"stopping", "still in the same step"}));
  EXPECT_FALSE(r.self.Running());
  EXPECT_EQ(tw->Routines().WaitingCount(), 0u);
}

TEST_F(Routines, ARoutineStoppedByAnEarlierOneInTheSameFrameDoesNotResume) {
  auto& r = MakeRunner();
  RoutineHandle victim;
  // Start order matters. Both routines are due in frame 1, and the stopper resumes first only
  // because it was started first. The victim handle is still empty here and is filled by the next
  // statement, before any frame runs.
  r.StartRoutine(r.Stops(&victim));
  victim = r.StartRoutine(r.Frames(3, "victim"));
  tw.RunFrames(3);
  EXPECT_EQ(trace.lines, (Lines{"stopped the other"}));
  EXPECT_FALSE(victim.Running());
}

TEST_F(Routines, ManyRoutinesEndingTogetherLeaveNoneWaiting) {
  auto& r = MakeRunner();
  std::vector<RoutineHandle> handles;
  // The waits cycle through 0, 0.02, 0.04 and 0.06 s, 25 routines each. A zero wait also takes one
  // frame, so 50 routines end in frame 1 and 25 in each of frames 2 and 3. Each notes twice, which
  // gives 200 lines.
  for (int i = 0; i < 100; ++i) handles.push_back(r.StartRoutine(r.WaitThenNote(0.02f * (i % 4), "w")));
  EXPECT_EQ(tw->Routines().WaitingCount(), 100u);
  tw.RunFrames(4);
  EXPECT_EQ(tw->Routines().WaitingCount(), 0u);
  EXPECT_EQ(trace.lines.size(), 200u);
  for (const auto& h : handles) EXPECT_FALSE(h.Running());
}

}  // namespace
