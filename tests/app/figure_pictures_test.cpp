// The figures as a player sees them, drawn offscreen: the player's pose shows whether they stand,
// walk or carry, a pose change fades in over several frames, every pose of the shared figure shows,
// cats and dogs differ in outline, each groomed look of an animal shows at the game's distance, and
// the parked cars show from the car desk.
//
// A silhouette is what an object's renderers change in the picture (the frame drawn with them, then
// without them), shadow included; two silhouettes are compared with their objects' anchors laid on
// each other, as the share of their pixels they do not have in common.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_window.h"
#include "app/picture.h"
#include "app/window_program.h"
#include "content/animal_templates.h"
#include "content/figures.h"
#include "content/game_content.h"
#include "content/salon_chain.h"
#include "salon/customers/customer_spawner_controller.h"
#include "engine/gl/world_drawer.h"
#include "engine/input/joystick.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"
#include "tests/app/offscreen_window.h"
#include "tests/app/small_scene.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Silhouette {
  std::vector<bool> covered;
  int anchorX = 0;
  int anchorY = 0;
  int count = 0;

  [[nodiscard]] bool At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    return covered[static_cast<size_t>(y * kWidth + x)];
  }
};

// The share of the two outlines' pixels that only one of them covers: 0 for the same outline.
float Unshared(const Silhouette& a, const Silhouette& b) {
  int either = 0;
  int onlyOne = 0;
  const int dx = b.anchorX - a.anchorX;
  const int dy = b.anchorY - a.anchorY;
  for (int y = -kHeight; y < 2 * kHeight; ++y) {
    for (int x = -kWidth; x < 2 * kWidth; ++x) {
      const bool inA = a.At(x, y);
      const bool inB = b.At(x + dx, y + dy);
      if (inA || inB) ++either;
      if (inA != inB) ++onlyOne;
    }
  }
  return either > 0 ? static_cast<float>(onlyOne) / static_cast<float>(either) : 0.f;
}

class FigurePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = salon_test::OpenOffscreenWindow(kWidth, kHeight, error);
    ASSERT_TRUE(window_) << error;
    drawer_ = std::make_unique<engine::WorldDrawer>(salon_app::LookFor(window_->Renderer(), true));
  }
  void TearDown() override {
    drawer_.reset();
    window_.reset();
  }

  salon_app::Picture Draw() {
    drawer_->Draw(tw_.World(), Vector2(kWidth, kHeight), 0.f);
    return salon_app::Picture::FromFramebuffer(kWidth, kHeight);
  }

  // SALON_TEST_PICTURES names a folder to keep the pictures in, for a person to look at.
  void Keep(const std::string& name) {
    if (const char* folder = std::getenv("SALON_TEST_PICTURES")) {
      std::string error;
      Draw().WritePng((std::filesystem::path(folder) / (name + ".png")).string(), error);
    }
  }

  Silhouette SilhouetteOf(engine::SceneObject& object, const Vector3& anchor) {
    const salon_app::Picture shown = Draw();
    std::vector<engine::Renderer*> renderers = object.FindAllInDescendants<engine::Renderer>();
    std::vector<engine::Renderer*> switchedOff;
    for (engine::Renderer* renderer : renderers) {
      if (!renderer->Enabled()) continue;
      renderer->SetEnabled(false);
      switchedOff.push_back(renderer);
    }
    const salon_app::Picture hidden = Draw();
    for (engine::Renderer* renderer : switchedOff) renderer->SetEnabled(true);

    Silhouette out;
    out.covered.assign(static_cast<size_t>(kWidth * kHeight), false);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const salon_app::Rgba a = shown.At(x, y);
        const salon_app::Rgba b = hidden.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
        out.covered[static_cast<size_t>(y * kWidth + x)] = true;
        ++out.count;
      }
    }
    const engine::Camera* camera = engine::Camera::Main(tw_.World());
    const Vector3 screen = camera->WorldToScreenPoint(anchor, Vector2(kWidth, kHeight));
    out.anchorX = static_cast<int>(std::lround(screen.x));
    out.anchorY = static_cast<int>(std::lround(screen.y));
    return out;
  }

  salon_test::TestWorld tw_{1.f / 60.f};
  std::unique_ptr<salon_app::GameWindow> window_;
  std::unique_ptr<engine::WorldDrawer> drawer_;
};

// The salon's own player under the salon's camera, steered through the on-screen stick.
class PlayerPictures : public FigurePictures {
 protected:
  void SetUp() override {
    FigurePictures::SetUp();
    if (HasFatalFailure()) return;
    // Every place bought but the salon not yet open: customers come once a test opens it.
    for (const std::string& pad : content::PadChainSaveNames()) {
      if (pad != CustomerSpawnerController::kOpenKey) tw_.Prefs().WriteInt(pad, 1);
    }
    content::InstallGame(tw_.World());
    tw_->LoadScene(content::kFirstSalonScene);
    tw_.RunFrames(30);
    auto players = tw_->FindObjectsWithTag(TagManager::PLAYER_TAG);
    ASSERT_EQ(players.size(), 1u);
    player_ = players[0];
    animator_ = player_->FindInDescendants<engine::Animator>();
    stick_ = tw_->FindFirst<engine::Joystick>();
    ASSERT_NE(animator_, nullptr);
    ASSERT_NE(stick_, nullptr);
    // Face the way the walk will go, then stand, so facing plays no part in what differs.
    Walk(0.6);
    Stand(0.6);
  }

  void Walk(double seconds) {
    stick_->SetInput({1.f, 0.f});
    tw_.RunSeconds(seconds);
  }
  void Stand(double seconds) {
    stick_->SetInput({0.f, 0.f});
    tw_.RunSeconds(seconds);
  }
  Silhouette PlayerOutline() { return SilhouetteOf(*player_, player_->GetTransform().Position()); }

  engine::SceneObject* player_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::Joystick* stick_ = nullptr;
};

// What breathing alone changes between two standing frames: far below what a pose changes.
constexpr float kStill = 0.08f;
constexpr float kPoseChanged = 0.15f;

TEST_F(PlayerPictures, StandingStaysStillAndWalkingSwingsTheLimbs) {
  const Silhouette standing = PlayerOutline();
  ASSERT_GT(standing.count, 100) << "the player is not in the picture";
  Keep("player_standing");
  tw_.RunSeconds(0.4);
  EXPECT_LT(Unshared(standing, PlayerOutline()), kStill);

  stick_->SetInput({1.f, 0.f});
  tw_.RunSeconds(0.4);
  // A stride's frames over one cycle: the widest step differs most from standing.
  float most = 0.f;
  for (int i = 0; i < 6; ++i) {
    tw_.RunSeconds(0.11);
    most = std::max(most, Unshared(standing, PlayerOutline()));
  }
  Keep("player_walking");
  EXPECT_GT(most, kPoseChanged);
}

TEST_F(PlayerPictures, CarryingHoldsTheArmsAnotherWay) {
  const Silhouette standing = PlayerOutline();
  animator_->SetBool(TagManager::CARRYING_BOOL_ANIM, true);
  tw_.RunSeconds(0.5);
  Keep("player_carrying");
  EXPECT_GT(Unshared(standing, PlayerOutline()), kPoseChanged);
  // Carrying while walking is a pose of its own too.
  const Silhouette carrying = PlayerOutline();
  stick_->SetInput({1.f, 0.f});
  tw_.RunSeconds(0.35);
  EXPECT_GT(Unshared(carrying, PlayerOutline()), kStill);
}

TEST_F(PlayerPictures, APoseChangeFadesInOverSeveralFrames) {
  const Silhouette standing = PlayerOutline();
  animator_->SetBool(TagManager::CARRYING_BOOL_ANIM, true);
  std::vector<float> change;
  for (int frame = 0; frame < 16; ++frame) {
    tw_.RunFrames(1);
    change.push_back(Unshared(standing, PlayerOutline()));
  }
  const float full = change.back();
  ASSERT_GT(full, kPoseChanged);
  // Not there after one frame, on its way after a few, there after the blend time (0.2 s).
  EXPECT_LT(change[0], full * 0.5f);
  EXPECT_GT(change[5], change[0]);
  EXPECT_LT(change[5], full);
  EXPECT_NEAR(change[14], full, full * 0.1f);
}

TEST_F(PlayerPictures, AStackPickedUpFromTheFloorRidesOnTheBackInTheCarryingPose) {
  const Silhouette standing = PlayerOutline();
  // The salon open, customers come and leave their animals on the floor by the dirty desk.
  tw_.Prefs().WriteInt("HairCut1", 1);
  tw_.RunSeconds(20.0);
  engine::SceneObject* pickUp = tw_->FindObject("PersonArea")->FindChild("DirtyDesk/FloorPickUp");
  ASSERT_NE(pickUp, nullptr);
  player_->GetTransform().SetPosition(pickUp->GetTransform().Position());
  tw_.RunSeconds(2.0);
  auto* stack = player_->Find<PlayerStackController>();
  ASSERT_GE(stack->stackedMaterials.size(), 2u);
  EXPECT_TRUE(animator_->GetBool(TagManager::CARRYING_BOOL_ANIM));
  Keep("carried_stack");
  EXPECT_GT(Unshared(standing, PlayerOutline()), kPoseChanged);
}

TEST_F(PlayerPictures, TheCarsParkedByTheCarDeskShowFromItsPickUp) {
  tw_.Prefs().WriteInt("HairCut1", 1);
  engine::SceneObject* area = tw_->FindObject("CarArea");
  ASSERT_NE(area, nullptr);
  // Dropped off, a car waits at the front of the clean line until it is served.
  const Vector3 parking = area->FindChild("CleanSlot0")->GetTransform().Position();
  engine::SceneObject* car = nullptr;
  ASSERT_TRUE(tw_.RunUntil(
      [&] {
        for (engine::SceneObject* customer : tw_->FindObjectsWithTag(TagManager::CUSTOMER_CLEAN_TAG)) {
          if (customer->Name() == "CarCustomer" &&
              glm::distance(customer->GetTransform().Position(), parking) < 1.f) {
            car = customer;
          }
        }
        return car != nullptr;
      },
      40.0));
  player_->GetTransform().SetPosition(area->FindChild("DirtyDesk/FloorPickUp")->GetTransform().Position());
  tw_.RunSeconds(1.5);
  Keep("car_area");
  const Silhouette outline = SilhouetteOf(*car, car->GetTransform().Position());
  // The whole car: it covers at least as much of the screen as the player does.
  EXPECT_GT(outline.count, PlayerOutline().count);
}

// The figure the player, the customers and the workers share, close up, in each pose it answers.
struct PoseCase {
  const char* name;
  std::string_view parameter;
  content::CarryHold hold;
  // Built as a desk's worker, with its own animator, rather than from a look.
  bool worker = false;
};

void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class FigurePoses : public FigurePictures, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(FigurePoses, EachPoseOutlinesTheFigureAnotherWay) {
  salon_test::BuildSmallScene(tw_.World(), {0.f, 2.6f, -5.5f});
  engine::Camera::Main(tw_.World())
      ->GetTransform()
      .SetRotation(engine::RotationLookingAt({0.f, 2.6f, -5.5f}, {0.f, 0.9f, 0.f}));
  tw_->FindObject("Player")->SetActiveSelf(false);
  tw_->FindObject("Box")->SetActiveSelf(false);
  engine::SceneObject& person = tw_->CreateCopy([](engine::World& world) -> engine::SceneObject& {
    auto& root = world.CreateObject("Person");
    // In profile, so arms and legs that swing fore and aft show.
    root.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    if (GetParam().worker) {
      content::BuildWorkerFigure(world, root);
      return root;
    }
    auto& animator = root.AddComponent<engine::Animator>();
    content::DeclareFigureParameters(animator);
    content::FigureLook look{{0.3f, 0.5f, 0.9f, 1.f},
                             {0.2f, 0.2f, 0.3f, 1.f},
                             {0.95f, 0.8f, 0.65f, 1.f},
                             {0.4f, 0.25f, 0.1f, 1.f}};
    content::BuildPersonFigure(world, root, "Figure", look, &animator, GetParam().hold);
    return root;
  });
  tw_.RunSeconds(0.3);
  const Silhouette standing = SilhouetteOf(person, Vector3(0.f));
  Keep("figure_standing");
  person.Find<engine::Animator>()->SetBool(GetParam().parameter, true);
  tw_.RunSeconds(0.3);
  // A cycle's frames: the pose's widest moment differs most.
  float most = 0.f;
  for (int i = 0; i < 6; ++i) {
    tw_.RunSeconds(0.07);
    most = std::max(most, Unshared(standing, SilhouetteOf(person, Vector3(0.f))));
  }
  Keep(std::string("figure_") + GetParam().name);
  EXPECT_GT(most, kPoseChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, FigurePoses,
    ::testing::Values(
        PoseCase{"Walking", TagManager::WALKING_BOOL_ANIM, content::CarryHold::InFront},
        PoseCase{"Running", TagManager::RUNNING_BOOL_ANIM, content::CarryHold::InFront},
        PoseCase{"CarryingInFront", TagManager::CARRYING_BOOL_ANIM, content::CarryHold::InFront},
        PoseCase{"CarryingOnTheBack", TagManager::CARRYING_BOOL_ANIM, content::CarryHold::OnBack},
        PoseCase{"Working", TagManager::WORKING_BOOL_ANIM, content::CarryHold::InFront},
        PoseCase{"WorkerAtADesk", TagManager::WORKING_BOOL_ANIM, content::CarryHold::InFront, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnimalPair {
  const char* name;
  AnimalType cat;
  AnimalType dog;
};

void PrintTo(const AnimalPair& c, std::ostream* out) { *out << c.name; }

class AnimalOutlines : public FigurePictures, public ::testing::WithParamInterface<AnimalPair> {
 protected:
  // An animal in profile, facing right, as it stands on a desk: out of its cage, no dust.
  engine::SceneObject& Place(AnimalType kind, const Vector3& at) {
    engine::SceneObject& animal =
        tw_->CreateCopy(content::AnimalTemplate(kind, 0), at, engine::RotationFromEuler({0.f, 90.f, 0.f}));
    engine::SceneObject& body = animal.Child(0);
    body.Child(0).SetActiveSelf(false);
    body.FindChild("DirtyCloudVfx")->SetActiveSelf(false);
    return animal;
  }
};

TEST_P(AnimalOutlines, ACatAndADogDifferInOutline) {
  // From far off through a narrow lens, so both places are seen from nearly the same side.
  salon_test::BuildSmallScene(tw_.World(), {0.f, 2.4f, -8.f});
  engine::Camera& camera = *engine::Camera::Main(tw_.World());
  camera.fieldOfView = 22.f;
  camera.GetTransform().SetRotation(engine::RotationLookingAt({0.f, 2.4f, -8.f}, {0.f, 0.3f, 0.f}));
  tw_->FindObject("Player")->SetActiveSelf(false);
  tw_->FindObject("Box")->SetActiveSelf(false);
  const Vector3 left(-0.8f, 0.f, 0.f);
  const Vector3 right(0.8f, 0.f, 0.f);
  engine::SceneObject& cat = Place(GetParam().cat, left);
  engine::SceneObject& dog = Place(GetParam().dog, right);
  tw_.RunFrames(3);
  Keep(std::string("animals_") + GetParam().name);

  const Silhouette catOutline = SilhouetteOf(cat, left);
  const Silhouette dogOutline = SilhouetteOf(dog, right);
  ASSERT_GT(catOutline.count, 200);
  ASSERT_GT(dogOutline.count, 200);
  EXPECT_GT(Unshared(catOutline, dogOutline), 0.35f);

  // The same kind in the other place outlines alike: the difference is the animals', not the view's.
  tw_->Destroy(dog);
  tw_.RunFrames(1);
  engine::SceneObject& twin = Place(GetParam().cat, right);
  tw_.RunFrames(3);
  EXPECT_LT(Unshared(catOutline, SilhouetteOf(twin, right)), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimalOutlines,
                         ::testing::Values(AnimalPair{"Cat1AndDog1", AnimalType::Cat1, AnimalType::Dog1},
                                           AnimalPair{"Cat2AndDog2", AnimalType::Cat2, AnimalType::Dog2},
                                           AnimalPair{"Cat3AndDog3", AnimalType::Cat3, AnimalType::Dog3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each look an animal takes on at the desks, and each effect on it, under the salon's own camera.
struct PieceCase {
  const char* name;
  // Under the body holder.
  const char* piece;
  // The animator bool that plays it; empty: the piece is shown by switching it on.
  std::string_view playedBy;
  // The desks that show it come after the haircut, which takes the hair off, and the wash, which
  // takes the dust away.
  bool groomed;
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

class AnimalPieces : public PlayerPictures, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(AnimalPieces, ShowClearlyAtTheGamesViewingDistance) {
  const PieceCase& c = GetParam();
  const Vector3 at = player_->GetTransform().Position() + Vector3(1.5f, 0.f, 0.f);
  engine::SceneObject& animal = tw_->CreateCopy(content::AnimalTemplate(AnimalType::Dog1, 0), at,
                                                engine::RotationFromEuler({0.f, -90.f, 0.f}));
  engine::SceneObject* piece = animal.Child(0).FindChild(c.piece);
  ASSERT_NE(piece, nullptr) << c.piece;
  if (c.groomed) {
    animal.Child(0).Child(1).SetActiveSelf(false);
    animal.Child(0).FindChild("DirtyCloudVfx")->SetActiveSelf(false);
  }
  if (c.playedBy.empty()) {
    piece->SetActiveSelf(true);
  } else {
    animal.Find<engine::Animator>()->SetBool(c.playedBy, true);
  }
  tw_.RunSeconds(0.8);
  Keep(std::string("animal_") + c.name);
  // At the game's 1280 x 720, a spot of 10 x 10 pixels or more.
  const float pixels =
      static_cast<float>(SilhouetteOf(*piece, at).count) * (1280.f * 720.f) / (kWidth * kHeight);
  EXPECT_GT(pixels, 100.f);
}

INSTANTIATE_TEST_SUITE_P(Pieces, AnimalPieces,
                         ::testing::Values(PieceCase{"ShaggyHair", "Hair", {}, false},
                                           PieceCase{"DirtCloud", "DirtyCloudVfx", {}, false},
                                           PieceCase{"Flame", "ZuvFlameAtıyor", {}, false},
                                           PieceCase{"Bubbles", "BubbleStreamUnderwater",
                                                     TagManager::WASHING_BOOL_ANIM, true},
                                           PieceCase{"WashOverlay", "WashOverlay", {}, true},
                                           PieceCase{"Nails", "NailDecoration", {}, true},
                                           PieceCase{"BowTie", content::kBowTiePath, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
