// The shadow map is drawn again only when what it would show changed: a frame whose casters and
// light are exactly as before keeps the map, and looks the same; a moved caster redraws it, so its
// shadow follows it and never stays behind where it stood.
#include <gtest/gtest.h>

#include <string>

#include "app/picture.h"
#include "app/window_program.h"
#include "engine/gl/world_drawer.h"
#include "tests/app/offscreen_window.h"
#include "tests/app/small_scene.h"
#include "tests/support/test_world.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

TEST(ShadowMap, RedrawnOnlyWhenACasterMovesAndTheFrameLooksTheSameEitherWay) {
  std::string error;
  auto window = salon_test::OpenOffscreenWindow(kWidth, kHeight, error);
  ASSERT_TRUE(window) << error;
  salon_test::TestWorld world;
  const salon_test::SmallScene scene = salon_test::BuildSmallScene(world.World(), {0.f, 10.f, -10.f});
  world.RunFrames(1);
  engine::WorldDrawer drawer(salon_app::LookFor(window->Renderer(), false));
  const engine::Vector2 size(kWidth, kHeight);
  const auto draw = [&](int& shadowDraws) {
    shadowDraws = drawer.Draw(world.World(), size, 0.f).shadowDrawCalls;
    return salon_app::Picture::FromFramebuffer(kWidth, kHeight).Pixels();
  };

  int shadowDraws = 0;
  const auto first = draw(shadowDraws);
  EXPECT_GT(shadowDraws, 0);
  EXPECT_EQ(draw(shadowDraws), first);
  EXPECT_EQ(shadowDraws, 0);

  const engine::Vector3 stood = scene.box->GetTransform().Position();
  scene.box->GetTransform().SetPosition(stood + engine::Vector3(2.f, 0.f, 0.f));
  const auto moved = draw(shadowDraws);
  EXPECT_GT(shadowDraws, 0);
  EXPECT_NE(moved, first);

  // Back where it stood: the same picture as at first, its shadow with it.
  scene.box->GetTransform().SetPosition(stood);
  EXPECT_EQ(draw(shadowDraws), first);
  EXPECT_GT(shadowDraws, 0);
}

}  // namespace
