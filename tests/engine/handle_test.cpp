/*
 * Checks that a Handle works while its target lives, and reads as null and throws
 * DestroyedObjectError once the target is gone. The parameterized test takes handles to an object,
 * its component, an interface and its transform, then runs one of several ways of destroying them.
 * The remaining tests cover the moment a delayed destruction takes effect, handles to interfaces,
 * comparison, and a routine whose target disappears while it waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using engine::DestroyedObjectError;
using engine::Handle;
using engine::HandleTo;
using engine::SceneObject;
using salon_test::TestWorld;

// Has no link to Component, so a handle to it has to find the component behind the interface
// before it can follow a life.
class Counter {
 public:
  virtual ~Counter() = default;
  virtual int Add() = 0;
};

class Tally : public engine::Component, public Counter {
 public:
  // Returns the running count, so results of 1 and then 2 through two handles show that both reach
  // the same component.
  int Add() override { return ++count; }
  int count = 0;
};

// An interface implemented by something that is not a component.
class LooseCounter : public Counter {
 public:
  int Add() override { return 1; }
};

// Every way of reaching through a handle must throw once its target is gone.
template <class T>
void ExpectEveryUseThrows(const Handle<T>& h) {
  // Asking about a dead handle is allowed: comparisons, the bool test, Alive and Raw answer
  // without throwing. Only the three ways of reaching the target below throw.
  EXPECT_TRUE(h == nullptr);
  EXPECT_FALSE(h != nullptr);
  EXPECT_FALSE(static_cast<bool>(h));
  EXPECT_FALSE(h.Alive());
  EXPECT_EQ(h.Raw(), nullptr);
  EXPECT_THROW(h.Get(), DestroyedObjectError);
  EXPECT_THROW((void)h.operator->(), DestroyedObjectError);
  EXPECT_THROW((void)*h, DestroyedObjectError);
}

struct DestroyCase {
  // Also becomes the test's name, so it must be made of letters and digits and differ from case to
  // case.
  const char* label;
  // Destroys the target, given the object, its child and the component on the child.
  std::function<void(TestWorld&, SceneObject& parent, SceneObject& child, Tally& tally)> destroy;
  bool objectGone;  // whether the child object itself is gone too, not only the component
};

// Found by GoogleTest through the argument's type; without it a failure would print the case as
// raw bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) {
  *os << c.label;
}

class HandleAfterDestruction : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(HandleAfterDestruction, ReadsAsNullAndThrowsWhenUsed) {
  TestWorld tw;
  // LoadAnotherScene loads index 1, so the list needs a second entry. Both scenes build nothing,
  // leaving no new objects to confuse the check.
  engine::SceneList scenes{{"first", [](engine::World&) {}}, {"second", [](engine::World&) {}}};
  tw->SetSceneList(scenes);
  auto& parent = tw->CreateObject("parent");
  auto& child = tw->CreateObject("child", &parent);
  auto& tally = child.AddComponent<Tally>();
  Handle<SceneObject> object = child.GetHandle();
  Handle<Tally> component = HandleTo(&tally);
  Handle<Counter> asInterface = HandleTo<Counter>(&tally);
  Handle<engine::Transform> transform = HandleTo(&child.GetTransform());

  // Used once while everything is alive, so the later failures can only come from the destruction.
  EXPECT_EQ(asInterface->Add(), 1);
  EXPECT_EQ(object->Name(), "child");
  GetParam().destroy(tw, parent, child, tally);

  ExpectEveryUseThrows(component);
  ExpectEveryUseThrows(asInterface);
  if (GetParam().objectGone) {
    ExpectEveryUseThrows(object);
    ExpectEveryUseThrows(transform);
  } else {
    // Destroying the component alone leaves its object usable, and the object no longer finds the
    // component.
    EXPECT_EQ(object->Name(), "child");
    EXPECT_EQ(object->Find<Tally>(), nullptr);
  }
}

// Each function must return with the target already gone. The Destroy cases therefore run frames
// afterwards, while LoadScene is expected to have cleared the old objects by the time it returns.
INSTANTIATE_TEST_SUITE_P(
    Ways, HandleAfterDestruction,
    ::testing::Values(DestroyCase{"DestroyTheObject",
                                  [](TestWorld& tw, SceneObject&, SceneObject& child, Tally&) {
                                    tw->Destroy(child);
                                    tw.RunFrames(1);
                                  },
                                  true},
                      DestroyCase{"DestroyTheParent",
                                  [](TestWorld& tw, SceneObject& parent, SceneObject&, Tally&) {
                                    tw->Destroy(parent);
                                    tw.RunFrames(1);
                                  },
                                  true},
                      DestroyCase{"DestroyTheComponent",
                                  [](TestWorld& tw, SceneObject&, SceneObject&, Tally& tally) {
                                    tw->Destroy(tally);
                                    tw.RunFrames(1);
                                  },
                                  false},
                      DestroyCase{"DestroyAfterADelay",
                                  [](TestWorld& tw, SceneObject&, SceneObject& child, Tally&) {
                                    tw->Destroy(child, 0.5f);
                                    // Covers the whole delay, so the destruction falls due within
                                    // this run.
                                    tw.RunSeconds(0.5);
                                  },
                                  true},
                      DestroyCase{"LoadAnotherScene",
                                  [](TestWorld& tw, SceneObject&, SceneObject&, Tally&) { tw->LoadScene(1); },
                                  true}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.label); });

TEST(Handles, StayValidUntilTheDestructionTakesEffect) {
  TestWorld tw;
  auto& o = tw->CreateObject("o");
  auto& tally = o.AddComponent<Tally>();
  auto h = HandleTo(&tally);
  // At the test world's 0.02 s per frame, 0.1 s is five frames: after four, 0.08 s have passed and
  // the target lives; the fifth ends it.
  tw->Destroy(o, 0.1f);
  tw.RunFrames(4);
  ASSERT_TRUE(h != nullptr);
  EXPECT_EQ(h->Add(), 1);
  tw.RunFrames(1);
  EXPECT_TRUE(h == nullptr);
}

TEST(Handles, ToInterfacesConvertFromComponentHandlesAndNeedAComponentBehind) {
  TestWorld tw;
  auto& o = tw->CreateObject("o");
  auto& tally = o.AddComponent<Tally>();
  Handle<Tally> concrete = HandleTo(&tally);
  Handle<Counter> converted = concrete;
  // Reaches the interface by a look-up on the object, while the handle above was converted from
  // one to the concrete type.
  Handle<Counter> looked = HandleTo(o.Find<Counter>());
  EXPECT_EQ(converted->Add(), 1);
  EXPECT_EQ(looked->Add(), 2);
  // Equality goes by the component behind the handle, whatever type it is seen through and
  // whichever side it stands on.
  EXPECT_TRUE(converted == looked);
  EXPECT_TRUE(converted == concrete);
  EXPECT_TRUE(concrete == converted);
  // The interface and the component base are unrelated classes of one object.
  EXPECT_TRUE(converted == HandleTo<engine::Component>(&tally));
  // A second component of the same type on the same object: sharing an owner must not make two
  // handles equal.
  auto& other = o.AddComponent<Tally>();
  EXPECT_FALSE(converted == HandleTo<Counter>(&other));
  EXPECT_FALSE(HandleTo<engine::Component>(&other) == converted);

  // Without a component behind it there is no life to follow, so no handle is made.
  LooseCounter loose;
  EXPECT_TRUE(HandleTo<Counter>(&loose) == nullptr);
  EXPECT_TRUE(HandleTo<Counter>(nullptr) == nullptr);

  // Only the component goes; the object stays, which shows that the handle follows the component
  // and not its owner.
  tw->Destroy(tally);
  tw.RunFrames(1);
  ExpectEveryUseThrows(converted);
  // A handle converted from one already dead is null from the start.
  Handle<Counter> late = concrete;
  ExpectEveryUseThrows(late);
}

TEST(Handles, CompareByTargetAndAllDeadHandlesEqualNull) {
  TestWorld tw;
  auto& a = tw->CreateObject("a");
  auto& b = tw->CreateObject("b");
  Handle<SceneObject> ha = a.GetHandle();
  Handle<SceneObject> hb = b.GetHandle();
  Handle<SceneObject> none;
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(ha == a.GetHandle());
  EXPECT_FALSE(ha == hb);
  // The same comparison turns true further down, once the target of ha is gone.
  EXPECT_FALSE(ha == none);
  EXPECT_THROW(none.Get(), DestroyedObjectError);

  tw->Destroy(a);
  tw.RunFrames(1);
  // A handle that lost its target and one that never had any are equal, since both read as null.
  EXPECT_TRUE(ha == none);
  EXPECT_FALSE(ha == hb);
  ha.Reset();
  EXPECT_TRUE(ha == nullptr);
}

class Follower : public engine::Component {
 public:
  // Kept as a handle so that the routine notices after its wait if the target has gone; a plain
  // pointer would give no sign.
  Handle<Tally> target;
  int reached = 0;
  engine::Routine VisitLater() {
    co_await engine::WaitSeconds{0.1f};
    target->Add();  // throws if the target went away while this routine waited
    // Reached only if the call above returned, so the count shows how many visits succeeded.
    ++reached;
  }
};

TEST(Handles, UsedAfterAWaitThrowAndEndOnlyThatRoutine) {
  TestWorld tw;
  auto& o = tw->CreateObject("follower");
  auto& follower = o.AddComponent<Follower>();
  auto& other = tw->CreateObject("other");
  follower.target = HandleTo(&other.AddComponent<Tally>());
  auto early = follower.StartRoutine(follower.VisitLater());
  // Destroyed before the routine's 0.1 s wait is over, so the routine resumes with a dead handle.
  tw->Destroy(other);
  tw.RunSeconds(0.1);
  EXPECT_FALSE(early.Running());
  EXPECT_EQ(follower.reached, 0);
  // The exception ends the routine and appears in the log; it does not come out of RunSeconds.
  EXPECT_TRUE(tw.Log().Contains("has been destroyed"));

  auto& third = tw->CreateObject("third");
  follower.target = HandleTo(&third.AddComponent<Tally>());
  // A new routine on the same component still works, so the earlier failure did not disable the
  // follower.
  follower.StartRoutine(follower.VisitLater());
  tw.RunSeconds(0.1);
  EXPECT_EQ(follower.reached, 1);
}

}  // namespace
