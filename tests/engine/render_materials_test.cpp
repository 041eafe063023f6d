/*
 * Checks who sees a change to a material: the renderers that share it, or the one renderer that
 * has taken its own copy. Renderers are given shared pointers, and asking for an instance swaps in
 * a copy that the renderer draws from then on; for a mesh renderer, setting a new shared material
 * drops that copy. Pointer comparison tells copy from original, since a copy starts out with equal
 * values. Line renderers are tested for the same split, and also for their point list and for
 * carrying local points through the object's transform.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::Material;

class MaterialTest : public ::testing::Test {
 protected:
  MaterialTest()
      : shared(Material::Make("cage", Color::Red(), "bars")),
        first(tw->CreateObject("cage 1").AddComponent<engine::MeshRenderer>()),
        second(tw->CreateObject("cage 2").AddComponent<engine::MeshRenderer>()) {
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);
  }

  // Declared before the renderer references because members are initialised in declaration order,
  // and both references come from objects created in this world.
  salon_test::TestWorld tw;
  std::shared_ptr<Material> shared;
  engine::MeshRenderer& first;
  engine::MeshRenderer& second;
};

TEST_F(MaterialTest, ChangingTheSharedMaterialShowsOnEveryRendererThatUsesIt) {
  shared->color = Color::Blue();
  EXPECT_EQ(first.SharedMaterial()->color, Color::Blue());
  EXPECT_EQ(second.SharedMaterial()->color, Color::Blue());
}

TEST_F(MaterialTest, TheInstanceIsACopyThatLeavesTheSharedOneAlone) {
  const std::shared_ptr<Material>& own = first.MaterialInstance();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->texture, "bars");
  EXPECT_EQ(own->color, Color::Red());

  own->color = Color::Green();
  own->mainTextureScale = {2.f, 1.f};
  EXPECT_EQ(shared->color, Color::Red());
  EXPECT_EQ(shared->mainTextureScale, engine::Vector2(1.f, 1.f));
  EXPECT_EQ(second.SharedMaterial(), shared);
  // The renderer draws its own copy from now on.
  EXPECT_EQ(first.SharedMaterial(), own);
  EXPECT_TRUE(first.HasMaterialInstance());
  EXPECT_FALSE(second.HasMaterialInstance());
}

TEST_F(MaterialTest, TheInstanceIsMadeOnceAndNoLongerFollowsTheSharedMaterial) {
  std::shared_ptr<Material> own = first.MaterialInstance();
  own->color = Color::Green();
  shared->color = Color::Black();
  EXPECT_EQ(first.MaterialInstance(), own);
  EXPECT_EQ(first.MaterialInstance()->color, Color::Green());
}

TEST_F(MaterialTest, SettingASharedMaterialLetsTheInstanceGo) {
  // Holding a pointer here keeps the old copy alive, so the checks below show that the renderer
  // itself let go of it.
  std::shared_ptr<Material> own = first.MaterialInstance();
  auto replacement = Material::Make("cage out", Color::Yellow());
  first.SetSharedMaterial(replacement);
  EXPECT_EQ(first.SharedMaterial(), replacement);
  EXPECT_FALSE(first.HasMaterialInstance());
  // A new instance copies the new material.
  EXPECT_EQ(first.MaterialInstance()->name, "cage out");
  EXPECT_NE(first.MaterialInstance(), replacement);
}

TEST_F(MaterialTest, ARendererWithoutMaterialGetsADefaultInstance) {
  auto& bare = tw->CreateObject("bare").AddComponent<engine::MeshRenderer>();
  // Read before the first MaterialInstance() call, since that call gives the renderer a material
  // of its own.
  EXPECT_EQ(bare.SharedMaterial(), nullptr);
  ASSERT_NE(bare.MaterialInstance(), nullptr);
  EXPECT_EQ(bare.MaterialInstance()->color, Color::White());
}

TEST(SkinnedMaterials, TheSkinIsSlotZeroAndTheOtherPartsStay) {
  salon_test::TestWorld tw;
  auto& body = tw->CreateObject("body").AddComponent<engine::SkinnedMeshRenderer>();
  auto skin = Material::Make("dirty fur");
  auto eyes = Material::Make("eyes", Color::Black());
  body.SetMaterials({skin, eyes});

  auto clean = Material::Make("clean fur");
  body.SetSharedMaterial(clean);
  ASSERT_EQ(body.Materials().size(), 2u);
  EXPECT_EQ(body.Materials()[0], clean);
  EXPECT_EQ(body.Materials()[1], eyes);
}

TEST(SkinnedMaterials, InstancesCopyEverySlotOnceAndLeaveTheSharedOnes) {
  salon_test::TestWorld tw;
  auto& belt = tw->CreateObject("belt").AddComponent<engine::SkinnedMeshRenderer>();
  auto frame = Material::Make("frame");
  auto surface = Material::Make("surface", Color::Gray(), "belt");
  belt.SetMaterials({frame, surface});

  // Two separate calls must reach the same copy: 0 + 0.25 + 0.25 gives 0.5, whereas a fresh copy
  // of the surface on each call would end at 0.25.
  belt.MaterialInstances().at(1)->mainTextureOffset.x += 0.25f;
  belt.MaterialInstances().at(1)->mainTextureOffset.x += 0.25f;
  EXPECT_FLOAT_EQ(belt.Materials()[1]->mainTextureOffset.x, 0.5f);
  EXPECT_FLOAT_EQ(surface->mainTextureOffset.x, 0.f);
  // Slot 0 was not touched, yet it holds a copy too: asking for the instances copies the whole
  // list, not just the slot that is used.
  EXPECT_NE(belt.Materials()[0], frame);
  EXPECT_THROW(belt.MaterialInstances().at(2), std::out_of_range);
}

TEST(LineRendererMaterial, TextureScaleGoesOnTheLinesOwnCopy) {
  salon_test::TestWorld tw;
  auto& line = tw->CreateObject("guide line").AddComponent<engine::LineRenderer>();
  auto dashes = Material::Make("dashes", Color::White(), "arrow");
  line.SetSharedMaterial(dashes);
  line.startWidth = 0.5f;
  // A width of 0.5 gives a scale of 2. The width must be set first, as the scale is worked out
  // here once and does not follow later changes.
  line.MaterialInstance()->mainTextureScale = {1.f / line.startWidth, 1.f};
  EXPECT_EQ(line.SharedMaterial()->mainTextureScale, engine::Vector2(2.f, 1.f));
  EXPECT_EQ(dashes->mainTextureScale, engine::Vector2(1.f, 1.f));
}

TEST(LineRendererPoints, PointsAreSetOneByOneWithinTheCount) {
  salon_test::TestWorld tw;
  auto& line = tw->CreateObject("guide line").AddComponent<engine::LineRenderer>();
  line.SetPointCount(2);
  line.SetPoint(0, {2.f, 0.1f, 5.f});
  line.SetPoint(1, {0.f, 0.1f, 0.f});
  EXPECT_EQ(line.Points(), (std::vector<engine::Vector3>{{2.f, 0.1f, 5.f}, {0.f, 0.1f, 0.f}}));
  // A count of 2 allows indices 0 and 1, so index 2 is the first one refused.
  EXPECT_THROW(line.SetPoint(2, {1.f, 1.f, 1.f}), std::out_of_range);
  line.SetPointCount(1);
  EXPECT_EQ(line.PointCount(), 1u);
}

TEST(LineRendererPoints, LocalPointsAreCarriedByTheObject) {
  salon_test::TestWorld tw;
  auto& object = tw->CreateObject("line");
  object.GetTransform().SetPosition({10.f, 0.f, 0.f});
  object.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  auto& line = object.AddComponent<engine::LineRenderer>();
  line.SetPoints({{0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}});

  line.useWorldSpace = true;
  // The object is moved and turned, yet in world space its transform is left out and the points
  // come back as they were set.
  EXPECT_EQ(line.WorldPoints(), line.Points());
  line.useWorldSpace = false;
  // In local space (0, 0, 2) turns to (2, 0, 0) and then moves by the object's position, giving
  // (12, 0, 0); the origin point lands on the position itself.
  const std::vector<engine::Vector3> world = line.WorldPoints();
  EXPECT_TRUE(engine::ApproximatelyEqual(world[0], {10.f, 0.f, 0.f}));
  // A quarter turn of yaw carries forward onto right.
  EXPECT_TRUE(engine::ApproximatelyEqual(world[1], {12.f, 0.f, 0.f}));
}

}  // namespace
