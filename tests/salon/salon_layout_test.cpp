// The salon's floor plan as a player meets it: no two zones overlap (standing in one never does what
// another does), and every zone, pad and desk is reachable on foot from where the player starts.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/salon_chain.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/virtual_camera.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/place_after_bought.h"
#include "tests/support/bought_salon.h"
#include "tutorial/tutorial_controller.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::SceneObject;
using engine::Vector3;

std::string PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

bool Within(const SceneObject& object, const SceneObject* root) {
  for (const SceneObject* up = &object; up; up = up->Parent()) {
    if (up == root) return true;
  }
  return false;
}

// The place a pad sells, for a pad's own volume; null for any other.
const SceneObject* SoldBy(const SceneObject& object) {
  const auto* reveal = object.Find<PlaceAfterBought>();
  return reveal ? reveal->placeActivate.Raw() : nullptr;
}

// The zones the player can stand in: trigger boxes, whether their place is bought yet or not. The
// truck drives about, a desk's speed tap is a button to click, not a place to stand, and a one-shot
// hint lies on the zone it tells of.
std::vector<BoxCollider*> Zones(engine::World& world) {
  std::vector<BoxCollider*> zones;
  for (BoxCollider* box : world.FindEvery<BoxCollider>(true)) {
    const std::string& name = box->Object().Name();
    if (!box->IsTrigger() || name == "DeliveryTruck" || name == "SpeedTap") continue;
    if (box->Object().Find<TutorialController>()) continue;
    zones.push_back(box);
  }
  return zones;
}

class SalonLayout : public ::testing::Test {
 protected:
  void Load(bool bought) {
    if (bought) salon_test::WriteBoughtSalon(tw.Prefs());
    content::InstallGame(tw.World());
    tw->LoadScene(content::kFirstSalonScene);
    tw.RunSeconds(0.1);
  }
  salon_test::TestWorld tw;
};

TEST_F(SalonLayout, NoTwoZonesOverlap) {
  Load(false);
  const std::vector<BoxCollider*> zones = Zones(tw.World());
  ASSERT_GT(zones.size(), 30u);
  for (size_t i = 0; i < zones.size(); ++i) {
    for (size_t j = i + 1; j < zones.size(); ++j) {
      const SceneObject& a = zones[i]->Object();
      const SceneObject& b = zones[j]->Object();
      // A pad and the place it sells are never shown together.
      if (Within(b, SoldBy(a)) || Within(a, SoldBy(b))) continue;
      EXPECT_FALSE(zones[i]->WorldBounds().Overlaps(zones[j]->WorldBounds())) << PathOf(a) << " and " << PathOf(b);
    }
  }
}

// A player who starts the game again stands where the game began: in no zone, so that nothing is
// sold, bought or taken before they move.
TEST_F(SalonLayout, ThePlayerStartsInNoZone) {
  Load(false);
  const engine::Collider* body = tw->FindObject("Player")->Find<engine::Collider>();
  ASSERT_NE(body, nullptr);
  for (BoxCollider* zone : Zones(tw.World())) {
    EXPECT_FALSE(zone->WorldBounds().Overlaps(body->WorldBounds())) << PathOf(zone->Object());
  }
}

TEST_F(SalonLayout, EveryZoneIsReachableOnFootFromThePlayersStart) {
  Load(true);
  // Made from the salon as it stands now, with every desk in it.
  tw->Use<engine::NavigationSystem>().Rebuild();
  const engine::NavMesh* mesh = tw->Use<engine::NavigationSystem>().Mesh();
  ASSERT_NE(mesh, nullptr);
  const Vector3 start = tw->FindObject("Player")->GetTransform().Position();
  for (BoxCollider* zone : Zones(tw.World())) {
    const engine::Bounds box = zone->WorldBounds();
    const Vector3 centre(box.Center().x, 0.f, box.Center().z);
    const std::vector<Vector3> path = mesh->FindPath(start, centre);
    ASSERT_FALSE(path.empty()) << PathOf(zone->Object());
    const Vector3 end = path.back();
    EXPECT_TRUE(end.x >= box.min.x && end.x <= box.max.x && end.z >= box.min.z && end.z <= box.max.z)
        << PathOf(zone->Object()) << " ends short at " << end.x << ", " << end.z;
  }
}

TEST_F(SalonLayout, EachPadOfTheChainCostsMoreThanTheOneBefore) {
  Load(false);
  int last = 0;
  for (const std::string& name : content::PadChainSaveNames()) {
    SceneObject* pad = tw->FindObject("BuyPad" + name);
    ASSERT_NE(pad, nullptr) << name;
    const int price = pad->Find<BuyPlace>()->_MoneyForBuy();
    EXPECT_GT(price, last) << name;
    last = price;
  }
}

// The last pad bought replays its reveal at each start and shows the pad it opens, while that one is
// still for sale; a bought one is not shown again.
struct ShotCase {
  const char* name;
  std::vector<std::string> bought;
  const char* shownPad;  // null: no shot
};
void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class NextPadShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(NextPadShot, TheRevealShowsTheNextPadWhileItIsForSale) {
  salon_test::TestWorld tw;
  for (const std::string& key : GetParam().bought) tw.Prefs().WriteInt(key, 1);
  content::InstallGame(tw.World());
  tw->LoadScene(content::kFirstSalonScene);
  tw.RunSeconds(0.5);
  std::vector<std::string> shown;
  for (engine::VirtualCamera* camera : tw->FindEvery<engine::VirtualCamera>(true)) {
    if (camera->Object().Name() == "NextPadShot" && camera->Priority() > 10) shown.push_back(camera->Object().Parent()->Name());
  }
  if (GetParam().shownPad) {
    EXPECT_EQ(shown, std::vector<std::string>{GetParam().shownPad});
  } else {
    EXPECT_TRUE(shown.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Chain, NextPadShot,
                         ::testing::Values(ShotCase{"NothingBought", {}, nullptr},
                                           ShotCase{"TheSalonOpened", {"HairCut1"}, "BuyPadWashingDesk"},
                                           ShotCase{"TheCarArea", {"HairCut1", "WashingDesk", "DryingDesk", "CarArea"},
                                                    "BuyPadNailDesk"},
                                           ShotCase{"EveryPad",
                                                    {"HairCut1", "WashingDesk", "DryingDesk", "CarArea", "NailDesk",
                                                     "RibbonDesk"},
                                                    nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
