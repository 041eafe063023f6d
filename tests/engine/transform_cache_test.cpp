// World positions and rotations are kept between reads until a transform of the chain changes; these
// sequences change every link in every way and hold the kept values to freshly derived ones.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/support/test_world.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Derived the long way, as a transform does before keeping anything.
Quaternion Derived(const Transform& t) {
  const Transform* parent = t.Parent();
  // Normalises at each level below the root and leaves a root's rotation as it was set. The
  // comparison further down is exact, so another order of multiplying or normalising could differ
  // in the last bits and fail.
  return parent ? glm::normalize(Derived(*parent) * t.LocalRotation()) : t.LocalRotation();
}

TEST(TransformKeptWorldValues, MatchFreshOnesThroughChangesAnywhereInTheChain) {
  salon_test::TestWorld tw;
  std::vector<SceneObject*> objects;
  SceneObject* parent = nullptr;
  // The links form one chain, each the child of the link before, so at first a change to link0
  // reaches the four below it.
  for (int i = 0; i < 5; ++i) {
    parent = &tw->CreateObject("link" + std::to_string(i), parent);
    objects.push_back(parent);
  }
  objects.push_back(&tw->CreateObject("elsewhere"));
  // A fixed seed gives the same engine output on each run, so a failing step can be replayed.
  std::mt19937 random(3);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int step = 0; step < 2000; ++step) {
    SceneObject& o = *objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)];
    Transform& t = o.GetTransform();
    switch (std::uniform_int_distribution<int>(0, 7)(random)) {
      case 0:
        t.SetLocalPosition({uniform(-3.f, 3.f), uniform(-3.f, 3.f), uniform(-3.f, 3.f)});
        break;
      case 1:
        t.SetLocalEulerAngles({uniform(-90.f, 90.f), uniform(-180.f, 180.f), 0.f});
        break;
      case 2:
        t.SetLocalScale({uniform(0.5f, 2.f), uniform(0.5f, 2.f), uniform(0.5f, 2.f)});
        break;
      case 3:
        t.SetPosition({uniform(-3.f, 3.f), 0.f, uniform(-3.f, 3.f)});
        break;
      case 4:
        t.SetRotation(engine::RotationFromEuler({0.f, uniform(-180.f, 180.f), 0.f}));
        break;
      case 5: {
        SceneObject& other = *objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)];
        // Hanging an object under its own descendant would close a loop, and Derived would then
        // never reach a root. Even steps keep the world pose, odd ones the local values.
        if (!other.IsInside(o)) o.SetParent(&other, step % 2 == 0);
        break;
      }
      case 6:
        o.SetParent(nullptr, false);
        break;
      default:
        t.SetLocalUnitRotation(engine::RotationFromEuler({0.f, 0.f, uniform(-45.f, 45.f)}));
        break;
    }
    // Reading each object after each step also fills its kept values, so the next change finds
    // something to make stale.
    for (const SceneObject* each : objects) {
      const Transform& e = each->GetTransform();
      ASSERT_EQ(e.Position(), e.PointToWorld(Vector3(0.f))) << each->Name() << " after step " << step;
      ASSERT_EQ(e.Rotation(), Derived(e)) << each->Name() << " after step " << step;
    }
  }
}

}  // namespace
