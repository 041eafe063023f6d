/*
 * Checks how a world loads scenes: when the build, the creation and start hooks and the
 * destruction of the old scene happen relative to one another and to the frame. Scenes are
 * functions that build objects, usually with recorders that write their hooks into a shared
 * journal, so a test can load, run frames and compare the journal's lines. Loads asked for from
 * inside hooks and frames are the delicate part, because they have to wait until the work in
 * progress is over.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::World;
using salon_test::HookJournal;
using salon_test::HookRecorder;
using salon_test::Lines;
using salon_test::TestWorld;

class LoadWatcher : public engine::WorldSystem {
 public:
  explicit LoadWatcher(World&) {}
  std::vector<int> loaded;
  void SceneLoaded(int sceneIndex) override { loaded.push_back(sceneIndex); }
};

// Two scenes of two objects each ("<scene>.a" with a child "<scene>.a.child", and "<scene>.b"),
// every one with a recorder.
class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    engine::SceneList list;
    for (const char* scene : {"first", "second"}) {
      list.push_back({scene, [this, scene](World& w) {
                        const std::string s = scene;
                        journal.Add(s + " built");
                        auto& a = w.CreateObject(s + ".a");
                        a.AddComponent<HookRecorder>(journal, s + ".a");
                        auto& child = w.CreateObject(s + ".a.child", &a);
                        child.AddComponent<HookRecorder>(journal, s + ".a.child");
                        auto& b = w.CreateObject(s + ".b");
                        b.AddComponent<HookRecorder>(journal, s + ".b");
                      }});
    }
    tw->SetSceneList(std::move(list));
    watcher = &tw->Use<LoadWatcher>();
  }

  SceneObject& Object(const std::string& name) {
    SceneObject* o = tw->FindObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }

  // Members are destroyed in reverse order, so the world goes before the journal that its
  // recorders were given.
  HookJournal journal;
  TestWorld tw;
  LoadWatcher* watcher = nullptr;
};

TEST_F(Scenes, ALoadBuildsTheSceneThenCreatesItsObjectsAndStartsThemNextFrame) {
  tw->LoadScene(0);
  EXPECT_EQ(tw->ActiveSceneIndex(), 0);
  EXPECT_EQ(tw->ActiveSceneName(), "first");
  EXPECT_EQ(tw->SceneCount(), 2);
  EXPECT_EQ(watcher->loaded, (std::vector<int>{0}));
  // Every creation of the load comes after the build, and every start after every creation.
  EXPECT_EQ(journal.lines, (Lines{"first built", "first.a:create", "first.a:enable", "first.a.child:create",
                                  "first.a.child:enable", "first.b:create", "first.b:enable"}));
  tw.RunFrames(1);
  // The load wrote seven lines, the build plus a create and an enable for three objects, so
  // Since(7) leaves only what the frame added.
  EXPECT_EQ(journal.Since(7), (Lines{"first.a:start", "first.a.child:start", "first.b:start"}));
  EXPECT_EQ(Object("first.b").Find<HookRecorder>()->framesSeen, 1);
}

TEST_F(Scenes, CreationHooksOfALoadSeeTheWholeScene) {
  engine::SceneList list{{"lookup", [this](World& w) {
                            auto& first = w.CreateObject("first");
                            auto& r = first.AddComponent<HookRecorder>(journal, "first");
                            // The callback is set after AddComponent has returned, so it can only
                            // fire if creation hooks are held back until the build is over. By
                            // then "last" exists, although it is created after "first".
                            r.onCreation = [this](HookRecorder& self) {
                              journal.Add(self.GetWorld().FindObject("last") ? "saw last" : "missed last");
                            };
                            w.CreateObject("last");
                          }}};
  tw->SetSceneList(std::move(list));
  tw->LoadScene(0);
  EXPECT_TRUE(journal.Has("saw last"));
}

// Marking a child keeps it by keeping its root: a child alone cannot outlive the parent it hangs on.
TEST_F(Scenes, MarkingAChildToSurviveKeepsItsWholeHierarchy) {
  tw->LoadScene(0);
  SceneObject& child = Object("first.a.child");
  tw->SurviveSceneLoads(child);
  // Handles are taken before the load because they compare equal to nullptr once their object is
  // destroyed, while a plain reference would dangle.
  auto childHandle = child.GetHandle();
  auto rootHandle = Object("first.a").GetHandle();
  tw->LoadScene(1);
  EXPECT_TRUE(childHandle != nullptr);
  EXPECT_TRUE(rootHandle != nullptr);
  EXPECT_TRUE(rootHandle->SurvivesSceneLoads());
}

TEST_F(Scenes, ALoadDestroysTheOpenSceneButNotTheObjectsMarkedToSurvive) {
  tw->LoadScene(0);
  SceneObject& keeper = Object("first.a");
  tw->SurviveSceneLoads(keeper);
  // This object has no recorder, so its end shows only through its handle and adds no line to the
  // journal. No scene built it, yet it goes with the open scene.
  auto& loose = tw->CreateObject("made at run time");
  auto keeperHandle = keeper.GetHandle();
  auto childHandle = Object("first.a.child").GetHandle();
  auto goneHandle = Object("first.b").GetHandle();
  auto looseHandle = loose.GetHandle();
  // Two frames bring the survivor's framesSeen to 2, so the 3 expected after one more frame shows
  // that its count carried on across the load.
  tw.RunFrames(2);
  journal.Clear();

  tw->LoadScene(1);
  EXPECT_EQ(journal.lines,
            (Lines{"first.b:disable", "first.b:destroy", "second built", "second.a:create", "second.a:enable",
                   "second.a.child:create", "second.a.child:enable", "second.b:create", "second.b:enable"}));
  EXPECT_TRUE(goneHandle == nullptr);
  EXPECT_TRUE(looseHandle == nullptr);
  // The survivor keeps its children and is neither created nor started again.
  EXPECT_TRUE(keeperHandle != nullptr);
  EXPECT_TRUE(childHandle != nullptr);
  EXPECT_TRUE(keeper.SurvivesSceneLoads());
  EXPECT_EQ(tw->ActiveSceneIndex(), 1);
  tw.RunFrames(1);
  EXPECT_EQ(journal.Count("first.a:start"), 0);
  EXPECT_EQ(keeper.Find<HookRecorder>()->framesSeen, 3);

  // Loading again still keeps it; loading the same scene builds a fresh copy of it.
  tw->LoadScene(1);
  EXPECT_TRUE(keeperHandle != nullptr);
  // The journal was last cleared before the first load of "second", so it holds one creation from
  // each of the two loads.
  EXPECT_EQ(journal.Count("second.b:create"), 2);
  // Five recorders remain: first.a and its child, which survived both loads, and the three objects
  // of the newest "second". Leftovers of the previous copy would make it eight.
  EXPECT_EQ(tw->FindEvery<HookRecorder>().size(), 5u);
}

TEST_F(Scenes, ABlockingLoadAskedForDuringAFrameHappensAtTheFramesEnd) {
  tw->LoadScene(0);
  auto& a = *Object("first.a").Find<HookRecorder>();
  a.recordFrames = true;
  a.onFrame = [&](HookRecorder& self) {
    // The first frame passes without a request. The second makes it, after the journal was
    // cleared, so the lines compared below describe that frame alone.
    if (self.framesSeen != 2) return;
    self.GetWorld().LoadScene(1);
    journal.Add("asked");
  };
  auto& late = tw->CreateObject("late");
  late.AddComponent<HookRecorder>(journal, "late").recordFrames = true;
  tw.RunFrames(1);
  journal.Clear();

  tw.RunFrames(1);
  // The rest of the frame runs in the old scene; its destruction comes after the after-each-frame hooks.
  const int askedAt = journal.IndexOf("asked");
  const int lastAfter = journal.IndexOf("late:after");
  const int firstDestroy = journal.IndexOf("first.a:destroy");
  const int built = journal.IndexOf("second built");
  // Once "asked" is known to have a valid index, the rising chain below also proves that the other
  // three lines exist, as each index must exceed the one before.
  ASSERT_GE(askedAt, 0);
  EXPECT_TRUE(journal.Has("late:frame"));
  EXPECT_LT(askedAt, lastAfter);
  EXPECT_LT(lastAfter, firstDestroy);
  EXPECT_LT(firstDestroy, built);
  EXPECT_EQ(tw->ActiveSceneIndex(), 1);
  EXPECT_EQ(watcher->loaded, (std::vector<int>{0, 1}));
}

TEST_F(Scenes, ABackgroundLoadCompletesAfterAtLeastOneFrameAndActivates) {
  tw->LoadScene(0);
  tw.RunFrames(1);
  // The request only returns a state object to watch; nothing is built and the old scene stays
  // active until the next frame has run.
  auto loading = tw->LoadSceneInBackground(1);
  EXPECT_FALSE(loading->done);
  EXPECT_EQ(loading->Progress(), 0.f);
  EXPECT_EQ(loading->sceneIndex, 1);
  EXPECT_EQ(tw->ActiveSceneIndex(), 0);
  EXPECT_FALSE(journal.Has("second built"));

  tw.RunFrames(1);
  EXPECT_TRUE(loading->done);
  EXPECT_EQ(loading->Progress(), 1.f);
  EXPECT_EQ(tw->ActiveSceneIndex(), 1);
  EXPECT_TRUE(journal.Has("second.b:enable"));  // activated: created and enabled
  EXPECT_TRUE(journal.Has("first.b:destroy"));
  tw.RunFrames(1);
  EXPECT_TRUE(journal.Has("second.b:start"));
}

TEST_F(Scenes, ABackgroundLoadBegunDuringAFrameWaitsForTheNextFrame) {
  tw->LoadScene(0);
  std::shared_ptr<const engine::SceneLoading> loading;
  auto& a = *Object("first.a").Find<HookRecorder>();
  a.onFrame = [&](HookRecorder& self) {
    // The hook runs again in later frames, so the guard keeps it to one request. Frame 1 makes the
    // request and leaves the load undone; frame 2 completes it.
    if (!loading) loading = self.GetWorld().LoadSceneInBackground(1);
  };
  tw.RunFrames(1);
  ASSERT_TRUE(loading);
  EXPECT_FALSE(loading->done);
  EXPECT_EQ(tw->ActiveSceneIndex(), 0);
  tw.RunFrames(1);
  EXPECT_TRUE(loading->done);
  EXPECT_EQ(tw->ActiveSceneIndex(), 1);
}

TEST_F(Scenes, ABuildIndexOutsideTheListThrows) {
  // With two scenes the valid indices are 0 and 1, so 2 is the first one past the end. A refused
  // load leaves no scene active, hence the -1 below.
  for (int index : {-1, 2, 99}) {
    EXPECT_THROW(tw->LoadScene(index), std::out_of_range) << index;
    EXPECT_THROW(tw->LoadSceneInBackground(index), std::out_of_range) << index;
  }
  EXPECT_EQ(tw->ActiveSceneIndex(), -1);
  EXPECT_EQ(tw->ActiveSceneName(), "");
}

TEST_F(Scenes, ALoadEndsTheRoutinesOfTheObjectsItDestroys) {
  struct Waiter : engine::Component {
    int* resumed = nullptr;
    engine::Routine Wait() {
      co_await engine::WaitSeconds{0.1f};
      ++*resumed;
    }
  };
  tw->LoadScene(0);
  int resumed = 0;
  auto& gone = Object("first.b").AddComponent<Waiter>();
  gone.resumed = &resumed;
  auto handle = gone.StartRoutine(gone.Wait());
  auto& keeper = Object("first.a");
  tw->SurviveSceneLoads(keeper);
  auto& kept = keeper.AddComponent<Waiter>();
  kept.resumed = &resumed;
  kept.StartRoutine(kept.Wait());
  tw->LoadScene(1);
  EXPECT_FALSE(handle.Running());
  // Ten frames of 0.02 s are 0.2 s, past the 0.1 s wait. Both waiters count into the same
  // variable, so a total of 1 means that only the survivor's routine resumed.
  tw.RunFrames(10);
  EXPECT_EQ(resumed, 1);
}

}  // namespace

namespace {

TEST(SceneLoadsFromHooks, ALoadAskedForByACreationHookOfALoadHappensAfterIt) {
  HookJournal journal;
  TestWorld tw;
  engine::SceneList list;
  list.push_back({"boot", [&](World& w) {
                    auto& o = w.CreateObject("boot.o");
                    // The request comes in the middle of the load of scene 0, before boot.later
                    // has had its creation hooks. It is put off until that load is finished and
                    // then served before the outer LoadScene returns. No frame runs in between, so
                    // the journal holds no start lines.
                    o.AddComponent<HookRecorder>(journal, "boot.o").onCreation = [](HookRecorder& self) {
                      self.GetWorld().LoadScene(1);
                    };
                    w.CreateObject("boot.later").AddComponent<HookRecorder>(journal, "boot.later");
                  }});
  list.push_back(
      {"level", [&](World& w) { w.CreateObject("level.o").AddComponent<HookRecorder>(journal, "level.o"); }});
  tw->SetSceneList(std::move(list));
  tw->LoadScene(0);
  // The boot scene was wholly created, then replaced.
  EXPECT_EQ(journal.lines, (Lines{"boot.o:create", "boot.o:enable", "boot.later:create", "boot.later:enable",
                                  "boot.o:disable", "boot.o:destroy", "boot.later:disable",
                                  "boot.later:destroy", "level.o:create", "level.o:enable"}));
  EXPECT_EQ(tw->ActiveSceneIndex(), 1);
  EXPECT_NE(tw->FindObject("level.o"), nullptr);
  EXPECT_EQ(tw->FindObject("boot.o"), nullptr);
}

TEST(SceneLoadsFromHooks, ALoadAskedForByACreationHookOfACopyWaitsForTheFramesEnd) {
  HookJournal journal;
  TestWorld tw;
  tw->SetSceneList({{"only", [&](World& w) { w.CreateObject("scene.o"); }}});
  engine::Template loader = [&](World& w) -> SceneObject& {
    auto& o = w.CreateObject("loader");
    o.AddComponent<HookRecorder>(journal, "loader").onCreation = [](HookRecorder& self) {
      self.GetWorld().LoadScene(0);
    };
    // The child is created after the hook that asks for the load, so finding its enable line shows
    // that the request did not cut the copy short.
    w.CreateObject("loader.child", &o).AddComponent<HookRecorder>(journal, "loader.child");
    return o;
  };
  // No load and no frame is in progress here, so the request stays pending until a frame ends.
  // That load then destroys the copy itself, since it was not marked to survive.
  SceneObject& copy = tw->CreateCopy(loader);
  // The copy that asked is whole when CreateCopy returns.
  EXPECT_EQ(copy.Name(), "loader");
  EXPECT_TRUE(journal.Has("loader.child:enable"));
  EXPECT_EQ(tw->ActiveSceneIndex(), -1);
  tw.RunFrames(1);
  EXPECT_EQ(tw->ActiveSceneIndex(), 0);
  EXPECT_EQ(tw->FindObject("loader"), nullptr);
  EXPECT_NE(tw->FindObject("scene.o"), nullptr);
}

TEST(SceneLoadsFromHooks, ALoadAskedForByADestructionHookOfALoadFollowsIt) {
  HookJournal journal;
  TestWorld tw;
  engine::SceneList list;
  list.push_back({"first", [&](World& w) {
                    auto& o = w.CreateObject("first.o");
                    // This hook runs while LoadScene(1) is clearing the first scene. The request
                    // for scene 2 does not stop first.other from being destroyed, and it is served
                    // before LoadScene(1) returns, so the third scene is the one left active.
                    o.AddComponent<HookRecorder>(journal, "first.o").onDestroyed = [](HookRecorder& self) {
                      self.GetWorld().LoadScene(2);
                    };
                    w.CreateObject("first.other").AddComponent<HookRecorder>(journal, "first.other");
                  }});
  list.push_back({"second", [&](World& w) { w.CreateObject("second.o"); }});
  list.push_back({"third", [&](World& w) { w.CreateObject("third.o"); }});
  tw->SetSceneList(std::move(list));
  tw->LoadScene(0);
  tw->LoadScene(1);
  EXPECT_TRUE(journal.Has("first.other:destroy"));
  EXPECT_EQ(tw->ActiveSceneIndex(), 2);
  EXPECT_EQ(tw->FindObject("second.o"), nullptr);
  EXPECT_NE(tw->FindObject("third.o"), nullptr);
}

}  // namespace
