// The frame calls a component's each-frame, after-each-frame and physics-step hooks only if its class
// has them; these classes declare them every way a class can, so none is ever missed.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "tests/support/test_world.h"

namespace {

using engine::Component;

struct Calls {
  int frames = 0;
  int afterFrames = 0;
  int physicsSteps = 0;
};

class ProtectedHooks : public Component {
 public:
  Calls calls;

 protected:
  void EachFrame() override { ++calls.frames; }
  void AfterEachFrame() override { ++calls.afterFrames; }
  void EachPhysicsStep() override { ++calls.physicsSteps; }
};

class PublicHooks : public Component {
 public:
  Calls calls;
  void EachFrame() override { ++calls.frames; }
  void AfterEachFrame() override { ++calls.afterFrames; }
  void EachPhysicsStep() override { ++calls.physicsSteps; }
};

class PrivateHooks : public Component {
 public:
  Calls calls;

 private:
  void EachFrame() override { ++calls.frames; }
  void AfterEachFrame() override { ++calls.afterFrames; }
  void EachPhysicsStep() override { ++calls.physicsSteps; }
};

// The hooks come from a base class; the class itself adds none.
class InheritedHooks : public ProtectedHooks {};

// Only one hook of its own, beside a base without any.
class Plain : public Component {};
class OneHookOverPlain : public Plain {
 public:
  Calls calls;

 protected:
  void AfterEachFrame() override { ++calls.afterFrames; }
};

template <class T>
Calls RunTwoSeconds() {
  salon_test::TestWorld tw(0.02f);
  T& component = tw->CreateObject("o").AddComponent<T>();
  tw.RunFrames(100);
  return component.calls;
}

struct HookCase {
  const char* name;
  Calls (*run)();
  Calls expected;
};
void PrintTo(const HookCase& c, std::ostream* out) { *out << c.name; }

class FrameHooks : public ::testing::TestWithParam<HookCase> {};

// 100 frames of 0.02 s: the first frame runs the start hooks before the each-frame ones, and a
// physics step every frame.
TEST_P(FrameHooks, AreCalledWhateverWayTheClassDeclaresThem) {
  const Calls calls = GetParam().run();
  EXPECT_EQ(calls.frames, GetParam().expected.frames);
  EXPECT_EQ(calls.afterFrames, GetParam().expected.afterFrames);
  EXPECT_EQ(calls.physicsSteps, GetParam().expected.physicsSteps);
}

INSTANTIATE_TEST_SUITE_P(Classes, FrameHooks,
                         ::testing::Values(HookCase{"Protected", &RunTwoSeconds<ProtectedHooks>, {100, 100, 99}},
                                           HookCase{"Public", &RunTwoSeconds<PublicHooks>, {100, 100, 99}},
                                           HookCase{"Private", &RunTwoSeconds<PrivateHooks>, {100, 100, 99}},
                                           HookCase{"FromABaseClass", &RunTwoSeconds<InheritedHooks>, {100, 100, 99}},
                                           HookCase{"OneOfItsOwn", &RunTwoSeconds<OneHookOverPlain>, {0, 100, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
