// The car area of the real salon: cars keep their bodies apart on the road, and every slot of the
// dirty line can hold a car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "content/game_content.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/customer_controller.h"
#include "salon/customers/customer_spawner_controller.h"
#include "tests/support/bought_salon.h"
#include "tests/support/test_world.h"

namespace {

// A car body is 1.5 m wide and 2.8 m long: two cars whose centres come closer than its width
// overlap, whichever way they face.
constexpr float kCarWidth = 1.5f;

TEST(SalonCarArea, CarsNeverDriveThroughEachOtherAndFillEveryDirtySlot) {
  salon_test::TestWorld tw;
  salon_test::WriteBoughtSalon(tw.Prefs());
  content::InstallGame(tw.World());
  tw->LoadScene(content::kFirstSalonScene);
  // The car area shows a hundredth of a second after the start.
  tw.RunFrames(2);
  CustomerSpawnerController* cars = nullptr;
  for (auto* spawner : tw->FindEvery<CustomerSpawnerController>()) {
    if (spawner->isCarPlace) cars = spawner;
  }
  ASSERT_NE(cars, nullptr);
  ASSERT_NE(cars->_cleanLineController, nullptr);
  EXPECT_GE(cars->_cleanLineController->cleanLinePositions.size(), cars->customerDirtLinePositions.size())
      << "the area must be able to hold a car on every dirty slot";

  float closest = FLT_MAX;
  size_t longestDirtyLine = 0;
  std::vector<engine::Vector3> positions;
  for (int frame = 0; frame < 90 * 50; ++frame) {
    tw.RunFrames(1);
    positions.clear();
    for (size_t i = 0; i < cars->Object().ChildCount(); ++i) {
      engine::SceneObject& child = cars->Object().Child(i);
      if (child.Find<CustomerController>()) positions.push_back(child.GetTransform().Position());
    }
    for (size_t a = 0; a < positions.size(); ++a) {
      for (size_t b = a + 1; b < positions.size(); ++b) {
        engine::Vector3 d = positions[a] - positions[b];
        d.y = 0.f;
        closest = std::min(closest, glm::length(d));
      }
    }
    longestDirtyLine = std::max(longestDirtyLine, cars->dirtyCustomers.size());
  }
  EXPECT_GE(closest, kCarWidth);
  EXPECT_EQ(longestDirtyLine, cars->customerDirtLinePositions.size());
}

}  // namespace
