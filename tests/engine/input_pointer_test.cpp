// A tap from end to end: screen points, through the main camera's rays, to the collider the press
// and the release both pick.
#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/engine/physics_report_log.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Camera;
using engine::Pointer;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using physics_test::Log;
using physics_test::ReportLog;

const Vector2 kScreen{1920.f, 1080.f};
const Vector2 kCentre = kScreen * 0.5f;

// The main camera 10 m up and 10 m back, looking 45 degrees down at the origin, over three boxes on
// the floor: a chair at the origin, a desk 4 m to its right and a shelf 6 m beyond it.
struct PointerScene {
  // The world and the log come first because the initializers below them run in this order and
  // call MakeCamera and MakeBox, which use both.
  salon_test::TestWorld tw;
  Log log;
  Camera& camera = MakeCamera();
  SceneObject& chair = MakeBox("chair", {0.f, 0.5f, 0.f});
  SceneObject& desk = MakeBox("desk", {4.f, 0.5f, 0.f});
  SceneObject& shelf = MakeBox("shelf", {0.f, 0.5f, 6.f});

  Camera& MakeCamera() {
    auto& o = tw->CreateObject("Main Camera");
    o.SetTag(std::string(Camera::kMainCameraTag));
    o.GetTransform().SetPosition({0.f, 10.f, -10.f});
    o.GetTransform().SetEulerAngles({45.f, 0.f, 0.f});
    return o.AddComponent<Camera>();
  }
  SceneObject& MakeBox(const char* name, const Vector3& at) {
    auto& o = tw->CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<BoxCollider>(Vector3(1.f));
    o.AddComponent<ReportLog>(log, name);
    return o;
  }
  // The conversion to Vector2 drops the third component of the screen point, which leaves the
  // pixel to press.
  Vector2 PixelOf(const SceneObject& o) const {
    return Vector2(camera.WorldToScreenPoint(o.GetTransform().Position(), kScreen));
  }
};

// One tap to try. The points are functions of the scene because a pixel such as the desk's is
// known only once the camera and the boxes stand; `before` changes the scene first and may be
// null.
struct PointerCase {
  const char* name;
  std::function<Vector2(PointerScene&)> press;
  std::function<Vector2(PointerScene&)> release;
  std::function<void(PointerScene&)> before;
  Log expected;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << c.name;
}

// Has the signature of the press and release members, so the table can name it directly.
Vector2 Centre(PointerScene&) {
  return kCentre;
}

// The ray through the centre falls 1 m for each metre it goes forward, so from (0, 10, -10) it
// meets the chair's middle height at z = -0.5. The lamp at (0, 5, -5) lies on that same ray but
// nearer, and moving the camera 4 m to the right carries the ray onto the desk.
const PointerCase kPointerCases[] = {
    {"PressAndReleaseOverTheSameCollider", Centre, [](PointerScene&) { return kCentre + Vector2(6.f, -4.f); },
     nullptr, {"1 chair tapped"}},
    {"ReleasedOverAnotherCollider", Centre, [](PointerScene& s) { return s.PixelOf(s.desk); }, nullptr, {}},
    {"ReleasedOverTheFloor", Centre, [](PointerScene&) { return Vector2(100.f, 1000.f); }, nullptr, {}},
    // The shelf lies 14 degrees above the view's centre: up the screen, smaller y.
    {"UpTheScreenIsFartherIntoTheRoom", [](PointerScene&) { return Vector2(960.f, 300.f); },
     [](PointerScene&) { return Vector2(960.f, 300.f); }, nullptr, {"1 shelf tapped"}},
    {"TheNearestColliderOnTheRayIsTapped", Centre, Centre,
     [](PointerScene& s) { s.MakeBox("lamp", {0.f, 5.f, -5.f}); }, {"1 lamp tapped"}},
    {"TheRayLeavesFromWhereTheCameraNowIs", Centre, Centre,
     [](PointerScene& s) { s.camera.GetTransform().Translate({4.f, 0.f, 0.f}); }, {"1 desk tapped"}},
    {"WithoutAMainCameraNothingIsTapped", Centre, Centre,
     [](PointerScene& s) { s.camera.Object().SetTag("Untagged"); }, {}},
};

class PointerTaps : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerTaps, PickAlongTheMainCamerasRays) {
  const PointerCase& c = GetParam();
  PointerScene s;
  if (c.before) c.before(s);
  // The frame runs after the case's change, so the press and the release both meet the scene as it
  // was changed.
  s.tw.RunFrames(1);
  const bool pressed = Pointer::PressAt(s.tw.World(), c.press(s), kScreen);
  const bool released = Pointer::ReleaseAt(s.tw.World(), c.release(s), kScreen);
  EXPECT_EQ(s.log, c.expected);
  // The return values do not tell whether anything was tapped: a release over the floor leaves the
  // log empty and still returns true. Among these cases only the lack of a main camera makes them
  // false.
  const bool haveCamera = Camera::Main(s.tw.World()) != nullptr;
  EXPECT_EQ(pressed, haveCamera);
  EXPECT_EQ(released, haveCamera);
}

INSTANTIATE_TEST_SUITE_P(Input, PointerTaps, testing::ValuesIn(kPointerCases),
                         [](const testing::TestParamInfo<PointerCase>& info) {
                           // The names become parts of test names, so they have to be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

TEST(PointerRays, GoFromTheMainCameraThroughThePoint) {
  PointerScene s;
  const auto ray = Pointer::RayFromMainCamera(s.tw.World(), kCentre, kScreen);
  ASSERT_TRUE(ray);
  // The ray starts at the camera's own position and not at some point in front of it, so the
  // comparison can be exact.
  EXPECT_EQ(ray->origin, Vector3(0.f, 10.f, -10.f));
  EXPECT_NEAR(ray->direction.x, 0.f, 1e-5f);
  EXPECT_NEAR(ray->direction.y, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(ray->direction.z, std::sqrt(0.5f), 1e-5f);
}

// The world has a main camera, so it is the lack of physics that makes the press fail. Existing is
// used for the check because it looks for the system and gives null when there is none.
TEST(PointerRays, AWorldWithoutPhysicsTakesNoPress) {
  salon_test::TestWorld tw;
  auto& o = tw->CreateObject("Main Camera");
  o.SetTag(std::string(Camera::kMainCameraTag));
  o.AddComponent<Camera>();
  EXPECT_FALSE(Pointer::PressAt(tw.World(), kCentre, kScreen));
  EXPECT_EQ(tw->Existing<engine::PhysicsWorld>(), nullptr) << "a press makes no physics of its own";
}

}  // namespace
