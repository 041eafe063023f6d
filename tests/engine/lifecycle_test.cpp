#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

using engine::Routine;
using engine::WaitFrame;
using engine::WaitSeconds;

struct Journal {
  std::vector<std::string> lines;
};

class Recorder : public engine::Component {
 public:
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  int frames = 0;

 protected:
  void AtCreation() override { journal_.lines.push_back(name_ + ":create"); }
  void WhenEnabled() override { journal_.lines.push_back(name_ + ":enable"); }
  void AtStart() override { journal_.lines.push_back(name_ + ":start"); }
  void EachFrame() override { ++frames; }
  void WhenDisabled() override { journal_.lines.push_back(name_ + ":disable"); }
  void WhenDestroyed() override { journal_.lines.push_back(name_ + ":destroy"); }

 private:
  Journal& journal_;
  std::string name_;
};

TEST(Lifecycle, CopyOfTemplateIsCreatedBeforeTheCallReturnsAndStartsNextFrame) {
  salon_test::TestWorld tw;
  Journal j;
  engine::Template tmpl = [&](engine::World& w) -> engine::SceneObject& {
    auto& root = w.CreateObject("root");
    root.AddComponent<Recorder>(j, "a");
    auto& child = w.CreateObject("child", &root);
    child.AddComponent<Recorder>(j, "b");
    return root;
  };
  auto& copy = tw->CreateCopy(tmpl, {1, 2, 3}, engine::IdentityRotation());
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
  EXPECT_EQ(copy.GetTransform().Position(), engine::Vector3(1, 2, 3));
  tw.RunFrames(1);
  EXPECT_EQ(j.lines.back(), "b:start");
  EXPECT_EQ(copy.Find<Recorder>()->frames, 1);
  tw->Destroy(copy);
  auto handle = copy.GetHandle();
  tw.RunFrames(1);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_EQ(j.lines.back(), "a:destroy");  // children go first
}

class Waiter : public engine::Component {
 public:
  std::vector<double> stamps;
  Routine Body() {
    stamps.push_back(GetWorld().GetClock().Time());
    co_await WaitSeconds{0.1f};
    stamps.push_back(GetWorld().GetClock().Time());
    co_await WaitFrame{};
    stamps.push_back(GetWorld().GetClock().Time());
  }
};

TEST(Routines, WaitSecondsResumesOnTheFirstFrameThatReachesIt) {
  salon_test::TestWorld tw;
  auto& o = tw->CreateObject("o");
  auto& w = o.AddComponent<Waiter>();
  auto h = w.StartRoutine(w.Body());
  ASSERT_EQ(w.stamps.size(), 1u);
  tw.RunFrames(5);
  ASSERT_EQ(w.stamps.size(), 2u);
  EXPECT_NEAR(w.stamps[1], 0.1, 1e-5);
  tw.RunFrames(1);
  ASSERT_EQ(w.stamps.size(), 3u);
  EXPECT_FALSE(h.Running());
}

}  // namespace
