/*
 * Checks that a joystick component turns a raw input vector or a drag into a direction no longer
 * than 1. A test puts a stick on an object in a fresh world, feeds it through SetInput or through
 * Press, DragTo and Release, and reads the direction back. No frames are run, so a result has to
 * be there as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/joystick.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;

struct StickCase {
  Vector2 input;
  Vector2 expected;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const StickCase& c, std::ostream* out) { *out << "(" << c.input.x << ", " << c.input.y << ")"; }

class JoystickInput : public ::testing::TestWithParam<StickCase> {
 protected:
  // The world is declared before the reference, so it is already built when this initializer
  // creates the stick in it.
  JoystickInput() : stick(tw->CreateObject("stick").AddComponent<engine::Joystick>()) {}
  salon_test::TestWorld tw;
  engine::Joystick& stick;
};

TEST_P(JoystickInput, InputIsKeptInsideTheUnitCircle) {
  const StickCase c = GetParam();
  stick.SetInput(c.input);
  EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-6f);
  EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-6f);
  EXPECT_LE(glm::length(stick.Direction()), 1.f + 1e-6f);
}

const float kDiagonal = std::sqrt(0.5f);
// An input inside the circle comes back unchanged, a longer one is divided by its length (-3, 4
// has length 5 and gives -0.6, 0.8), and a NaN in one axis rests both.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickInput,
    ::testing::Values(StickCase{{0.f, 0.f}, {0.f, 0.f}}, StickCase{{0.3f, -0.4f}, {0.3f, -0.4f}},
                      StickCase{{1.f, 0.f}, {1.f, 0.f}}, StickCase{{0.f, -5.f}, {0.f, -1.f}},
                      // Keys held together give a diagonal of length 1, not sqrt 2.
                      StickCase{{1.f, 1.f}, {kDiagonal, kDiagonal}}, StickCase{{-3.f, 4.f}, {-0.6f, 0.8f}},
                      StickCase{{std::numeric_limits<float>::quiet_NaN(), 1.f}, {0.f, 0.f}}));

TEST(Joystick, ADeadZoneRestsTheStickForSmallInputs) {
  salon_test::TestWorld tw;
  auto& stick = tw->CreateObject("stick").AddComponent<engine::Joystick>();
  stick.deadZone = 0.1f;
  stick.SetInput({0.05f, 0.05f});
  EXPECT_EQ(stick.Direction(), Vector2(0.f, 0.f));
  // The input passes through unscaled: 0.5 stays 0.5 and is not stretched over the range left
  // outside the dead zone.
  stick.SetInput({0.f, 0.5f});
  EXPECT_EQ(stick.Direction(), Vector2(0.f, 0.5f));
}

TEST(Joystick, ADragMovesTheStickFromWhereThePressBegan) {
  salon_test::TestWorld tw;
  auto& stick = tw->CreateObject("stick").AddComponent<engine::Joystick>();
  stick.handleRange = 100.f;
  stick.DragTo({500.f, 500.f});
  EXPECT_EQ(stick.Direction(), Vector2(0.f, 0.f));  // no press yet

  // The drags below are measured from this point and divided by the range of 100: 350 - 300 gives
  // 0.5 and 800 - 760 gives 0.4.
  stick.Press({300.f, 800.f});
  EXPECT_TRUE(stick.Pressed());
  EXPECT_EQ(stick.PressOrigin(), Vector2(300.f, 800.f));
  // Dragging up the screen (smaller y) pushes the stick forward.
  stick.DragTo({350.f, 760.f});
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-6f);
  EXPECT_NEAR(stick.Vertical(), 0.4f, 1e-6f);
  // 300 below the origin would be -3, so the drag is held to the unit circle as well.
  stick.DragTo({300.f, 1100.f});
  EXPECT_NEAR(stick.Vertical(), -1.f, 1e-6f);

  stick.Release();
  EXPECT_FALSE(stick.Pressed());
  EXPECT_EQ(stick.Direction(), Vector2(0.f, 0.f));
  EXPECT_EQ(stick.PressOrigin(), Vector2(300.f, 800.f));
}

TEST(Joystick, HidingTheStickLetsItRest) {
  salon_test::TestWorld tw;
  auto& stick = tw->CreateObject("stick").AddComponent<engine::Joystick>();
  stick.Press({0.f, 0.f});
  stick.DragTo({100.f, 0.f});
  // Deactivating the object has to end the press by itself, since Release is not called.
  stick.Object().SetActiveSelf(false);
  EXPECT_EQ(stick.Direction(), Vector2(0.f, 0.f));
  EXPECT_FALSE(stick.Pressed());
}

}  // namespace
