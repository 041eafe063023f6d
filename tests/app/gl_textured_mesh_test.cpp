// Meshes whose material names a texture: the texture shows on them, and moving its offset moves it
// across the surface, as a running belt does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/picture.h"
#include "app/window_program.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/app/small_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using salon_app::Picture;

// Renders one flat box under a camera that looks straight down, twice, and compares a line of
// pixel brightness between the two pictures. The constructor builds the scene, Take runs the
// screenshot program into a PNG and reads it back, and Row projects points of the box's top
// through the same camera to find the pixels to sample. Both rows therefore look at the same
// places, and only the texture offset set in between differs. Row projects at kWidth by kHeight,
// so the picture must have that size.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class TexturedMesh : public ::testing::Test {
 protected:
  TexturedMesh() {
    auto& eye = world_->CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.GetTransform().SetPosition({0.f, 6.f, -0.01f});
    eye.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    camera_ = &eye.AddComponent<engine::Camera>();
    auto& belt = world_->CreateObject("Belt");
    belt.GetTransform().SetLocalScale({4.f, 0.1f, 2.f});
    auto& skin = belt.AddComponent<engine::SkinnedMeshRenderer>();
    skin.mesh = engine::MeshKind::Box;
    stripes_ = engine::Material::Make("Belt", engine::Color::White(), "Stripes");
    skin.SetSharedMaterial(stripes_);
  }
  ~TexturedMesh() override { std::filesystem::remove(path_); }

  Picture Take() {
    salon_app::Options options;
    options.screenshotPath = path_.string();
    options.seconds = 0.05;
    options.width = kWidth;
    options.height = kHeight;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(salon_app::RunScreenshot(world_.World(), options, out, err), 0) << err.str();
    std::string error;
    auto picture = Picture::ReadPng(path_.string(), error);
    EXPECT_TRUE(picture) << error;
    // EXPECT records a failed read without leaving the function, so an empty picture stands in for
    // the missing one.
    return picture ? *picture : Picture();
  }
  // Brightness along the belt's length, through its middle.
  std::vector<int> Row(const Picture& picture) const {
    std::vector<int> row;
    // Scaled to 4 by 0.1, the box ends at x = 2 and has its top at y = 0.05, so the samples stay
    // 0.2 clear of both ends.
    for (float x = -1.8f; x <= 1.8f; x += 0.05f) {
      const Vector3 screen = camera_->WorldToScreenPoint({x, 0.05f, 0.f}, Vector2(kWidth, kHeight));
      const salon_app::Rgba p = picture.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
      row.push_back((p.r + p.g + p.b) / 3);
    }
    return row;
  }

  salon_test::TestWorld world_;
  engine::Camera* camera_ = nullptr;
  std::shared_ptr<engine::Material> stripes_;
  // The process id keeps test processes that run at once from writing the same file.
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("salon_textured_" + std::to_string(::getpid()) + ".png");
};

TEST_F(TexturedMesh, StripesShowAndRunWithTheOffset) {
  const std::vector<int> before = Row(Take());
  const auto [darkest, lightest] = std::minmax_element(before.begin(), before.end());
  EXPECT_GT(*lightest - *darkest, 60) << "no bands on the belt";
  // One band on: where it was light it is dark now.
  stripes_->mainTextureOffset = {0.25f, 0.f};
  const std::vector<int> after = Row(Take());
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    // Small differences up to 40 do not count, and more than half the samples must pass, so a few
    // shifted edges are not enough.
    if (std::abs(before[i] - after[i]) > 40) ++changed;
  }
  EXPECT_GT(changed, static_cast<int>(before.size()) / 2);
}

}  // namespace
