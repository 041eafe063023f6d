// Gathering a frame: meshes grouped by shape whatever their materials, placed through their parents,
// the see-through ones far to near, and the flat things turned into triangles where they belong.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>

#include "engine/core/math.h"
#include "engine/gl/frame_scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/app/small_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::MeshKind;
using engine::Vector3;

// Shares one font atlas and one sprite atlas across the suite, while every test gets its own
// world, camera and scene. The scene is constructed from the dereferenced atlas pointer, so the
// suite set-up has to run before a fixture object exists, which is the order googletest keeps.
class Gathering : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts_ = new ImFontAtlas();
    atlas_ = new engine::SpriteAtlas();
    atlas_->Build(*fonts_, engine::SpriteAtlas::DefaultFontFiles());
  }
  // Deleted in the reverse order of creation, the sprite atlas before the fonts it was built with.
  static void TearDownTestSuite() {
    delete atlas_;
    delete fonts_;
  }
  // The camera sits ten units behind the origin and is left unrotated, so an object at z has a
  // depth of z + 10. The expected orders and the choice of fine or coarse meshes below rest on
  // this.
  void SetUp() override {
    auto& eye = world_->CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.GetTransform().SetPosition({0.f, 0.f, -10.f});
    camera_ = &eye.AddComponent<engine::Camera>();
  }
  engine::SceneObject& Shape(const char* name, MeshKind mesh, const Vector3& at, engine::Color color = {}) {
    return salon_test::AddShape(world_.World(), name, mesh, at, Vector3(1.f), color);
  }
  // Each call starts the scene afresh: tests that gather twice expect only what the second pass
  // found. References taken from the scene should therefore be read before gathering again.
  void Gather() { scene_.Gather(world_.World(), *camera_, {1280.f, 720.f}); }

  size_t Count(MeshKind kind, std::initializer_list<engine::MeshBucket> buckets) const {
    size_t n = 0;
    for (engine::MeshBucket b : buckets) n += scene_.Instances(kind, b).size();
    return n;
  }
  // Includes casters outside the view, so a shape counted here is not necessarily on screen.
  size_t Casting(MeshKind kind) const {
    return Count(kind, {engine::MeshBucket::CoarseCasting, engine::MeshBucket::UnseenCasting,
                        engine::MeshBucket::FineCasting});
  }
  size_t NotCasting(MeshKind kind) const {
    return Count(kind, {engine::MeshBucket::CoarseNoShadow, engine::MeshBucket::FineNoShadow});
  }
  // The instances of a shape in buffer order.
  std::vector<engine::MeshInstance> All(MeshKind kind) const {
    // Walks the buckets by ascending index and keeps each one's own order, so an index into the
    // result is only meaningful when the shape has one instance or the bucket order is known.
    std::vector<engine::MeshInstance> all;
    for (int b = 0; b < engine::kMeshBucketCount; ++b) {
      const auto& list = scene_.Instances(kind, static_cast<engine::MeshBucket>(b));
      all.insert(all.end(), list.begin(), list.end());
    }
    return all;
  }

  static ImFontAtlas* fonts_;
  static engine::SpriteAtlas* atlas_;
  salon_test::TestWorld world_;
  // Points at a component living in the test's world, set again by SetUp for each test.
  engine::Camera* camera_ = nullptr;
  engine::FrameScene scene_{*atlas_};
};

ImFontAtlas* Gathering::fonts_ = nullptr;
engine::SpriteAtlas* Gathering::atlas_ = nullptr;

TEST_F(Gathering, GroupsMeshesByShapeWhateverTheirMaterials) {
  // Forty boxes with forty different reds. Box 20 gets 20 / 40 = 0.5, which is the grey looked for
  // below. The row runs 39 units sideways, and Casting would still count any box that falls out of
  // view.
  for (int i = 0; i < 40; ++i) {
    Shape("Box", MeshKind::Box, {static_cast<float>(i), 0.f, 0.f}, {i / 40.f, 0.5f, 0.5f, 1.f});
  }
  for (int i = 0; i < 7; ++i) Shape("Ball", MeshKind::Sphere, {0.f, static_cast<float>(i), 0.f});
  auto& flat = Shape("Mark", MeshKind::Plane, {0.f, 0.f, 0.f});
  flat.Find<engine::MeshRenderer>()->castsShadow = false;
  // A skinned body is gathered as a capsule, which is why one capsule is expected though no
  // capsule shape was added.
  auto& body = world_->CreateObject("Body").AddComponent<engine::SkinnedMeshRenderer>();
  body.SetSharedMaterial(engine::Material::Make("Skin", engine::Color::Red()));
  Gather();
  EXPECT_EQ(Casting(MeshKind::Box), 40u);
  EXPECT_EQ(Casting(MeshKind::Sphere), 7u);
  EXPECT_EQ(Casting(MeshKind::Capsule), 1u);
  EXPECT_EQ(Casting(MeshKind::Plane), 0u);
  EXPECT_EQ(NotCasting(MeshKind::Plane), 1u);
  // 40 boxes, 7 spheres, 1 plane and 1 capsule.
  EXPECT_EQ(scene_.MeshInstanceCount(), 49u);
  // Each instance keeps its own material's colour.
  const auto boxes = All(MeshKind::Box);
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const engine::MeshInstance& i) {
    return i.color == engine::PackColor({0.5f, 0.5f, 0.5f, 1.f});
  }));
  EXPECT_EQ(All(MeshKind::Capsule)[0].color, engine::PackColor(engine::Color::Red()));
}

// Five shapes are made and only two may remain: a disabled renderer, a fully transparent colour
// and a destroyed object each take one cylinder out.
TEST_F(Gathering, LeavesOutWhatIsHidden) {
  auto& parent = Shape("Parent", MeshKind::Box, {0.f, 0.f, 0.f});
  auto& child = Shape("Child", MeshKind::Sphere, {0.f, 1.f, 0.f});
  child.SetParent(&parent);
  Shape("Disabled", MeshKind::Cylinder, {1.f, 0.f, 0.f}).Find<engine::MeshRenderer>()->SetEnabled(false);
  Shape("Clear", MeshKind::Cylinder, {2.f, 0.f, 0.f}, engine::Color::Clear());
  world_->Destroy(Shape("Doomed", MeshKind::Cylinder, {3.f, 0.f, 0.f}));
  world_.RunFrames(1);
  Gather();
  EXPECT_EQ(scene_.MeshInstanceCount(), 2u);
  // Only the parent is switched off, yet the count must fall from 2 to 0: the child's own flag is
  // untouched and it is hidden through its parent.
  parent.SetActiveSelf(false);
  Gather();
  EXPECT_EQ(scene_.MeshInstanceCount(), 0u);
}

// The parent is moved, turned and scaled, and the child is scaled unevenly, so composing the
// matrices in the wrong order would show. The child's local offset (1, 0.5, 0) becomes (2, 1, 0)
// under the parent's scale, before the parent's turn and position apply.
TEST_F(Gathering, PlacesChildrenThroughTheirParents) {
  auto& parent = Shape("Parent", MeshKind::Box, {2.f, 0.f, 1.f});
  parent.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  parent.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
  auto& child = Shape("Child", MeshKind::Sphere, {0.f, 0.f, 0.f});
  child.SetParent(&parent, false);
  child.GetTransform().SetLocalPosition({1.f, 0.5f, 0.f});
  child.GetTransform().SetLocalScale({0.5f, 1.f, 1.f});
  Gather();
  ASSERT_EQ(All(MeshKind::Sphere).size(), 1u);
  const glm::mat4 model = All(MeshKind::Sphere)[0].model;
  const engine::Transform& t = child.GetTransform();
  // The origin alone would check only the translation. The two points off the centre also bring in
  // rotation and scale, and each must land where the transform itself puts it.
  for (const Vector3 local : {Vector3(0.f), Vector3(0.5f, 0.f, 0.f), Vector3(0.f, -0.5f, 0.5f)}) {
    const Vector3 drawn(model * engine::Vector4(local, 1.f));
    EXPECT_TRUE(engine::ApproximatelyEqual(drawn, t.PointToWorld(local), 1e-4f))
        << drawn.x << "," << drawn.y << "," << drawn.z;
  }
}

TEST_F(Gathering, SortsSeeThroughMeshesFarToNear) {
  // Added as near, far, middle, so neither creation order nor its reverse passes for a sort. Their
  // depths from the camera are 5, 30 and 15.
  Shape("Near", MeshKind::Box, {0.f, 0.f, -5.f}, {1.f, 0.f, 0.f, 0.5f});
  Shape("Far", MeshKind::Sphere, {0.f, 0.f, 20.f}, {0.f, 1.f, 0.f, 0.5f});
  Shape("Middle", MeshKind::Box, {0.f, 0.f, 5.f}, {0.f, 0.f, 1.f, 0.5f});
  Shape("Solid", MeshKind::Box, {0.f, 0.f, 0.f});
  Gather();
  ASSERT_EQ(scene_.SeeThrough().size(), 3u);
  // The sphere is recognised by its shape. The two boxes look alike here, so the falling depths
  // are what prove their order.
  EXPECT_EQ(scene_.SeeThrough()[0].mesh, MeshKind::Sphere);
  EXPECT_GT(scene_.SeeThrough()[0].depth, scene_.SeeThrough()[1].depth);
  EXPECT_GT(scene_.SeeThrough()[1].depth, scene_.SeeThrough()[2].depth);
  // The opaque box stays in the instance buckets and out of the sorted list.
  EXPECT_EQ(Casting(MeshKind::Box), 1u);
}

TEST_F(Gathering, KeepsUnseenThingsOnlyForTheShadowsTheyMayCastIntoView) {
  // The camera stands at z = -10 looking along +z.
  Shape("Behind", MeshKind::Box, {0.f, 0.f, -20.f});
  // Out of view and casting nothing, this box can't affect the picture, so it must appear in no
  // bucket. The see-through one after it is dropped as well.
  Shape("BehindNoShadow", MeshKind::Box, {0.f, 0.f, -20.f}).Find<engine::MeshRenderer>()->castsShadow = false;
  Shape("BehindSeeThrough", MeshKind::Box, {0.f, 0.f, -20.f}, {1.f, 1.f, 1.f, 0.5f});
  Shape("FarToTheSide", MeshKind::Box, {200.f, 0.f, 10.f});
  Shape("InFront", MeshKind::Box, {0.f, 0.f, 0.f});
  Gather();
  // The two are the box behind the camera and the one 200 units to the side. Both are kept
  // although neither is visible.
  EXPECT_EQ(scene_.Instances(MeshKind::Box, engine::MeshBucket::UnseenCasting).size(), 2u);
  EXPECT_EQ(scene_.Instances(MeshKind::Box, engine::MeshBucket::FineCasting).size(), 1u);
  EXPECT_EQ(NotCasting(MeshKind::Box), 0u);
  EXPECT_TRUE(scene_.SeeThrough().empty());
}

// What counts is size against distance. The near sphere is 1 unit across at 10 units, a ratio of
// 0.1. The far one is 1 across at 310, about 0.003, and the tiny one 0.05 across at about 10, or
// 0.005.
TEST_F(Gathering, SmallAndFarRoundThingsTakeTheCoarseMesh) {
  Shape("Near", MeshKind::Sphere, {0.f, 0.f, 0.f});
  auto& far = Shape("Far", MeshKind::Sphere, {0.f, 0.f, 300.f});
  auto& tiny = Shape("Tiny", MeshKind::Sphere, {1.f, 0.f, 0.f});
  tiny.GetTransform().SetLocalScale(Vector3(0.05f));
  Gather();
  const auto& fine = scene_.Instances(MeshKind::Sphere, engine::MeshBucket::FineCasting);
  const auto& coarse = scene_.Instances(MeshKind::Sphere, engine::MeshBucket::CoarseCasting);
  ASSERT_EQ(fine.size(), 1u);
  ASSERT_EQ(coarse.size(), 2u);
  // The fourth column of a model matrix is its translation, which tells which sphere landed in
  // which bucket. The far sphere was created before the tiny one and is expected first.
  EXPECT_EQ(Vector3(fine[0].model[3]), Vector3(0.f));
  EXPECT_EQ(Vector3(coarse[0].model[3]), far.GetTransform().Position());
}

TEST_F(Gathering, ParticlesAreBillboardsFacingTheCamera) {
  auto& effect = world_->CreateObject("Sparks").AddComponent<engine::ParticleEffect>();
  // Keeps the effect from starting by itself, so the two emitted particles are the only ones. No
  // frame runs before gathering, so they are still where they were emitted.
  effect.playWhenEnabled = false;
  effect.startSize = 0.4f;
  effect.startColor = engine::Color::Yellow();
  effect.Emit({1.f, 2.f, 3.f}, engine::IdentityRotation());
  effect.Emit({-1.f, 0.f, 0.f}, engine::IdentityRotation());
  Gather();
  const auto& vertices = scene_.Effects();
  // Two particles, each a quad of two triangles with six vertices.
  ASSERT_EQ(vertices.size(), 12u);
  Vector3 center(0.f);
  for (int i = 0; i < 6; ++i) {
    center += vertices[i].position;
    // The camera looks along +z: a billboard lies in one z plane, 0.4 across.
    EXPECT_FLOAT_EQ(vertices[i].position.z, 3.f);
    EXPECT_NEAR(std::fabs(vertices[i].position.x - 1.f), 0.2f, 1e-5f);
    EXPECT_EQ(vertices[i].color, engine::PackColor(engine::Color::Yellow()));
  }
  // The two corners on the shared diagonal are counted twice, but they lie opposite each other, so
  // the mean of the six vertices is still the quad's centre.
  EXPECT_TRUE(engine::ApproximatelyEqual(center / 6.f, Vector3(1.f, 2.f, 3.f), 1e-5f));
}

TEST_F(Gathering, SpritesLieInTheirObjectsFloorPlane) {
  auto& zone = world_->CreateObject("Zone");
  zone.GetTransform().SetPosition({3.f, 0.02f, 4.f});
  auto& sprite = zone.AddComponent<engine::SpriteRenderer>();
  // The second component runs along world z, not y. Around (3, 0.02, 4) the sprite spans x from 2
  // to 4 and z from 2 to 6, all at one height.
  sprite.size = {2.f, 4.f};
  sprite.color = {1.f, 0.f, 0.f, 0.5f};
  Gather();
  const auto& vertices = scene_.FloorMarks();
  ASSERT_EQ(vertices.size(), 6u);
  Vector3 lo(1e9f);
  Vector3 hi(-1e9f);
  for (const auto& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_TRUE(engine::ApproximatelyEqual(lo, Vector3(2.f, 0.02f, 2.f), 1e-5f));
  EXPECT_TRUE(engine::ApproximatelyEqual(hi, Vector3(4.f, 0.02f, 6.f), 1e-5f));
}

TEST_F(Gathering, WorldWidgetsFaceTheCameraFarToNearOrLieFlatAsAuthored) {
  // Builds a world canvas holding one image of 100 by 50 pixels, which at 0.01 units per pixel is
  // 1 by 0.5 units.
  const auto makeCanvas = [&](const char* name, const Vector3& at, bool faceCamera) -> engine::SceneObject& {
    auto& object = world_->CreateObject(name);
    object.GetTransform().SetPosition(at);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.space = engine::Canvas::Space::World;
    canvas.faceCamera = faceCamera;
    canvas.worldUnitsPerPixel = 0.01f;
    auto& image = world_->CreateObject("Image", &object).AddComponent<engine::Image>();
    image.rect.size = {100.f, 50.f};
    return object;
  };
  makeCanvas("NearPrice", {0.f, 1.f, 0.f}, true);
  makeCanvas("FarPrice", {0.f, 1.f, 8.f}, true);
  auto& flat = makeCanvas("ZoneMark", {5.f, 0.01f, 0.f}, false);
  // A quarter turn about x lays the upright canvas flat, so all its vertices share the canvas's
  // height.
  flat.GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
  Gather();
  ASSERT_EQ(scene_.Labels().size(), 12u);
  // The far one first, one metre wide, centred on its canvas.
  EXPECT_FLOAT_EQ(scene_.Labels()[0].position.z, 8.f);
  // Six vertices per image, so index 6 starts the second label. Both canvases stand one unit above
  // the camera, yet their corners keep the canvas's exact z: labels stand square to the view
  // direction and do not tilt towards the camera's position.
  EXPECT_FLOAT_EQ(scene_.Labels()[6].position.z, 0.f);
  float lo = 1e9f;
  float hi = -1e9f;
  for (int i = 0; i < 6; ++i) {
    lo = std::min(lo, scene_.Labels()[i].position.x);
    hi = std::max(hi, scene_.Labels()[i].position.x);
  }
  EXPECT_NEAR(lo, -0.5f, 1e-5f);
  EXPECT_NEAR(hi, 0.5f, 1e-5f);
  // The flat one lies on the floor with its canvas.
  ASSERT_EQ(scene_.FloorMarks().size(), 6u);
  for (const auto& v : scene_.FloorMarks()) EXPECT_NEAR(v.position.y, 0.01f, 1e-5f);
}

TEST_F(Gathering, LinesAreRibbonsCutWhereATiledPictureRepeats) {
  auto& line = world_->CreateObject("Guide").AddComponent<engine::LineRenderer>();
  line.SetPoints({{0.f, 0.f, 0.f}, {1.5f, 0.f, 0.f}, {3.5f, 0.f, 0.f}});
  line.startWidth = line.endWidth = 0.2f;
  Gather();
  // Untextured: one quad per segment.
  EXPECT_EQ(scene_.Effects().size(), 12u);

  line.SetSharedMaterial(engine::Material::Make("Arrows", engine::Color::White(), "Disc"));
  line.textureMode = engine::LineRenderer::TextureMode::Tile;
  Gather();
  // 3.5 m of a picture repeating every metre: pieces [0,1] [1,1.5] then [1.5,2] [2,3] [3,3.5].
  EXPECT_EQ(scene_.Effects().size(), 5u * 6u);
  // The picture is one region of a shared atlas, so texture coordinates can't run past its edge to
  // repeat it. Cutting the ribbon at each whole metre lets every piece stay inside the region.
  const engine::SpriteUv disc = atlas_->Find("Disc");
  for (const auto& v : scene_.Effects()) {
    EXPECT_GE(v.uv.x, disc.min.x - 1e-6f);
    EXPECT_LE(v.uv.x, disc.max.x + 1e-6f);
    // Seen from -z, a line along x spreads up and down.
    EXPECT_NEAR(std::fabs(v.position.y), 0.1f, 1e-5f);
  }
}

}  // namespace
