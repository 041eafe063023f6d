// Screenshots rendered offscreen: the PNG shows what the scene puts where.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/picture.h"
#include "app/window_program.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "tests/app/small_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using salon_app::Picture;
using salon_app::Rgba;

// Renders small scenes to a PNG, reads it back and checks the pixels where known world points
// should appear. PixelAt links the two by projecting a world point through the scene's camera at
// the picture's own size. Light changes how bright a surface is, so object colours are compared by
// ChromaDistance, while the shadow test compares Brightness. Take writes to path_, and TearDown
// copies the file if asked before removing it. The last group gives paths that cannot be written
// and expects the run to stop before its first frame.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

// How far a pixel's hue lies from a colour's: the channels' proportions, ignoring how bright the
// light made it.
float ChromaDistance(Rgba pixel, engine::Color color) {
  // A pixel of 100, 50, 50 and a colour of 1, 0.5, 0.5 both have shares of 0.5, 0.25 and 0.25, so
  // their distance is 0. The 1e-3 keeps a black pixel from dividing by zero: its shares are all 0
  // and its distance is 1. The expected colour has no such guard and must not be black.
  const float sum = static_cast<float>(pixel.r + pixel.g + pixel.b) + 1e-3f;
  const float expected = color.r + color.g + color.b;
  return std::fabs(pixel.r / sum - color.r / expected) + std::fabs(pixel.g / sum - color.g / expected) +
         std::fabs(pixel.b / sum - color.b / expected);
}

float Brightness(Rgba pixel) {
  return (pixel.r + pixel.g + pixel.b) / 3.f;
}

class Screenshot : public ::testing::Test {
 protected:
  // Renders the world into a PNG and reads it back.
  Picture Take(double seconds) {
    salon_app::Options options;
    options.screenshotPath = path_.string();
    options.seconds = seconds;
    options.width = kWidth;
    options.height = kHeight;
    std::ostringstream out;
    std::ostringstream err;
    const int code = salon_app::RunScreenshot(world_.World(), options, out, err);
    EXPECT_EQ(code, 0) << err.str();
    // The exit code alone does not show where the picture went, so the output must name the file
    // too.
    EXPECT_NE(out.str().find("screenshot: " + path_.string()), std::string::npos) << out.str();
    std::string error;
    auto picture = Picture::ReadPng(path_.string(), error);
    EXPECT_TRUE(picture) << error;
    return picture ? *picture : Picture();
  }

  Rgba PixelAt(const Picture& picture, const engine::Camera& camera, const Vector3& world) {
    const Vector3 screen = camera.WorldToScreenPoint(world, Vector2(picture.Width(), picture.Height()));
    // A point behind the camera can still project to some x and y, and the pixel there would have
    // nothing to do with it.
    EXPECT_GT(screen.z, 0.f) << "behind the camera";
    return picture.At(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
  }

  // SALON_TEST_PICTURES names a folder to keep the pictures in, for a person to look at.
  void TearDown() override {
    // Copied before the removal below and named after the test, so a later run replaces its own
    // picture. copy_file creates no folders, so a folder that does not exist is passed over by
    // neither this code nor the copy: it has to be there already.
    if (const char* keep = std::getenv("SALON_TEST_PICTURES"); keep && std::filesystem::exists(path_)) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::filesystem::copy_file(path_, std::filesystem::path(keep) / (std::string(test->name()) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(path_);
  }

  salon_test::TestWorld world_;
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("salon_screenshot_" + std::to_string(::getpid()) + ".png");
};

TEST_F(Screenshot, ShowsThePlayerOnTheFloorWhereTheSceneHasThem) {
  const salon_test::SmallScene scene = salon_test::BuildSmallScene(world_.World(), {0.f, 9.f, -9.f});
  const Picture picture = Take(0.1);
  ASSERT_EQ(picture.Width(), kWidth);
  ASSERT_EQ(picture.Height(), kHeight);

  const Rgba player = PixelAt(picture, *scene.camera, {0.f, 1.f, 0.f});
  const Rgba floor = PixelAt(picture, *scene.camera, {3.f, 0.f, 3.f});
  const Rgba box = PixelAt(picture, *scene.camera, {-4.f, 1.f, -0.5f});
  EXPECT_LT(ChromaDistance(player, salon_test::kPlayerColor), 0.15f)
      << int(player.r) << "," << int(player.g) << "," << int(player.b);
  EXPECT_LT(ChromaDistance(floor, salon_test::kFloorColor), 0.15f)
      << int(floor.r) << "," << int(floor.g) << "," << int(floor.b);
  EXPECT_LT(ChromaDistance(box, salon_test::kBoxColor), 0.15f)
      << int(box.r) << "," << int(box.g) << "," << int(box.b);
  // The corners of the view lie beyond the floor: the camera's background, not a mesh.
  const Rgba sky = picture.At(2, 2);
  const engine::Color background = scene.camera->backgroundColor;
  EXPECT_LT(ChromaDistance(sky, background), 0.05f);
}

TEST_F(Screenshot, MovingThePlayerMovesItInThePicture) {
  const salon_test::SmallScene scene = salon_test::BuildSmallScene(world_.World(), {0.f, 9.f, -9.f});
  scene.player->GetTransform().SetPosition({3.f, 1.f, 3.f});
  const Picture picture = Take(0.05);
  EXPECT_LT(ChromaDistance(PixelAt(picture, *scene.camera, {3.f, 1.f, 3.f}), salon_test::kPlayerColor),
            0.15f);
  // The floor must show where the player would otherwise stand. Without this check, a player drawn
  // in both places would pass.
  EXPECT_LT(ChromaDistance(PixelAt(picture, *scene.camera, {0.f, 0.f, 0.f}), salon_test::kFloorColor), 0.15f);
}

TEST_F(Screenshot, ShadowsDarkenTheFloorBesideWhatCastsThem) {
  // From straight above, so the box hides none of its shadow.
  const salon_test::SmallScene scene = salon_test::BuildSmallScene(world_.World(), {0.f, 16.f, -0.01f});
  const Picture picture = Take(0.05);
  // The light travels +x and +z as it falls: the box's shadow lies on its +x, +z side.
  const Rgba shaded = PixelAt(picture, *scene.camera, {-3.2f, 0.f, 0.3f});
  // On the opposite side of the box from the shadow, so the two points differ in light but not in
  // material.
  const Rgba open = PixelAt(picture, *scene.camera, {-4.8f, 0.f, -0.8f});
  // The hue is checked before the brightness, so the dark pixel is known to be shaded floor and
  // not a side of the box.
  EXPECT_LT(ChromaDistance(shaded, salon_test::kFloorColor), 0.15f);
  EXPECT_LT(Brightness(shaded), Brightness(open) * 0.8f)
      << "shaded " << Brightness(shaded) << " open " << Brightness(open);
}

TEST_F(Screenshot, IsNotBlank) {
  salon_test::BuildSmallScene(world_.World(), {0.f, 9.f, -9.f});
  const Picture picture = Take(0.05);
  // A frame that drew nothing is one colour; this scene shows sky, floor, shadow and two shapes.
  int differing = 0;
  const Rgba first = picture.At(0, 0);
  // Every third pixel each way gives 160 * 90 = 14400 samples, and more than 7200 of them must
  // differ from the corner by over 30 summed across the channels.
  for (int y = 0; y < picture.Height(); y += 3) {
    for (int x = 0; x < picture.Width(); x += 3) {
      const Rgba p = picture.At(x, y);
      if (std::abs(p.r - first.r) + std::abs(p.g - first.g) + std::abs(p.b - first.b) > 30) ++differing;
    }
  }
  EXPECT_GT(differing, (picture.Width() / 3) * (picture.Height() / 3) / 2);
}

TEST_F(Screenshot, DrawsFlatThingsWhereTheyAre) {
  const salon_test::SmallScene scene = salon_test::BuildSmallScene(world_.World(), {0.f, 9.f, -9.f});
  engine::World& world = world_.World();
  // A zone's mark on the floor.
  auto& zone = world.CreateObject("Zone");
  // Raised by 0.01 because a mark at exactly the floor's height would compete with it for the same
  // depth and show in patches.
  zone.GetTransform().SetPosition({3.f, 0.01f, -2.f});
  auto& mark = zone.AddComponent<engine::SpriteRenderer>();
  mark.size = {2.f, 2.f};
  mark.color = {0.95f, 0.9f, 0.1f, 0.9f};
  // A price tag over the box, facing the camera.
  auto& tag = world.CreateObject("PriceTag");
  tag.GetTransform().SetPosition({-4.f, 3.f, 0.f});
  auto& canvas = tag.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  // At 0.01 units per pixel the 120 by 60 backing is 1.2 by 0.6 units. Around -4, 3 it spans x
  // from -4.6 to -3.4 and y from 2.7 to 3.3, so the corner sampled below, at -4.45, 2.74, lies on
  // it and clear of the text.
  canvas.worldUnitsPerPixel = 0.01f;
  auto& back = world.CreateObject("Back", &tag).AddComponent<engine::Image>();
  back.rect.size = {120.f, 60.f};
  back.color = {0.9f, 0.1f, 0.8f, 1.f};
  auto& price = world.CreateObject("Price", &tag).AddComponent<engine::TextLabel>();
  price.rect.size = {120.f, 60.f};
  price.fontSize = 44.f;
  price.SetText("$25");
  // A line across the floor and a spray of particles.
  auto& guide = world.CreateObject("Guide").AddComponent<engine::LineRenderer>();
  guide.SetPoints({{-3.f, 0.05f, -4.f}, {3.f, 0.05f, -4.f}});
  guide.startWidth = guide.endWidth = 0.3f;
  guide.startColor = guide.endColor = {0.1f, 0.9f, 0.9f, 1.f};
  auto& sparks = world.CreateObject("Sparks").AddComponent<engine::ParticleEffect>();
  // Only the five particles emitted by hand should exist. With no speed they stay at the point
  // sampled later, and a lifetime of 10 seconds far outlasts the 0.05 second run.
  sparks.playWhenEnabled = false;
  sparks.startSize = 0.8f;
  sparks.startSpeed = 0.f;
  sparks.lifetime = 10.f;
  sparks.startColor = {1.f, 0.45f, 0.f, 1.f};
  for (int i = 0; i < 5; ++i) sparks.Emit({2.f, 2.f, 2.f}, engine::IdentityRotation());

  const Picture picture = Take(0.05);
  struct Expected {
    const char* what;
    Vector3 at;
    engine::Color color;
  };
  for (const Expected& e : {Expected{"floor mark", {3.f, 0.f, -2.f}, mark.color},
                            Expected{"price tag's corner", {-4.45f, 2.74f, 0.f}, back.color},
                            Expected{"line", {0.f, 0.05f, -4.f}, guide.startColor},
                            Expected{"particles", {2.f, 2.f, 2.f}, sparks.startColor}}) {
    const Rgba pixel = PixelAt(picture, *scene.camera, e.at);
    // Looser than the 0.15 used for solid shapes, which leaves room for the floor showing through
    // a mark with an alpha of 0.9.
    EXPECT_LT(ChromaDistance(pixel, e.color), 0.2f)
        << e.what << ": " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
  }
  // The price's white text on its backing, somewhere across the tag's middle.
  const Vector3 left = scene.camera->WorldToScreenPoint({-4.5f, 3.f, 0.f}, Vector2(kWidth, kHeight));
  const Vector3 right = scene.camera->WorldToScreenPoint({-3.5f, 3.f, 0.f}, Vector2(kWidth, kHeight));
  int white = 0;
  // Scans one row of pixels across the tag, since the exact place of a glyph's strokes depends on
  // the font.
  for (int x = static_cast<int>(left.x); x <= static_cast<int>(right.x); ++x) {
    const Rgba p = picture.At(x, static_cast<int>(left.y));
    // Asking for all three channels leaves out the backing, whose green is only 0.1.
    if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
  }
  EXPECT_GT(white, 2);
}

struct UnwritablePicture {
  const char* name;
  std::string path;
  // Part of the system's own error text, which the report must pass on so the player learns why
  // the path failed.
  const char* reason;
};

void PrintTo(const UnwritablePicture& c, std::ostream* out) { *out << c.name; }

class ScreenshotErrors : public ::testing::TestWithParam<UnwritablePicture> {};

// Found before the run, with the reason, and the path said once.
TEST_P(ScreenshotErrors, AnUnwritablePathIsReportedBeforeTheRun) {
  const UnwritablePicture& c = GetParam();
  salon_test::TestWorld world;
  salon_test::BuildSmallScene(world.World(), {0.f, 9.f, -9.f});
  salon_app::Options options;
  options.screenshotPath = c.path;
  // Five seconds would take many frames, so a frame count of 0 shows that the path was tried
  // before the run and not after it.
  options.seconds = 5.0;
  options.width = 64;
  options.height = 64;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(salon_app::RunScreenshot(world.World(), options, out, err), 1);
  EXPECT_EQ(world->GetClock().FrameCount(), 0) << "nothing was run for a picture that cannot be written";
  const std::string said = err.str();
  EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  const size_t first = said.find(c.path);
  // Has to stop the test here: npos + 1 wraps round to 0, so the search below would start over,
  // find nothing and pass.
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(c.path, first + 1), std::string::npos) << "the path is said once";
}

// Each path fails in its own way: a folder that is not there, a file name of over 300 characters
// where common file systems allow 255 bytes, and a folder given as the file.
INSTANTIATE_TEST_SUITE_P(Paths, ScreenshotErrors,
                         ::testing::Values(UnwritablePicture{"MissingFolder", "/nonexistent-folder/shot.png",
                                                             "No such file or directory"},
                                           UnwritablePicture{"TooLong", "/tmp/" + std::string(300, 'n') + ".png",
                                                             "File name too long"},
                                           UnwritablePicture{"AFolder", "/tmp", "Is a directory"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
