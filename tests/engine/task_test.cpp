/*
 * Checks how a world runs coroutine tasks: RunTask executes a task at once up to its first wait,
 * and later frames resume it when its milliseconds or frames have passed. The task bodies write
 * down lines or frame numbers, which the tests compare after running a set number of frames.
 * Cancelling a token ends a waiting task silently and lets go of its locals, while another
 * exception is reported and ends that task alone. Frames are 0.02 s long unless a test asks for
 * another length, and many expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using engine::CancellationSource;
using engine::CancellationToken;
using engine::Task;
using engine::WaitFrames;
using engine::WaitMilliseconds;
using salon_test::Lines;
using salon_test::TestWorld;

// The two vectors run in step: Note adds to both, so frames[i] is the frame in which lines[i] was
// written.
struct Trace {
  std::vector<std::string> lines;
  std::vector<int64_t> frames;
};

// Counts its own destruction, so a test sees that an ended task let go of its locals.
struct Guard {
  int* destroyed;
  ~Guard() { ++*destroyed; }
};

class Tasks : public ::testing::Test {
 public:
  void Note(const std::string& line) {
    trace.lines.push_back(line);
    trace.frames.push_back(tw->GetClock().FrameCount());
  }

  // The label is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference to a temporary string would dangle after the first wait.
  Task WaitMs(int ms, std::string label, CancellationToken token = {}) {
    Note(label + " begins");
    co_await WaitMilliseconds{ms, token};
    Note(label + " resumes");
  }
  Task WaitFr(int frames, std::string label, CancellationToken token = {}) {
    Note(label + " begins");
    co_await WaitFrames{frames, token};
    Note(label + " resumes");
  }
  Task Repeat(int times, std::string label) {
    for (int i = 0; i < times; ++i) {
      // The wait comes before the note, so Repeat with 3 writes nothing when started and then one
      // line in each of the next three frames.
      co_await WaitFrames{1};
      Note(label);
    }
  }
  Task GuardedWait(CancellationToken token, int* destroyed) {
    Guard guard{destroyed};
    co_await WaitMilliseconds{1000, token};
    Note("after the cancelled wait");
  }
  Task ThrowAfter(int frames) {
    co_await WaitFrames{frames};
    throw std::runtime_error("broken task");
  }
  Task ThrowAtOnce() {
    throw std::logic_error("broken at once");
    // Never reached, but its presence makes the function a coroutine. Without it the exception
    // would leave the call itself, before RunTask was handed a task to report on.
    co_return;
  }
  Task StartsAnother() {
    Note("outer begins");
    tw->RunTask(WaitMs(40, "inner"));
    Note("outer after start");
    co_await WaitFrames{1};
    tw->RunTask(WaitFr(1, "second inner"));
    Note("outer resumes");
  }

  Trace trace;
  TestWorld tw;
};

// Timing

struct MsCase {
  float frameTime;
  float timeScale;
  int milliseconds;
  int resumesAtFrame;
};

void PrintTo(const MsCase& c, std::ostream* os) {
  *os << c.milliseconds << " ms at " << c.frameTime << " s frames, time scale " << c.timeScale;
}

class TaskMilliseconds : public ::testing::TestWithParam<MsCase> {};

// Takes the world and the vector by reference, and the suspended task goes on using them, so the
// caller has to keep both alive until it ends.
Task NoteAfterMs(TestWorld& tw, int ms, std::vector<int64_t>& frames) {
  frames.push_back(tw->GetClock().FrameCount());
  co_await WaitMilliseconds{ms};
  frames.push_back(tw->GetClock().FrameCount());
}

TEST_P(TaskMilliseconds, ResumeOnTheFirstFrameWhoseScaledClockReachedTheWait) {
  const MsCase& c = GetParam();
  std::vector<int64_t> frames;
  TestWorld tw(c.frameTime);
  tw->GetClock().SetTimeScale(c.timeScale);
  tw->RunTask(NoteAfterMs(tw, c.milliseconds, frames));
  ASSERT_EQ(frames.size(), 1u);  // ran at once up to its wait
  tw.RunFrames(c.resumesAtFrame - 1);
  EXPECT_EQ(frames.size(), 1u) << "resumed before frame " << c.resumesAtFrame;
  tw.RunFrames(1);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], c.resumesAtFrame);
  EXPECT_EQ(tw->Tasks().WaitingCount(), 0u);
}

// At 0.03 s a frame, 100 ms is not yet reached in frame 3 (0.09 s) but is in frame 4 (0.12 s). At
// 0.02 s, 20 ms ends exactly on frame 1 and 21 ms needs frame 2. A wait of 0 ms still takes one
// frame.
INSTANTIATE_TEST_SUITE_P(Boundaries, TaskMilliseconds,
                         ::testing::Values(MsCase{0.02f, 1.f, 100, 5}, MsCase{0.03f, 1.f, 100, 4},
                                           MsCase{0.02f, 1.f, 20, 1}, MsCase{0.02f, 1.f, 21, 2},
                                           MsCase{0.02f, 1.f, 0, 1}, MsCase{0.25f, 1.f, 100, 1},
                                           MsCase{0.02f, 1.f, 1000, 50},
                                           // half the time scale: twice the frames, twice the real time
                                           MsCase{0.02f, 0.5f, 100, 10}, MsCase{0.02f, 0.5f, 1000, 100}));

TEST(TaskTimeScale, HalfTheScaleDoublesTheUnscaledTimeOfAWait) {
  TestWorld tw;
  tw->GetClock().SetTimeScale(0.5f);
  std::vector<int64_t> frames;
  tw->RunTask(NoteAfterMs(tw, 500, frames));
  // Each frame adds 0.01 s of scaled time, so 500 ms takes 50 frames, which are 1 s unscaled.
  ASSERT_TRUE(tw.RunUntil([&] { return frames.size() == 2; }));
  EXPECT_NEAR(tw->GetClock().UnscaledTime(), 1.0, 1e-4);
  EXPECT_NEAR(tw.Time(), 0.5, 1e-4);
}

TEST_F(Tasks, AWaitCountsInScaledTimeFromWhenItBegan) {
  tw->GetClock().SetTimeScale(0.5f);
  tw.RunFrames(10);  // scaled clock at 0.1, unscaled at 0.2
  tw->RunTask(WaitMs(100, "w"));
  tw.RunFrames(9);
  EXPECT_EQ(trace.lines.size(), 1u);
  tw.RunFrames(1);
  ASSERT_EQ(trace.lines.size(), 2u);
  // Each frame adds 0.01 s to the scaled clock, so a wait begun at 0.1 ends at 0.2, in frame 20.
  // Measured in unscaled time it would have ended in frame 15.
  EXPECT_EQ(trace.frames[1], 20);
}

// Started before the tasks phase of a frame (here by a routine), a task still waits a later frame.
TEST_F(Tasks, ATaskStartedEarlierInAFrameFirstResumesNextFrame) {
  struct Starter : engine::Component {
    // Reaches the fixture from inside the component, which needs the fixture's members to be
    // public.
    Tasks* test = nullptr;
    engine::Routine StartTasksLater() {
      co_await engine::WaitFrame{};
      test->tw->RunTask(test->WaitFr(1, "frames"));
      test->tw->RunTask(test->WaitMs(0, "ms"));
    }
  };
  auto& starter = tw->CreateObject("starter").AddComponent<Starter>();
  starter.test = this;
  starter.StartRoutine(starter.StartTasksLater());
  tw.RunFrames(3);
  EXPECT_EQ(trace.lines, (Lines{"frames begins", "ms begins", "frames resumes", "ms resumes"}));
  EXPECT_EQ(trace.frames, (std::vector<int64_t>{1, 1, 2, 2}));
}

struct FramesCase {
  int frames;
  // Counted from the start of the task, not of the world: the test starts it at frame 2, so 3 here
  // means frame 5.
  int resumesAtFrame;
};

void PrintTo(const FramesCase& c, std::ostream* os) {
  *os << c.frames << " frames";
}

class TaskFrames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(TaskFrames, ResumeAfterThatManyFrames) {
  const FramesCase& c = GetParam();
  TestWorld tw;
  tw.RunFrames(2);
  std::vector<int64_t> frames;
  // The body captures nothing and gets all it needs as parameters, since parameters are kept in
  // the coroutine's frame whereas captures would stay in the lambda object.
  auto body = [](TestWorld& tw, int n, std::vector<int64_t>& out) -> Task {
    co_await WaitFrames{n};
    out.push_back(tw->GetClock().FrameCount());
  };
  tw->RunTask(body(tw, c.frames, frames));
  tw.RunFrames(10);
  EXPECT_EQ(frames, (std::vector<int64_t>{2 + c.resumesAtFrame}));
}

// Zero and negative counts behave like 1: the task still waits for the next frame.
INSTANTIATE_TEST_SUITE_P(Counts, TaskFrames,
                         ::testing::Values(FramesCase{1, 1}, FramesCase{3, 3}, FramesCase{0, 1},
                                           FramesCase{-2, 1}));

TEST_F(Tasks, FrameWaitsIgnoreTimeScaleAndMillisecondWaitsHoldAtZero) {
  tw->GetClock().SetTimeScale(0.f);
  tw->RunTask(WaitFr(2, "frames"));
  tw->RunTask(WaitMs(10, "ms"));
  // At time scale 0 the scaled clock stands still, so even 10 ms never passes, however many frames
  // run.
  tw.RunFrames(30);
  EXPECT_EQ(trace.lines, (Lines{"frames begins", "ms begins", "frames resumes"}));
}

TEST_F(Tasks, ResumeEveryFrameInTheOrderTheyWereStarted) {
  tw->RunTask(Repeat(3, "a"));
  tw->RunTask(Repeat(3, "b"));
  tw.RunFrames(4);
  EXPECT_EQ(trace.lines, (Lines{"a", "b", "a", "b", "a", "b"}));
}

// Cancellation and errors

struct CancelCase {
  const char* label;
  bool framesWait;
  bool cancelBeforeTheWait;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << c.label;
}

class TaskCancellation : public ::testing::TestWithParam<CancelCase> {};

TEST_P(TaskCancellation, EndsTheTaskQuietly) {
  const CancelCase& c = GetParam();
  std::vector<std::string> lines;
  int destroyed = 0;
  TestWorld tw;
  CancellationSource source;
  // The body still runs up to its wait when the token is already cancelled, so "begins" is
  // expected in every case.
  if (c.cancelBeforeTheWait) source.Cancel();
  auto body = [](CancellationToken token, bool frames, std::vector<std::string>& out,
                 int* destroyed) -> Task {
    Guard guard{destroyed};
    out.push_back("begins");
    if (frames) {
      co_await WaitFrames{100, token};
    } else {
      co_await WaitMilliseconds{2000, token};
    }
    out.push_back("resumes");
  };
  tw->RunTask(body(source.Token(), c.framesWait, lines, &destroyed));
  tw.RunFrames(3);
  // In the case that was cancelled up front this is a second Cancel, and the locals must still be
  // let go just once.
  source.Cancel();
  // 200 frames are 4 s, beyond both the 100 frames and the 2000 ms, so a wait that had ignored the
  // token would have written "resumes".
  tw.RunFrames(200);
  EXPECT_EQ(lines, (Lines{"begins"}));
  EXPECT_EQ(destroyed, 1);  // its locals were let go
  EXPECT_EQ(tw.Errors().Count(), 0);
  EXPECT_TRUE(tw.Log().Lines().empty());
  EXPECT_EQ(tw->Tasks().WaitingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, TaskCancellation,
                         ::testing::Values(CancelCase{"Milliseconds", false, false},
                                           CancelCase{"Frames", true, false},
                                           CancelCase{"AlreadyCancelled", false, true}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) {
                           // The label becomes part of the test's name, so it has to be unique and
                           // free of spaces and punctuation.
                           return std::string(info.param.label);
                         });

TEST_F(Tasks, CancellingOneTokenLeavesTasksWithOtherTokensWaiting) {
  CancellationSource first;
  CancellationSource second;
  tw->RunTask(WaitMs(100, "first", first.Token()));
  tw->RunTask(WaitMs(100, "second", second.Token()));
  tw->RunTask(WaitMs(100, "free"));
  first.Cancel();
  tw.RunFrames(5);
  EXPECT_EQ(trace.lines,
            (Lines{"first begins", "second begins", "free begins", "second resumes", "free resumes"}));
}

// Every wait copies the token into a temporary; a copy released twice would free the shared flag
// while the source still holds it (a crash, or a sanitizer report).
TEST_F(Tasks, OneTokenServesManyWaitsAndStillCancels) {
  CancellationSource source;
  int waits = 0;
  auto body = [](CancellationToken token, int& waits) -> Task {
    for (;;) {
      co_await WaitFrames{1, token};
      co_await WaitMilliseconds{20, token};
      ++waits;
    }
  };
  tw->RunTask(body(source.Token(), waits));
  tw->RunTask(body(source.Token(), waits));
  tw.RunFrames(100);
  // One round takes two frames, one for each wait, so 100 frames give 50 rounds in each of the two
  // tasks. The loop has no exit of its own; only the cancelling below ends it.
  EXPECT_EQ(waits, 100);
  source.Cancel();
  EXPECT_TRUE(source.Cancelled());
  tw.RunFrames(2);
  EXPECT_EQ(tw->Tasks().WaitingCount(), 0u);
  EXPECT_EQ(tw.Errors().Count(), 0);
}

TEST_F(Tasks, AnyOtherErrorIsReportedAndEndsOnlyThatTask) {
  tw->RunTask(ThrowAfter(2));
  tw->RunTask(Repeat(4, "other"));
  tw.RunFrames(2);
  EXPECT_EQ(tw.Errors().Count(), 1);
  ASSERT_EQ(tw.Errors().Messages().size(), 1u);
  EXPECT_EQ(tw.Errors().Messages()[0], "task: broken task");
  EXPECT_TRUE(tw.Log().Contains("broken task"));
  tw.RunFrames(5);
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "other"), 4);
  EXPECT_EQ(tw.Errors().Count(), 1);
  EXPECT_EQ(tw->Tasks().WaitingCount(), 0u);
}

TEST_F(Tasks, AnErrorBeforeTheFirstWaitIsReportedFromRun) {
  tw->RunTask(ThrowAtOnce());
  tw->RunTask(ThrowAtOnce());
  // No frame has run yet: both errors were reported during RunTask and did not pass to its caller.
  EXPECT_EQ(tw.Errors().Count(), 2);
  EXPECT_EQ(tw.Errors().Messages()[1], "task: broken at once");
  EXPECT_EQ(tw->Tasks().WaitingCount(), 0u);
}

// Starting tasks from tasks, and tasks outliving objects

TEST_F(Tasks, TasksStartedInsideTasksRunAtOnceUpToTheirFirstWait) {
  tw->RunTask(StartsAnother());
  EXPECT_EQ(trace.lines, (Lines{"outer begins", "inner begins", "outer after start"}));
  tw.RunFrames(1);
  EXPECT_EQ(trace.lines, (Lines{"outer begins", "inner begins", "outer after start", "second inner begins",
                                "outer resumes"}));
  // 40 ms from the clock at 0 and one frame from frame 1 both end at frame 2.
  tw.RunFrames(1);
  ASSERT_EQ(trace.lines.size(), 7u);
  EXPECT_EQ(trace.lines[5], "inner resumes");
  EXPECT_EQ(trace.lines[6], "second inner resumes");
  EXPECT_EQ(trace.frames, (std::vector<int64_t>{0, 0, 0, 1, 1, 2, 2}));
}

TEST_F(Tasks, ManyTasksStartedWhileTasksResumeAreAllKept) {
  struct Spawn {
    static Task Parent(TestWorld& tw, int& done) {
      co_await WaitFrames{1};
      // The children are added while the world is resuming its waiting tasks, so the set of tasks
      // grows by hundreds in the middle of that work and must not lose an entry.
      for (int i = 0; i < 300; ++i) tw->RunTask(Child(done));
    }
    static Task Child(int& done) {
      co_await WaitFrames{1};
      ++done;
    }
  };
  int done = 0;
  for (int i = 0; i < 3; ++i) tw->RunTask(Spawn::Parent(tw, done));
  tw.RunFrames(1);
  // The three parents have ended and their 3 x 300 children are all waiting, none of them resumed
  // in the frame that started it.
  EXPECT_EQ(tw->Tasks().WaitingCount(), 900u);
  tw.RunFrames(1);
  EXPECT_EQ(done, 900);
  EXPECT_EQ(tw->Tasks().WaitingCount(), 0u);
}

class Starter : public engine::Component {};

TEST_F(Tasks, BelongToNoObjectAndOutliveTheOneThatStartedThem) {
  auto& o = tw->CreateObject("starter");
  auto& starter = o.AddComponent<Starter>();
  // The body is the fixture's and touches nothing of the component, so it can go on after the
  // component is gone. Its 100 ms take five frames, all of them run after the destruction was
  // asked for.
  starter.RunTask(WaitMs(100, "task"));
  o.SetActiveSelf(false);
  tw->Destroy(o);
  tw.RunFrames(5);
  EXPECT_EQ(trace.lines, (Lines{"task begins", "task resumes"}));
}

}  // namespace
