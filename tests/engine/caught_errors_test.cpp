// Every error the engine catches is counted, wherever it was caught: the program's summary shows the
// count, so a game that fails in a hook over and over cannot report "no errors".
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"
#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using salon_test::HookJournal;
using salon_test::HookRecorder;
using salon_test::TestWorld;

// Waits first, so the throw comes when the routine is resumed in a later frame and not inside the
// hook that started it.
engine::Routine ThrowAfterAFrame() {
  co_await engine::WaitFrame{};
  throw std::runtime_error("a routine failed");
}

engine::Task ThrowInATask() {
  co_await engine::WaitFrames{1};
  throw std::runtime_error("a task failed");
}

// One place where an error can arise. `arrange` sets up a fresh recorder so that it fails there
// once.
struct Failing {
  const char* name;
  std::function<void(HookRecorder&)> arrange;
};

void Fail(HookRecorder&) { throw std::runtime_error("a hook failed"); }

const Failing kFailures[] = {
    {"CreationHook", [](HookRecorder& r) { r.onCreation = Fail; }},
    {"StartHook", [](HookRecorder& r) { r.onStart = Fail; }},
    {"EachFrameHook", [](HookRecorder& r) {
       // Throws on a single frame. Without the test on framesSeen it could throw on each of the
       // five frames, and the count would not be 1.
       r.onFrame = [](HookRecorder& self) {
         if (self.framesSeen == 1) Fail(self);
       };
     }},
    {"Routine", [](HookRecorder& r) {
       r.onStart = [](HookRecorder& self) { self.StartRoutine(ThrowAfterAFrame()); };
     }},
    {"Task", [](HookRecorder& r) { r.onStart = [](HookRecorder& self) { self.GetWorld().RunTask(ThrowInATask()); }; }},
};

class CaughtErrors : public testing::TestWithParam<Failing> {};

void PrintTo(const Failing& failing, std::ostream* out) { *out << failing.name; }

TEST_P(CaughtErrors, AreCountedOnceEach) {
  // Declared before the world so that it outlives the recorder, which is given the journal.
  HookJournal journal;
  TestWorld tw;
  engine::Template tmpl = [&](engine::World& w) -> engine::SceneObject& {
    auto& object = w.CreateObject("failing");
    // The failure is arranged while the template is still building the object, so even the
    // creation hook is in place in time.
    GetParam().arrange(object.AddComponent<HookRecorder>(journal, "failing"));
    return object;
  };
  tw->CreateCopy(tmpl);
  // Leaves frames for the routine and the task to resume and throw, and for a second, wrong count
  // to show.
  tw.RunFrames(5);
  EXPECT_EQ(tw.Errors().Count(), 1);
  ASSERT_EQ(tw.Errors().Messages().size(), 1u);
  // The word "failed" is in all three messages thrown above, so one check fits each case.
  EXPECT_NE(tw.Errors().Messages()[0].find("failed"), std::string::npos) << tw.Errors().Messages()[0];
}

INSTANTIATE_TEST_SUITE_P(Where, CaughtErrors, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
