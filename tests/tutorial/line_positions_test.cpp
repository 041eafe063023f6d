/*
 * Checks how LinePositions draws a two-point line between its ends: the lift above the floor, the
 * texture scale, following moved or replaced ends, and what remains when the line is hidden or an
 * end is destroyed. The fixture wires both ends but runs no frame, so each test decides when the
 * line is first drawn. Expected points are the ends' positions with 0.1 added to y.
 */
#include "tutorial/line_positions.h"

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "tests/support/test_world.h"
#include "tests/support/tutorial_fixtures.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class GuideLineTest : public ::testing::Test {
 protected:
  GuideLineTest() {
    guide = salon_test::CreateGuideLine(world.World(), Vector3(0.f), 0.5f);
    target = &world->CreateObject("Target").GetTransform();
    target->SetPosition(Vector3(2.f, 0.f, 5.f));
    // CreateGuideLine sets only pos2, so the first end is wired here.
    guide.positions->pos1 = engine::HandleTo(target);
  }

  // A wrong point count leaves only this helper, before the points are read; the calling test is
  // marked as failed but goes on.
  void ExpectEnds(const Vector3& first, const Vector3& second) {
    ASSERT_EQ(guide.line->PointCount(), 2u);
    EXPECT_TRUE(engine::ApproximatelyEqual(guide.line->Point(0), first));
    EXPECT_TRUE(engine::ApproximatelyEqual(guide.line->Point(1), second));
  }

  // Declared first, because the constructor builds the guide and the target inside it.
  salon_test::TestWorld world;
  salon_test::GuideLine guide;
  engine::Transform* target = nullptr;
};

TEST_F(GuideLineTest, RunsBetweenItsTwoEndsJustAboveTheFloor) {
  world.RunFrames(1);
  ExpectEnds(Vector3(2.f, 0.1f, 5.f), Vector3(0.f, 0.1f, 0.f));
}

TEST_F(GuideLineTest, TheTextureRepeatsOncePerStartWidthOnTheLinesOwnMaterial) {
  auto shared = engine::Material::Make("GuideLineMaterial");
  guide.line->SetSharedMaterial(shared);
  world.RunFrames(1);
  ASSERT_TRUE(guide.line->HasMaterialInstance());
  // A start width of 0.5 gives 1 / 0.5 = 2 repeats along the line.
  EXPECT_TRUE(
      engine::ApproximatelyEqual(guide.line->MaterialInstance()->mainTextureScale, Vector2(2.f, 1.f)));
  // The shared material keeps its scale of 1, so other users of it are not affected.
  EXPECT_TRUE(engine::ApproximatelyEqual(shared->mainTextureScale, Vector2(1.f, 1.f)));
  // The width is read once, at start.
  guide.line->startWidth = 0.25f;
  // Reading the new width of 0.25 again would give 4 repeats; the scale has to stay at 2.
  world.RunFrames(1);
  EXPECT_TRUE(
      engine::ApproximatelyEqual(guide.line->MaterialInstance()->mainTextureScale, Vector2(2.f, 1.f)));
}

TEST_F(GuideLineTest, FollowsItsEndsFromTheNextFrame) {
  world.RunFrames(1);
  guide.end->SetPosition(Vector3(-3.f, 0.f, 1.f));
  target->SetPosition(Vector3(4.f, 1.f, 4.f));
  world.RunFrames(1);
  // The target now stands at y 1 and its point at 1.1, so the lift is added to the end's own
  // height.
  ExpectEnds(Vector3(4.f, 1.1f, 4.f), Vector3(-3.f, 0.1f, 1.f));

  engine::Transform& next = world->CreateObject("NextTarget").GetTransform();
  next.SetPosition(Vector3(-6.f, 0.f, 8.f));
  // Replaces the handle itself, not just the position, as happens when the line turns to another
  // destination.
  guide.positions->pos1 = engine::HandleTo(&next);
  world.RunFrames(1);
  ExpectEnds(Vector3(-6.f, 0.1f, 8.f), Vector3(-3.f, 0.1f, 1.f));
}

TEST_F(GuideLineTest, HiddenItStaysAsItWasAndIsRedrawnWhenShownAgain) {
  world.RunFrames(1);
  guide.object->SetActiveSelf(false);
  target->SetPosition(Vector3(7.f, 0.f, 7.f));
  world.RunFrames(2);
  ExpectEnds(Vector3(2.f, 0.1f, 5.f), Vector3(0.f, 0.1f, 0.f));
  guide.object->SetActiveSelf(true);
  world.RunFrames(1);
  ExpectEnds(Vector3(7.f, 0.1f, 7.f), Vector3(0.f, 0.1f, 0.f));
}

TEST_F(GuideLineTest, ALaterGuideLineLeavesTheFirstInPlaceUntilTheFirstIsGone) {
  // Holds before any frame has run, so the instance is claimed when the component is created.
  ASSERT_EQ(LinePositions::instance.Raw(), guide.positions);
  salon_test::CreateGuideLine(world.World());
  EXPECT_EQ(LinePositions::instance.Raw(), guide.positions);
  world->Destroy(*guide.object);
  world.RunFrames(1);
  // The second line still exists but does not take over; the place stays empty until another line
  // is created.
  EXPECT_EQ(LinePositions::instance.Raw(), nullptr);
  salon_test::GuideLine third = salon_test::CreateGuideLine(world.World());
  EXPECT_EQ(LinePositions::instance.Raw(), third.positions);
}

TEST_F(GuideLineTest, AnEndWhoseObjectIsGoneStaysWhereItWasDrawn) {
  world.RunFrames(1);
  world->Destroy(target->Object());
  // The second frame covers updates that run once the target is already gone.
  world.RunFrames(2);
  ExpectEnds(Vector3(2.f, 0.1f, 5.f), Vector3(0.f, 0.1f, 0.f));
  // A lost end is an ordinary case and must leave no line in the log.
  EXPECT_TRUE(world.Log().Lines().empty());
}

}  // namespace
