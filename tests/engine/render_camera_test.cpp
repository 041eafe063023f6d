/*
 * Checks that a Camera's screen mapping, its rays and its matrices describe the same view. The
 * parameterised tests run once for each rotation in the list at one off-origin position, and
 * compare results with the camera's own axes instead of fixed coordinates, so the same
 * expectations hold for every rotation. A separate test covers how the main camera is picked among
 * several.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

// glm's vector is the engine's Vector3: its printer lives where argument lookup finds it.
namespace glm {
void PrintTo(const vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

const Vector2 kScreen{1920.f, 1080.f};

class CameraTest : public ::testing::TestWithParam<Vector3> {
 protected:
  CameraTest() : camera(tw->CreateObject("Main Camera").AddComponent<Camera>()) {
    camera.Object().SetTag(std::string(Camera::kMainCameraTag));
    camera.GetTransform().SetPosition({1.f, 8.f, -6.f});
    // The test parameter is a set of Euler angles in degrees, x as pitch, y as yaw and z as roll.
    camera.GetTransform().SetEulerAngles(GetParam());
  }

  salon_test::TestWorld tw;
  Camera& camera;
};

TEST_P(CameraTest, TheRayThroughTheScreenCentreIsTheForwardAxis) {
  const engine::ViewRay ray = camera.RayThroughScreenPoint(kScreen * 0.5f, kScreen);
  EXPECT_TRUE(engine::ApproximatelyEqual(ray.origin, camera.Position()));
  EXPECT_TRUE(engine::ApproximatelyEqual(ray.direction, camera.Forward(), 1e-5f));
}

TEST_P(CameraTest, TheTopAndRightEdgesLieHalfTheFieldOfViewAway) {
  const float half = camera.fieldOfView * 0.5f;
  // Screen y is 0 at the top edge and grows downwards.
  const engine::ViewRay top = camera.RayThroughScreenPoint({kScreen.x * 0.5f, 0.f}, kScreen);
  EXPECT_NEAR(engine::AngleBetween(top.direction, camera.Forward()), half, 1e-3f);
  // The angle has no sign, so it would be the same at the bottom edge; the dot product tells the
  // two apart.
  EXPECT_GT(glm::dot(top.direction, camera.Up()), 0.f);

  // fieldOfView is the full vertical angle. The width scales the tangent, not the angle: a field
  // of view of 60 would give tan 30 * 1920 / 1080 = 1.026, or about 45.7 degrees to the side.
  const float halfWidth = glm::degrees(std::atan(std::tan(glm::radians(half)) * kScreen.x / kScreen.y));
  const engine::ViewRay right = camera.RayThroughScreenPoint({kScreen.x, kScreen.y * 0.5f}, kScreen);
  EXPECT_NEAR(engine::AngleBetween(right.direction, camera.Forward()), halfWidth, 1e-3f);
  EXPECT_GT(glm::dot(right.direction, camera.Right()), 0.f);
}

TEST_P(CameraTest, APointOnTheRayMapsBackToThePixel) {
  for (const Vector2 pixel : {Vector2(100.f, 900.f), Vector2(1800.f, 40.f), Vector2(960.f, 540.f)}) {
    const engine::ViewRay ray = camera.RayThroughScreenPoint(pixel, kScreen);
    const Vector3 point = ray.origin + ray.direction * 7.f;
    const Vector3 screen = camera.WorldToScreenPoint(point, kScreen);
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    // Screen z is the depth along the forward axis, not the distance along the ray. The two are
    // both 7 for the centre pixel (960, 540), and the depth is smaller towards the edges.
    EXPECT_NEAR(screen.z, 7.f * glm::dot(ray.direction, camera.Forward()), 1e-4f);
  }
}

TEST_P(CameraTest, PointsBehindTheCameraHaveNoDepth) {
  EXPECT_LT(camera.WorldToScreenPoint(camera.Position() - camera.Forward() * 3.f, kScreen).z, 0.f);
}

TEST_P(CameraTest, TheMatricesAgreeWithTheScreenMapping) {
  // The matrices multiply column vectors, so the view matrix on the right is applied first.
  const engine::Matrix4 viewProjection = camera.ProjectionMatrix(kScreen.x / kScreen.y) * camera.ViewMatrix();
  const Vector3 point =
      camera.Position() + camera.Forward() * 20.f + camera.Right() * 3.f - camera.Up() * 2.f;
  const glm::vec4 clip = viewProjection * glm::vec4(point, 1.f);
  const Vector3 ndc = Vector3(clip) / clip.w;
  const Vector3 screen = camera.WorldToScreenPoint(point, kScreen);
  EXPECT_NEAR((ndc.x + 1.f) * 0.5f * kScreen.x, screen.x, 1e-2f);
  // Normalised y points up while screen y points down, hence the flip: 1 maps to row 0 and -1 to
  // row 1080.
  EXPECT_NEAR((1.f - ndc.y) * 0.5f * kScreen.y, screen.y, 1e-2f);
  EXPECT_GT(ndc.z, -1.f);
  EXPECT_LT(ndc.z, 1.f);

  // Normalised depth runs from -1 to 1, so a point exactly on the near plane must land on -1.
  const glm::vec4 nearClip =
      viewProjection * glm::vec4(camera.Position() + camera.Forward() * camera.nearClip, 1.f);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rotations, CameraTest,
                         ::testing::Values(Vector3(0.f, 0.f, 0.f), Vector3(30.f, 45.f, 0.f),
                                           Vector3(50.f, 200.f, 0.f), Vector3(-20.f, 300.f, 10.f),
                                           Vector3(80.f, 10.f, 0.f)),
                         [](const auto& info) {
                           // Euler angles as a name: "Pitch30Yaw45Roll0", a minus sign as "Minus".
                           auto part = [](const char* axis, float degrees) {
                             const int whole = static_cast<int>(degrees);
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so -20 becomes "Minus20".
                             return std::string(axis) + (whole < 0 ? "Minus" : "") + std::to_string(std::abs(whole));
                           };
                           return part("Pitch", info.param.x) + part("Yaw", info.param.y) + part("Roll", info.param.z);
                         });

TEST(MainCamera, IsTheActiveCameraTaggedMainCamera) {
  salon_test::TestWorld tw;
  EXPECT_EQ(Camera::Main(tw.World()), nullptr);

  // Each of these three cameras misses one condition: the tag, an active object or an enabled
  // component. They are created before the real one, so taking simply the first camera would fail
  // the test.
  auto& minimap = tw->CreateObject("minimap").AddComponent<Camera>();
  auto& hidden = tw->CreateObject("old main").AddComponent<Camera>();
  hidden.Object().SetTag("MainCamera");
  hidden.Object().SetActiveSelf(false);
  auto& disabled = tw->CreateObject("disabled main").AddComponent<Camera>();
  disabled.Object().SetTag("MainCamera");
  disabled.SetEnabled(false);
  EXPECT_EQ(Camera::Main(tw.World()), nullptr);

  auto& main = tw->CreateObject("Main Camera").AddComponent<Camera>();
  main.Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(tw.World()), &main);
  EXPECT_NE(Camera::Main(tw.World()), &minimap);
}

}  // namespace
