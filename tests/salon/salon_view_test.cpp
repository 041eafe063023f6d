// What the salon's camera shows from where the player works: standing at a zone, the player sees
// the line that zone serves, and the cars parked by the car area's desk, on a 16:9 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/render/camera.h"
#include "salon/tag_manager.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct ViewCase {
  const char* name;
  const char* area;
  // Where the player stands, under the area.
  const char* standAt;
  // What must be on the screen, under the area.
  std::vector<std::string> seen;
  // How tall what stands there is: its top must show as well as its foot.
  float height;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
  *out << c.name;
}

class SalonView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SalonView, FromTheZoneThePlayerSeesWhatItServes) {
  const ViewCase& c = GetParam();
  salon_test::TestWorld world;
  content::InstallGame(world.World());
  world->LoadScene(content::kFirstSalonScene);
  world.RunFrames(2);
  engine::SceneObject* area = world->FindObject(c.area);
  ASSERT_NE(area, nullptr);
  engine::SceneObject* spot = area->FindChild(c.standAt);
  ASSERT_NE(spot, nullptr) << c.standAt;
  auto players = world->FindObjectsWithTag(TagManager::PLAYER_TAG);
  ASSERT_EQ(players.size(), 1u);
  players[0]->GetTransform().SetPosition(spot->GetTransform().Position());
  // The rig catches up with the player.
  world.RunSeconds(1.5);

  const engine::Camera* camera = engine::Camera::Main(world.World());
  ASSERT_NE(camera, nullptr);
  const Vector2 screen(1280.f, 720.f);
  // A little inside the edges, where a shape is still whole.
  const float margin = 20.f;
  for (const std::string& name : c.seen) {
    engine::SceneObject* thing = area->FindChild(name);
    ASSERT_NE(thing, nullptr) << name;
    const Vector3 foot = thing->GetTransform().Position();
    for (const Vector3& point : {foot, foot + Vector3(0.f, c.height, 0.f)}) {
      const Vector3 at = camera->WorldToScreenPoint(point, screen);
      EXPECT_GT(at.z, 0.f) << name;
      EXPECT_GT(at.x, margin) << name;
      EXPECT_LT(at.x, screen.x - margin) << name;
      EXPECT_GT(at.y, margin) << name;
      EXPECT_LT(at.y, screen.y - margin) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, SalonView,
                         ::testing::Values(ViewCase{"PersonPickUpSeesTheDirtyLine",
                                                    "PersonArea",
                                                    "DirtyDesk/FloorPickUp",
                                                    {"DirtySlot0", "DirtySlot1", "DirtySlot2", "DirtySlot3"},
                                                    1.8f},
                                           ViewCase{"CarPickUpSeesTheCarsComingIn",
                                                    "CarArea",
                                                    "DirtyDesk/FloorPickUp",
                                                    {"DirtySlot0", "DirtySlot1", "DirtySlot2", "DirtySlot3"},
                                                    1.3f},
                                           // Dropped off, cars wait in the clean line until they are served.
                                           ViewCase{"CarPickUpSeesTheParkedCars",
                                                    "CarArea",
                                                    "DirtyDesk/FloorPickUp",
                                                    {"CleanSlot0", "CleanSlot1", "CleanSlot2"},
                                                    1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
