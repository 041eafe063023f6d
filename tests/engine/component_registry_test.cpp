// The world's look-ups by kind read an index kept as components come and go; these tests hold it to
// what a walk of every object with a cast would find, through random sequences of everything that
// changes the answer.
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::Handle;
using engine::SceneObject;
using salon_test::TestWorld;

// An interface not derived from Component, implemented beside it: found at another address.
class Noisy {
 public:
  virtual ~Noisy() = default;
  virtual int Noise() const = 0;
};

class Pet : public Component {};
class Cat : public Pet, public Noisy {
 public:
  int Noise() const override { return 1; }
};
class Dog : public Pet, public Noisy {
 public:
  int Noise() const override { return 2; }
};
class Bowl : public Component {};

// A creation hook that adds a component to its own object and makes an object: both happen while
// the world is building the index of whoever asks in the middle of a build.
class Breeder : public Component {
 protected:
  void AtCreation() override {
    Object().AddComponent<Bowl>();
    GetWorld().CreateObject("litter").AddComponent<Cat>();
  }
};

// The objects a test made, in creation order, so a brute-force walk can reproduce the world's order.
class Walk {
 public:
  void Made(SceneObject& o) { made_.push_back(o.GetHandle()); }

  template <class T>
  std::vector<T*> Every(bool includeInactive) const {
    std::vector<T*> out;
    for (const Handle<SceneObject>& h : made_) {
      SceneObject* o = h.Raw();
      if (!o || o->DestroyQueued() || (!includeInactive && !o->ActiveWithParents())) continue;
      for (const auto& c : o->Components()) {
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
      }
    }
    return out;
  }

  SceneObject* Any(std::mt19937& random) const {
    std::vector<SceneObject*> alive;
    for (const Handle<SceneObject>& h : made_) {
      if (SceneObject* o = h.Raw(); o && !o->DestroyQueued()) alive.push_back(o);
    }
    if (alive.empty()) return nullptr;
    return alive[std::uniform_int_distribution<size_t>(0, alive.size() - 1)(random)];
  }

 private:
  std::vector<Handle<SceneObject>> made_;
};

template <class T>
void ExpectSameAsWalk(TestWorld& tw, const Walk& walk, const std::string& when) {
  for (bool inactive : {false, true}) {
    EXPECT_EQ(tw->FindEvery<T>(inactive), walk.Every<T>(inactive))
        << when << (inactive ? ", inactive included" : "");
    const std::vector<T*> expected = walk.Every<T>(inactive);
    EXPECT_EQ(tw->FindFirst<T>(inactive), expected.empty() ? nullptr : expected.front()) << when;
  }
}

void AddSome(SceneObject& o, std::mt19937& random) {
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
      o.AddComponent<Cat>();
      break;
    case 1:
      o.AddComponent<Dog>();
      break;
    case 2:
      o.AddComponent<Bowl>();
      break;
    default:
      break;
  }
}

struct RegistryCase {
  const char* name;
  uint32_t seed;
  // Kinds asked for only from this step on, so their index is first built in a changed world.
  int lateKindsFrom;
};
void PrintTo(const RegistryCase& c, std::ostream* out) { *out << c.name; }

class ComponentRegistryAgainstWalk : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(ComponentRegistryAgainstWalk, AgreesThroughEnableDisableDestroyReparentAndBuilds) {
  TestWorld tw;
  Walk walk;
  std::mt19937 random(GetParam().seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int step = 0; step < 600; ++step) {
    SceneObject* some = walk.Any(random);
    switch (pick(10)) {
      case 0:
      case 1: {
        auto& o = tw->CreateObject("o" + std::to_string(step), pick(2) ? some : nullptr);
        walk.Made(o);
        AddSome(o, random);
        break;
      }
      case 2:
        if (some) AddSome(*some, random);
        break;
      case 3:
        if (some) some->SetActiveSelf(!some->ActiveSelf());
        break;
      case 4:
        if (some && !some->Components().empty()) {
          Component& c = *some->Components()[pick(static_cast<int>(some->Components().size()))];
          c.SetEnabled(!c.Enabled());
        }
        break;
      case 5:
        if (SceneObject* other = walk.Any(random); some && other && !other->IsInside(*some)) {
          some->SetParent(pick(3) ? other : nullptr);
        }
        break;
      case 6:
        if (some) tw->Destroy(*some, pick(2) ? 0.f : 0.05f);
        break;
      case 7:
        if (some && !some->Components().empty()) tw->Destroy(*some->Components().front());
        break;
      case 8: {
        // A template: its objects are held back until the build ends, inactive ones included.
        SceneObject& copy = tw->CreateCopy([&](engine::World& w) -> SceneObject& {
          auto& root = w.CreateObject("copy" + std::to_string(step));
          walk.Made(root);
          root.AddComponent<Dog>();
          auto& child = w.CreateObject("pup", &root);
          walk.Made(child);
          child.SetActiveSelf(pick(2) == 0);
          child.AddComponent<Cat>();
          if (pick(2)) {
            auto& breeder = w.CreateObject("breeder", &root);
            walk.Made(breeder);
            breeder.AddComponent<Breeder>();
          }
          return root;
        });
        (void)copy;
        break;
      }
      default:
        tw.RunFrames(1);
        break;
    }
    // The litter of a breeder was made by the world, not the test: pick it up by name.
    for (SceneObject* litter = tw->FindObject("litter"); litter; litter = tw->FindObject("litter")) {
      litter->SetName("litter seen");
      walk.Made(*litter);
    }
    const std::string when = "after step " + std::to_string(step);
    ExpectSameAsWalk<Pet>(tw, walk, when);
    ExpectSameAsWalk<Noisy>(tw, walk, when);
    if (step >= GetParam().lateKindsFrom) {
      ExpectSameAsWalk<Cat>(tw, walk, when);
      ExpectSameAsWalk<Bowl>(tw, walk, when);
    }
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ComponentRegistryAgainstWalk,
                         ::testing::Values(RegistryCase{"KindsAskedFromTheStart", 11, 0},
                                           RegistryCase{"KindsFirstAskedInABusyWorld", 12, 300},
                                           RegistryCase{"AnotherSequence", 13, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentRegistry, AnInterfaceIsFoundAtItsOwnAddressInsideTheComponent) {
  TestWorld tw;
  Cat& cat = tw->CreateObject("cat").AddComponent<Cat>();
  Noisy* noisy = tw->FindFirst<Noisy>();
  ASSERT_NE(noisy, nullptr);
  EXPECT_EQ(noisy, static_cast<Noisy*>(&cat));
  EXPECT_EQ(noisy->Noise(), 1);
}

TEST(ComponentRegistry, AComponentAddedToAnOlderObjectTakesThatObjectsPlace) {
  TestWorld tw;
  auto& first = tw->CreateObject("first");
  auto& second = tw->CreateObject("second");
  Dog& late = second.AddComponent<Dog>();
  ASSERT_EQ(tw->FindEvery<Pet>(), (std::vector<Pet*>{&late}));
  Cat& early = first.AddComponent<Cat>();
  EXPECT_EQ(tw->FindEvery<Pet>(), (std::vector<Pet*>{&early, &late}));
}

}  // namespace
