#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "salon/stack/stack_so.h"
#include "salon/stack/stack_system.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector3;

// A pile with its drop cell marker as a child, started (the first cell recorded) before returning.
class PileGrid {
 public:
  PileGrid(salon_test::TestWorld& world, int lines, int columns, Vector3 spacing = Vector3(1.f),
           Vector3 start = Vector3(0.f)) {
    spacing_.x = spacing.x;
    spacing_.y = spacing.y;
    spacing_.z = spacing.z;
    engine::SceneObject& pile = world->CreateObject("Pile");
    engine::SceneObject& marker = world->CreateObject("DropPos", &pile);
    marker.GetTransform().SetPosition(start);
    grid_ = &pile.AddComponent<StackSystem>();
    grid_->materialDropPos = engine::HandleTo(&marker.GetTransform());
    grid_->stackData = &spacing_;
    grid_->_x = lines;
    grid_->_y = columns;
    world.RunFrames(1);
  }

  StackSystem& Grid() { return *grid_; }
  Vector3 Drop() const { return grid_->materialDropPos->Position(); }

  // Puts an item on the drop cell, as every pile owner does: the item lands, then the cell steps on.
  Vector3 Place() {
    Vector3 landed = Drop();
    ++count_;
    grid_->DropPointHandle();
    return landed;
  }
  // Takes the top item off and returns where the drop cell went.
  Vector3 TakeTop() {
    --count_;
    grid_->SetTheStackPositonBack(count_);
    return Drop();
  }

 private:
  StackSO spacing_;
  StackSystem* grid_ = nullptr;
  int count_ = 0;
};

std::string Show(const Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void ExpectPositions(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(engine::ApproximatelyEqual(actual[i], expected[i]))
        << "item " << i << ": " << Show(actual[i]) << " instead of " << Show(expected[i]);
  }
}

struct PlacementCase {
  const char* name;
  int lines;
  int columns;
  std::vector<Vector3> landings;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PileGridPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PileGridPlacement, ItemsLandCellByCell) {
  salon_test::TestWorld world;
  const PlacementCase& c = GetParam();
  PileGrid pile(world, c.lines, c.columns);
  std::vector<Vector3> landed;
  for (size_t i = 0; i < c.landings.size(); ++i) landed.push_back(pile.Place());
  ExpectPositions(landed, c.landings);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PileGridPlacement,
    ::testing::Values(
        PlacementCase{"TwoByTwo", 1, 1, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}, {0, 1, 1}}},
        PlacementCase{"ThreeLinesTwoColumns", 2, 1,
                      {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 1, 0}}},
        PlacementCase{"UprightColumn", 0, 0, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
        PlacementCase{"TwoLinesOneColumn", 1, 0, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PileGrid, TakingFiveOffFromTheTopStepsBackCellByCell) {
  salon_test::TestWorld world;
  PileGrid pile(world, 1, 1);
  for (int i = 0; i < 5; ++i) pile.Place();
  EXPECT_TRUE(engine::ApproximatelyEqual(pile.Drop(), Vector3(0, 1, 1)));
  std::vector<Vector3> steps;
  for (int i = 0; i < 5; ++i) steps.push_back(pile.TakeTop());
  ExpectPositions(steps, {{0, 1, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}});
  EXPECT_EQ(pile.Grid().line, 0);
  EXPECT_EQ(pile.Grid().column, 0);
}

TEST(PileGrid, PlacingAgainAfterATakeReusesTheFreedCell) {
  salon_test::TestWorld world;
  PileGrid pile(world, 1, 1);
  for (int i = 0; i < 3; ++i) pile.Place();
  pile.TakeTop();
  ExpectPositions({pile.Place(), pile.Place()}, {{1, 0, 0}, {1, 0, 1}});
}

TEST(PileGrid, UprightColumnStepsBackOneLayerAtATime) {
  salon_test::TestWorld world;
  PileGrid pile(world, 0, 0);
  for (int i = 0; i < 3; ++i) pile.Place();
  ExpectPositions({pile.TakeTop(), pile.TakeTop(), pile.TakeTop()}, {{0, 2, 0}, {0, 1, 0}, {0, 0, 0}});
}

// Cell k of a grid, from the layout rule rather than from the stepping code.
Vector3 CellOf(int k, int lines, int columns, Vector3 spacing, Vector3 start) {
  const int perLayer = (lines + 1) * (columns + 1);
  const int inLayer = k % perLayer;
  return start + Vector3(spacing.x * static_cast<float>(inLayer / (lines + 1)),
                         spacing.y * static_cast<float>(k / perLayer),
                         spacing.z * static_cast<float>(inLayer % (lines + 1)));
}

// The forward and backward steps are relative and incremental; over whole piles, with uneven
// spacing away from the origin, they must still agree with the layout rule at every count.
TEST(PileGrid, StepsAgreeWithTheLayoutRuleOverWholePiles) {
  const Vector3 spacing(0.5f, 0.25f, 0.75f);
  const Vector3 start(3.f, 1.f, -2.f);
  const int grids[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}, {3, 2}};
  for (const auto& g : grids) {
    SCOPED_TRACE("grid " + std::to_string(g[0]) + " x " + std::to_string(g[1]));
    salon_test::TestWorld world;
    PileGrid pile(world, g[0], g[1], spacing, start);
    const int items = 3 * (g[0] + 1) * (g[1] + 1) + 2;
    for (int k = 0; k < items; ++k) {
      ASSERT_TRUE(engine::ApproximatelyEqual(pile.Place(), CellOf(k, g[0], g[1], spacing, start))) << "place " << k;
    }
    for (int left = items - 1; left >= 0; --left) {
      ASSERT_TRUE(engine::ApproximatelyEqual(pile.TakeTop(), CellOf(left, g[0], g[1], spacing, start)))
          << "take with " << left << " left";
      // Half way down, refill a little and take it off again, as players do.
      if (left == items / 2) {
        for (int k = left; k < left + 3; ++k) {
          ASSERT_TRUE(engine::ApproximatelyEqual(pile.Place(), CellOf(k, g[0], g[1], spacing, start)));
        }
        for (int k = left + 2; k >= left; --k) {
          ASSERT_TRUE(engine::ApproximatelyEqual(pile.TakeTop(), CellOf(k, g[0], g[1], spacing, start)));
        }
      }
    }
  }
}

// The grid's offsets run along the world axes, whatever way the pile itself faces.
TEST(PileGrid, OffsetsFollowTheWorldAxesOfARotatedPile) {
  salon_test::TestWorld world;
  PileGrid pile(world, 1, 1);
  pile.Grid().Object().GetTransform().SetRotation(engine::RotationFromEuler(Vector3(0, 90, 0)));
  ExpectPositions({pile.Place(), pile.Place(), pile.Place()}, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
}

// Resizing takes the new line and column counts along with the cells per layer, so the steps and
// the layer arithmetic keep describing the same grid.
TEST(PileGrid, InitializeResizesTheWholeGrid) {
  salon_test::TestWorld world;
  PileGrid pile(world, 1, 1);
  pile.Grid().Initialize(2, 1);
  EXPECT_EQ(pile.Grid().totalLineAndColumn, 6);
  std::vector<Vector3> landed;
  for (int k = 0; k < 7; ++k) landed.push_back(pile.Place());
  ExpectPositions(landed, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 1, 0}});
  ExpectPositions({pile.TakeTop(), pile.TakeTop()}, {{0, 1, 0}, {1, 0, 2}});
}

}  // namespace

namespace {

// Grids that cannot lay out a pile. Each step on them is an ordinary error, which ends only the
// routine that made it, not a division by zero that kills the game.
struct BrokenGrid {
  const char* name;
  std::function<void(salon_test::TestWorld&, StackSystem&)> breakIt;
  // The step forward divides by nothing, so only a missing part stops it.
  bool forwardFails = false;
};

void PrintTo(const BrokenGrid& grid, std::ostream* out) { *out << grid.name; }

const BrokenGrid kBrokenGrids[] = {
    {"NoLines", [](salon_test::TestWorld& world, StackSystem& grid) {
       grid._x = -1;
       world.RunFrames(1);
     }},
    {"NoColumns", [](salon_test::TestWorld& world, StackSystem& grid) {
       grid._y = -1;
       world.RunFrames(1);
     }},
    // Its start has not run yet: it knows no cell count.
    {"BeforeItsStart", [](salon_test::TestWorld&, StackSystem&) {}},
    {"NoSpacingAsset",
     [](salon_test::TestWorld& world, StackSystem& grid) {
       grid.stackData = nullptr;
       world.RunFrames(1);
     },
     true},
};

class PileGridBroken : public ::testing::TestWithParam<BrokenGrid> {};

TEST_P(PileGridBroken, StepsAreOrdinaryErrors) {
  salon_test::TestWorld world;
  static const StackSO spacing;
  engine::SceneObject& pile = world->CreateObject("Pile");
  engine::SceneObject& marker = world->CreateObject("DropPos", &pile);
  auto& grid = pile.AddComponent<StackSystem>();
  grid.materialDropPos = engine::HandleTo(&marker.GetTransform());
  grid.stackData = &spacing;
  GetParam().breakIt(world, grid);
  EXPECT_THROW(grid.SetTheStackPositonBack(0), std::logic_error);
  EXPECT_THROW(grid.SetTheStackPositonBack(3), std::logic_error);
  if (GetParam().forwardFails) {
    EXPECT_THROW(grid.DropPointHandle(), std::logic_error);
  } else {
    EXPECT_NO_THROW(grid.DropPointHandle());
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, PileGridBroken, ::testing::ValuesIn(kBrokenGrids),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
