/*
 * Plays the salon through its own controls: it pushes the joystick, clicks upgrade buttons and
 * taps the screen, and reads what to do next from the scene and the saved preferences. PlayUntil
 * repeats rounds that collect money, then buy a pad or an upgrade, and serve both kinds of
 * customers only when nothing was bought. Walks and waits advance the game through Step, so the
 * watch sees each frame. Walks follow a route over a navigation mesh kept between calls. The
 * world, player and stick are held as pointers, so Play has to be called again for a new world.
 */
#include "tests/support/scripted_player.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>

#include "engine/input/joystick.h"
#include "engine/input/pointer.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_floor.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "salon/customers/car_dirty_line_controller.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/dirty_line_controller.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/machine_upgrade_ui_opener.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/upgrade_character_system.h"
#include "salon/i_animal.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/machine_controller.h"
#include "salon/stations/table_machine.h"
#include "tests/support/player_steering.h"

namespace salon_test {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Close enough to stand in a zone; slows down near each corner so as not to overshoot it.
constexpr float kArrived = 0.25f;
constexpr float kSlowWithin = 0.8f;
// The character's capsule, with a little room: the way keeps it clear of tables and walls.
constexpr float kClearance = 0.45f;
// A walk between two points of the salon never takes this long; a longer one is stuck.
constexpr double kSecondsPerCorner = 10.0;
// The screen the taps are aimed on.
const Vector2 kScreen(1280.f, 720.f);
// An aisle in front of the desks, out of every zone.
const Vector3 kFrontAisle{-1.f, 0.f, -5.5f};

// The desks in the order an animal passes them; the worked ones take a hand or a worker.
const char* const kPersonDesks[] = {"HairCutMachine", "WashingMachine", "DryingMachine"};
const char* const kCarDesks[] = {"NailMachine", "RibbonMachine"};
const char* const kDesks[] = {"HairCutMachine", "WashingMachine", "DryingMachine", "NailMachine",
                              "RibbonMachine"};

// Targets are flattened to height 0, so a zone's centre high in its box still gives a point on the
// floor.
Vector3 Ground(const Vector3& p) { return {p.x, 0.f, p.z}; }

// A collider can sit away from its object's origin, so the middle of its box is preferred; the
// origin serves only where there is no box.
Vector3 ZoneCentre(const SceneObject& object) {
  if (const auto* box = object.Find<engine::BoxCollider>()) return Ground(box->WorldBounds().Center());
  return Ground(object.GetTransform().Position());
}

// The number a price label shows; nothing for "MAX".
std::optional<int> PriceShown(const engine::TextLabel* label) {
  if (!label) return std::nullopt;
  std::string digits;
  // Everything but digits is dropped, so "$1,250" reads as 1250. A label therefore has to write
  // its price out in whole digits.
  for (char c : label->Text()) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  if (digits.empty()) return std::nullopt;
  return std::stoi(digits);
}

// Also used on the rows of a panel before the player has walked up to open it, to learn whether
// the walk pays.
engine::TextLabel* PriceLabelOf(SceneObject& row) {
  for (auto* label : row.FindAllInDescendants<engine::TextLabel>(true)) {
    if (label->Object().Name() == "Price") return label;
  }
  return nullptr;
}

// Decides what the route has to go round. Triggers are zones to be walked into, and a floor is
// walked on, so neither may become an obstacle.
bool Solid(const engine::Collider& collider) {
  if (collider.IsTrigger() || !collider.Enabled() || !collider.Object().ActiveWithParents()) return false;
  const SceneObject& object = collider.Object();
  // Customers and the player move out of the way; a desk's worker stands where it works.
  return !object.Find<engine::NavFloor>() && !object.FindInAncestors<engine::NavAgent>() &&
         !object.FindInAncestors<engine::CharacterController>();
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(TestWorld& world, SalonWatch& watch) : world_(&world), watch_(watch) { Play(world); }

ScriptedPlayer::~ScriptedPlayer() = default;

// The mesh belongs to the scene it was made from, so it is dropped here and made again on the next
// walk. The tally is left alone and goes on counting across games.
void ScriptedPlayer::Play(TestWorld& world) {
  world_ = &world;
  player_ = world->FindObject("Player");
  stick_ = world->FindFirst<engine::Joystick>();
  mesh_.reset();
  meshSolids_ = 0;
}

// The condition is asked before the first frame, so one that already holds costs no game time, and
// once more after the last frame before giving up. A condition that is always false makes this a
// plain wait.
bool ScriptedPlayer::RunUntil(const std::function<bool()>& condition, double seconds) {
  const double end = world_->Time() + seconds;
  while (!condition()) {
    if (world_->Time() >= end) return false;
    Step();
  }
  return true;
}

// The watch is told first, so a test's own callback sees the totals and faults of the same frame.
void ScriptedPlayer::Step() {
  world_->RunFrames(1);
  watch_.Frame();
  if (everyFrame) everyFrame();
}

// Both the goal and the time are looked at only between rounds, so a round under way is finished
// and can run past the limit. After a purchase the round starts over, which collects new money and
// tries the next purchase before any serving.
bool ScriptedPlayer::PlayUntil(const std::function<bool()>& done, double seconds) {
  const double end = world_->Time() + seconds;
  while (!done()) {
    if (world_->Time() >= end) return false;
    const Vector3 at = player_->GetTransform().Position();
    Trace("round at %.1f, %.1f with %d and %zu carried", at.x, at.z, Balance(), Carried());
    CollectMoney();
    if (BuyPads() || BuyUpgrades()) continue;
    ServePersons();
    ServeCars();
  }
  return true;
}

void ScriptedPlayer::StandAside(double seconds) {
  WalkTo(kFrontAisle);
  RunUntil([] { return false; }, seconds);
}

// Brings animals to a desk and walks off without working there or collecting them. It waits up to
// 20 s for three animals, but goes on with fewer if no more come; then it gives the desk up to 5 s
// to take them all.
void ScriptedPlayer::LeaveAnimalsAt(const char* area, const char* machineName) {
  SceneObject* pickUp = world_->World().FindObject(area)->FindChild("DirtyDesk/FloorPickUp");
  SceneObject* desk = world_->World().FindObject(machineName);
  if (!pickUp || !desk) return;
  WalkTo(ZoneCentre(*pickUp));
  RunUntil([&] { return Carried() >= 3; }, 20.0);
  auto& machine = *desk->Find<MachineController>();
  WalkTo(ZoneCentre(machine._addMaterialToMachine->Object()));
  RunUntil([&] { return Carried() == 0; }, 5.0);
  StandAside(2.0);
}

// ---- Walking ----

std::vector<Vector3> ScriptedPlayer::Route(const Vector3& to) {
  // The way round what stands in the salon now: bought desks stand where the scene's own mesh, made
  // as it loaded, saw none.
  std::vector<engine::Collider*> colliders = world_->World().FindEvery<engine::Collider>();
  std::vector<engine::Collider*> solids;
  for (engine::Collider* collider : colliders) {
    if (Solid(*collider)) solids.push_back(collider);
  }
  // The number of solids stands for the layout. A bought desk adds its colliders, the count
  // changes and the mesh is built anew; with the same count the earlier mesh is used again, which
  // spares a build on each walk.
  if (!mesh_ || solids.size() != meshSolids_) {
    engine::NavMeshInput input;
    for (auto* floor : world_->World().FindEvery<engine::NavFloor>()) input.floors.push_back(floor->WorldSurface());
    for (engine::Collider* solid : solids) {
      const engine::Bounds box = solid->WorldBounds();
      engine::NavObstacleShape obstacle;
      // The four corners run round the box as seen from above. The box lies along the world axes,
      // so a desk standing at an angle blocks the whole rectangle around it.
      obstacle.footprint = {{box.min.x, box.min.z}, {box.max.x, box.min.z}, {box.max.x, box.max.z}, {box.min.x, box.max.z}};
      obstacle.bottom = box.min.y;
      obstacle.top = box.max.y;
      input.obstacles.push_back(obstacle);
    }
    engine::NavMeshSettings settings;
    settings.agentRadius = kClearance;
    mesh_ = engine::NavMesh::Build(input, settings);
    meshSolids_ = solids.size();
    Trace("the way made anew round %zu solids", solids.size());
  }
  std::vector<Vector3> route;
  if (mesh_) route = mesh_->FindPath(player_->GetTransform().Position(), to);
  // With no mesh or no path the player heads straight for the target, and Reach's time limit ends
  // the walk if something is in the way.
  if (route.empty()) return {to};
  // The path begins where the player already stands, so its first point is no corner to walk to.
  route.erase(route.begin());
  // The last corner is where the mesh comes nearest; the point itself is where to stand.
  route.push_back(to);
  return route;
}

// The route is worked out once, at the start. Each corner has its own 10 s, so a route of three
// corners may take up to 30 s; the first corner missed ends the walk, since the later ones assume
// it was reached.
bool ScriptedPlayer::WalkTo(const Vector3& to) {
  bool arrived = true;
  for (const Vector3& corner : Route(to)) {
    if (!Reach(corner, kSecondsPerCorner)) {
      arrived = false;
      break;
    }
  }
  // Reach leaves the stick pushed, which carries the player through the corners without a stop. It
  // is let go here, after a failed walk too, and one frame is run so that the game takes in the
  // release.
  Push(Vector2(0.f));
  Step();
  return arrived;
}

bool ScriptedPlayer::Reach(const Vector3& point, double seconds) {
  return RunUntil(
      [&] {
        const Vector3 at = player_->GetTransform().Position();
        const Vector2 toPoint(point.x - at.x, point.z - at.z);
        const float distance = glm::length(toPoint);
        if (distance < kArrived) return true;
        Push(StickToward(world_->World(), at, point, kSlowWithin));
        return false;
      },
      seconds);
}

void ScriptedPlayer::Push(Vector2 stick) {
  if (stick_) stick_->SetInput(stick);
}

// ---- Money ----

void ScriptedPlayer::CollectMoney() {
  for (MoneyManager* money : world_->World().FindEvery<MoneyManager>()) {
    // A money area is left out of the round while it is empty. At the others the player stands for
    // at most a second, so an area that keeps filling can't hold up the round.
    if (money->moneyList.empty()) continue;
    WalkTo(ZoneCentre(money->Object()));
    RunUntil([&] { return money->moneyList.empty(); }, 1.0);
    // Out again, so the next piles laid here are collected at the next visit.
    WalkTo(ZoneCentre(money->Object()) + Vector3(0.f, 0.f, -1.8f));
  }
}

void ScriptedPlayer::Trace(const char* format, ...) const {
  // SALON_TRACE=1 follows the player's rounds and purchases on the error stream.
  static const bool tracing = std::getenv("SALON_TRACE") != nullptr;
  // The environment variable is read once, at the first call; setting it later in the run changes
  // nothing.
  if (!tracing) return;
  std::fprintf(stderr, "t=%.2f ", world_->Time());
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

// Before the UI manager exists the balance reads as 0, so nothing with a price looks affordable.
int ScriptedPlayer::Balance() const { return UIManager::instance ? UIManager::instance->Score() : 0; }

bool ScriptedPlayer::Shown(const char* name) const {
  const SceneObject* object = world_->World().FindObject(name);
  return object && object->ActiveWithParents();
}

// ---- Pads ----

namespace {

// A pad can be paid only while it is shown and its box is enabled. Its key in the preferences
// marks it as bought, so a pad still standing after its purchase is not offered again.
bool OnOffer(const BuyPlace& pad, engine::Preferences& prefs) {
  const auto* box = pad.Object().Find<engine::BoxCollider>();
  return pad.Object().ActiveWithParents() && box && box->Enabled() && !prefs.Has(pad.SaveName());
}

}  // namespace

// The dearest pad on offer is what upgrades must leave in the balance, not the sum of the pads.
// With pads at 100 and 250 and a balance of 400, upgrades may spend 150; with a balance of 200 the
// budget is negative and none is bought.
int ScriptedPlayer::Reserve() const {
  int reserve = 0;
  for (BuyPlace* pad : world_->World().FindEvery<BuyPlace>()) {
    if (OnOffer(*pad, world_->Prefs())) reserve = std::max(reserve, pad->_MoneyForBuy());
  }
  return reserve;
}

bool ScriptedPlayer::BuyPads() {
  // The cheapest pad on offer that the balance pays whole: a pad paid in part waits half-paid.
  BuyPlace* cheapest = nullptr;
  for (BuyPlace* pad : world_->World().FindEvery<BuyPlace>()) {
    if (!OnOffer(*pad, world_->Prefs()) || pad->_MoneyForBuy() > Balance()) continue;
    if (!cheapest || pad->_MoneyForBuy() < cheapest->_MoneyForBuy()) cheapest = pad;
  }
  if (!cheapest) return false;
  // The key and the place are read before the walk, so nothing more is asked of the pad once it
  // has been paid.
  const std::string key = cheapest->SaveName();
  const Vector3 at = ZoneCentre(cheapest->Object());
  WalkTo(at);
  // The saved key is the proof of purchase, since the balance may also change for other reasons
  // while the player stands here. Returning false after 6 s lets the round go on to upgrades and
  // serving.
  const bool bought = RunUntil([&] { return world_->Prefs().Has(key); }, 6.0);
  // The place shows a second after the purchase; off the pad meanwhile.
  WalkTo(at + Vector3(0.f, 0.f, -1.6f));
  RunUntil([] { return false; }, 1.2);
  Trace("pad %s %s", key.c_str(), bought ? "bought" : "not bought");
  if (bought) ++tally_.padsBought;
  return bought;
}

bool ScriptedPlayer::EveryPadBought() const {
  // Unlike OnOffer, this asks only for the saved key, and the search is widened so that pads not
  // yet on show count as still to be bought.
  for (BuyPlace* pad : world_->World().FindEvery<BuyPlace>(true)) {
    if (!world_->Prefs().Has(pad->SaveName())) return false;
  }
  return true;
}

// ---- Upgrades ----

bool ScriptedPlayer::BuyUpgrades() {
  const int budget = Balance() - Reserve();
  if (budget <= 0) return false;
  // The desks are tried only if no character upgrade was bought, so the budget worked out above is
  // still true for them.
  return BuyCharacterUpgrade(budget) || BuyDeskUpgrade(budget);
}

// Whether the click bought anything is judged by the balance, not by the button. The watch is told
// the shown price rather than the drop in the balance, so a charge that differs from the label
// upsets its sum of money collected minus prices paid. A click that leaves the balance as it was
// is not reported.
bool ScriptedPlayer::ClickRow(SceneObject& panel, const char* rowName, int budget) {
  SceneObject* row = panel.FindChild(rowName);
  if (!row) return false;
  const std::optional<int> price = PriceShown(PriceLabelOf(*row));
  if (!price || *price > budget) return false;
  const int before = Balance();
  row->Find<engine::Button>()->Click();
  Trace("click %s shown %d: balance %d to %d", rowName, *price, before, Balance());
  if (Balance() == before) return false;
  watch_.Paid(*price);
  ++tally_.upgradesBought;
  return true;
}

bool ScriptedPlayer::BuyCharacterUpgrade(int budget) {
  auto* zone = world_->World().FindFirst<UpgradeCharacterSystem>();
  if (!zone || !zone->uiOpen) return false;
  SceneObject& panel = *zone->uiOpen;
  // Worth the walk only when a row is affordable.
  bool any = false;
  for (const char* row : {"SpeedButton", "CapacityButton", "IncomeButton"}) {
    SceneObject* found = panel.FindChild(row);
    const std::optional<int> price = found ? PriceShown(PriceLabelOf(*found)) : std::nullopt;
    any = any || (price && *price <= budget);
  }
  if (!any) return false;
  const Vector3 at = ZoneCentre(zone->Object());
  WalkTo(at);
  RunUntil([&] { return panel.ActiveWithParents(); }, 3.0);
  bool bought = false;
  for (const char* row : {"SpeedButton", "CapacityButton", "IncomeButton"}) {
    // The budget is worked out afresh for each row, because the row before may have spent it. With
    // 300 to spend and a first row at 200, the next row may cost at most 100.
    if (ClickRow(panel, row, Balance() - Reserve())) bought = true;
  }
  // The player leaves the zone whether or not anything was bought.
  WalkTo(at + Vector3(0.f, 0.f, -2.f));
  return bought;
}

bool ScriptedPlayer::TapSpeedKnob(SceneObject& tap, int budget) {
  SceneObject* label = tap.FindChild("PriceSign/Price");
  const std::optional<int> price = label ? PriceShown(label->Find<engine::TextLabel>()) : std::nullopt;
  if (!price || *price > budget) return false;
  // Where the knob shows on the screen, from beside the desk.
  const Vector3 knob = tap.GetTransform().Position() + Vector3(0.f, 1.f, 0.f);
  WalkTo(Ground(knob) + Vector3(0.f, 0.f, -2.5f));
  const engine::Camera* camera = engine::Camera::Main(world_->World());
  if (!camera) return false;
  const Vector3 onScreen = camera->WorldToScreenPoint(knob, kScreen);
  // A depth of zero or less means the knob is not in front of the camera, where its screen
  // position would be meaningless.
  if (onScreen.z <= 0.f) return false;
  engine::Pointer::PressAt(world_->World(), {onScreen.x, onScreen.y}, kScreen);
  // The press is held for a moment of game time, so that press and release don't fall together
  // with no frame between them.
  RunUntil([] { return false; }, 0.05);
  // The tap is taken as the press is released: its price is paid there and then.
  const int before = Balance();
  engine::Pointer::ReleaseAt(world_->World(), {onScreen.x, onScreen.y}, kScreen);
  Trace("tap %s shown %d: balance %d to %d", tap.Name().c_str(), *price, before, Balance());
  if (Balance() == before) return false;
  watch_.Paid(*price);
  ++tally_.upgradesBought;
  return true;
}

// Stops at the first desk that sells something, because the budget passed in is then out of date;
// the next round comes back with a new one. A tap that buys nothing falls through to the same
// desk's panel.
bool ScriptedPlayer::BuyDeskUpgrade(int budget) {
  for (const char* name : kDesks) {
    SceneObject* desk = world_->World().FindObject(name);
    if (!desk || !desk->ActiveWithParents()) continue;
    if (SceneObject* tap = desk->FindChild("Upgrades/SpeedTap")) {
      if (TapSpeedKnob(*tap, budget)) return true;
    }
    auto* opener = desk->FindInDescendants<MachineUpgradeUIOpener>();
    if (!opener || !opener->uiSection) continue;
    SceneObject& panel = *opener->uiSection;
    bool any = false;
    for (const char* row : {"DeskSpeedButton", "DeskCapacityButton"}) {
      SceneObject* found = panel.FindChild(row);
      const std::optional<int> price = found ? PriceShown(PriceLabelOf(*found)) : std::nullopt;
      any = any || (price && *price <= budget);
    }
    // No row within the budget means no walk; the next desk is looked at instead.
    if (!any) continue;
    const Vector3 at = ZoneCentre(opener->Object());
    WalkTo(at);
    RunUntil([&] { return panel.ActiveWithParents(); }, 3.0);
    bool bought = false;
    for (const char* row : {"DeskSpeedButton", "DeskCapacityButton"}) {
      if (ClickRow(panel, row, Balance() - Reserve())) bought = true;
    }
    WalkTo(kFrontAisle);
    if (bought) return true;
  }
  return false;
}

// A price still showing digits means there is a level left to buy, while a label without digits
// counts as done. Desks, rows and labels that can't be found are passed over, so they don't keep
// the answer from being true.
bool ScriptedPlayer::EveryUpgradeBought() const {
  auto* zone = world_->World().FindFirst<UpgradeCharacterSystem>(true);
  if (zone && zone->uiOpen) {
    for (const char* row : {"SpeedButton", "CapacityButton", "IncomeButton"}) {
      SceneObject* found = zone->uiOpen->FindChild(row);
      if (found && PriceShown(PriceLabelOf(*found))) return false;
    }
  }
  for (const char* name : kDesks) {
    SceneObject* desk = world_->World().FindObject(name);
    if (!desk) continue;
    if (SceneObject* label = desk->FindChild("Upgrades/SpeedTap/PriceSign/Price")) {
      if (PriceShown(label->Find<engine::TextLabel>())) return false;
    }
    auto* opener = desk->FindInDescendants<MachineUpgradeUIOpener>(true);
    if (!opener || !opener->uiSection) continue;
    for (const char* row : {"DeskSpeedButton", "DeskCapacityButton"}) {
      SceneObject* found = opener->uiSection->FindChild(row);
      if (found && PriceShown(PriceLabelOf(*found))) return false;
    }
  }
  return true;
}

// Asks for all three character upgrades, but for each desk kind only once, and the three may come
// from different desks. The tap counts from a saved level of 2, the panel upgrades from 1.
bool ScriptedPlayer::EachKindOfUpgradeBought() const {
  engine::Preferences& prefs = world_->Prefs();
  const bool character = prefs.ReadFloat("upgradeSpeed") >= 1.f && prefs.ReadInt("maxCollectedLevel") >= 1 &&
                         prefs.ReadInt("incomeUpgradeLevel") >= 1;
  bool tap = false;
  bool panelSpeed = false;
  bool panelPlaces = false;
  for (const char* name : kDesks) {
    tap = tap || prefs.ReadInt(std::string(name) + "level") >= 2;
  }
  // The panels save under these names, which differ from the object names in kDesks used for the
  // tap.
  for (const char* suffix : {"HaircutDesk", "WashingDesk", "DryingDesk", "NailDesk", "RibbonDesk"}) {
    panelSpeed = panelSpeed || prefs.ReadFloat(std::string("upgSpeed") + suffix) >= 1.f;
    panelPlaces = panelPlaces || prefs.ReadInt(std::string("maxCollectedLevel") + suffix) >= 1;
  }
  return character && tap && panelSpeed && panelPlaces;
}

// ---- Serving ----

size_t ScriptedPlayer::Carried() const {
  return player_->Find<PlayerStackController>()->StackedMaterialList().size();
}

// The wait for a first customer applies only with empty hands; with animals already carried the
// player goes to the zone at once. The result tells whether anything is carried at the end,
// including what was carried before.
bool ScriptedPlayer::PickUp(const char* area, const std::function<size_t()>& waiting) {
  SceneObject* pickUp = world_->World().FindObject(area)->FindChild("DirtyDesk/FloorPickUp");
  if (!pickUp || !pickUp->ActiveWithParents()) return false;
  // Customers come while the player works elsewhere; a few seconds for the first one.
  if (waiting() == 0 && Carried() == 0 && !RunUntil([&] { return waiting() > 0; }, 3.0)) return false;
  WalkTo(ZoneCentre(*pickUp));
  auto& stack = *player_->Find<PlayerStackController>();
  // Ends when the floor is empty, when the stack is full, or after 4 s, whichever comes first.
  RunUntil([&] { return waiting() == 0 || stack.CheckMaxCarryCount(); }, 4.0);
  RunUntil([] { return false; }, 0.3);
  return Carried() > 0;
}

void ScriptedPlayer::GroomAt(const char* name) {
  SceneObject* desk = world_->World().FindObject(name);
  if (!desk || !desk->ActiveWithParents()) return;
  auto& machine = *desk->Find<MachineController>();
  const int level = machine._addMaterialToMachine->level;
  // Only animals whose progression equals the desk's level are counted as meant for it. At a desk
  // of level 1, animals at 0, 1 and 1 give 2; the one at 0 stays on the back and doesn't hold up
  // the wait below.
  const auto wanted = [&] {
    size_t n = 0;
    for (const auto& animal : player_->Find<PlayerStackController>()->StackedMaterialList()) {
      if (animal && animal->Find<IAnimal>()->GetAnimalProgression() == level) ++n;
    }
    return n;
  };
  const auto output = [&] { return machine._getMaterialFromMachine->singleMaterial.size(); };
  // The desk is skipped only when there is nothing to bring, nothing on it and nothing to fetch.
  // Animals left from an earlier round are therefore still worked and collected with empty hands.
  if (wanted() == 0 && machine.convertedMaterials.empty() && output() == 0) return;
  if (wanted() > 0) {
    WalkTo(ZoneCentre(machine._addMaterialToMachine->Object()));
    RunUntil([&] { return wanted() == 0; }, 6.0);
  }
  const auto idle = [&] { return machine.convertedMaterials.empty() && !machine.isMachineWorking; };
  const auto* table = dynamic_cast<TableMachine*>(&machine);
  const SceneObject* worker = desk->FindChild("Worker");
  // A table desk needs the player to stand at it unless its worker is there and active; other
  // machines run by themselves.
  const bool byHand = table && !(worker && worker->ActiveWithParents());
  if (byHand && Carried() == 0) {
    WalkTo(Ground(table->workerCollider->WorldBounds().Center()));
    // The limit grows with what lies on the table: two animals give 4 + 3 x 3 = 13 s.
    RunUntil(idle, 4.0 + 3.0 * static_cast<double>(machine.convertedMaterials.size() + 1));
  }
  WalkTo(ZoneCentre(machine._getMaterialFromMachine->Object()));
  auto& stack = *player_->Find<PlayerStackController>();
  // A desk that is idle for the moment may still have animals to hand out, so both must be
  // finished unless the stack fills first. A desk worked by hand gets a flat 2 s here, its working
  // time having been spent above; another gets 8 s plus 4 for each animal, so 20 s for three.
  RunUntil([&] { return (idle() && output() == 0) || stack.CheckMaxCarryCount(); },
           byHand ? 2.0 : 8.0 + 4.0 * static_cast<double>(machine.convertedMaterials.size()));
  RunUntil([] { return false; }, 0.3);
}

void ScriptedPlayer::HandOver(const char* area) {
  SceneObject* root = world_->World().FindObject(area);
  SceneObject* desk = root ? root->FindChild("CleanDesk") : nullptr;
  if (!desk || !desk->ActiveWithParents() || Carried() == 0) return;
  auto& clean = *desk->Find<CleanLineController>();
  const auto accepted = [&] {
    size_t n = 0;
    for (const auto& animal : player_->Find<PlayerStackController>()->StackedMaterialList()) {
      // The lower bound is accepted and the upper one is not: with bounds of 3 and 5, animals at 3
      // and 4 are taken and one at 5 is not. An empty handle counts as -1.
      const int p = animal ? animal->Find<IAnimal>()->GetAnimalProgression() : -1;
      if (p >= clean.animalProgressionTreshold && p < clean.max_animalProgressionTreshold) ++n;
    }
    return n;
  };
  if (accepted() == 0) return;
  WalkTo(ZoneCentre(*desk));
  RunUntil([&] { return accepted() == 0; }, 5.0);
  SceneObject* cashier = desk->FindChild(std::string(area) == "PersonArea" ? "PersonCashier" : "CarCashier");
  if (!cashier) return;
  WalkTo(ZoneCentre(*cashier));
  const size_t before = clean.cleanAnimals.size();
  // Selling happens while the player stands at the cashier, with 3 s plus one for each animal
  // waiting: four animals give 7 s.
  RunUntil([&] { return clean.cleanAnimals.empty(); }, 3.0 + 1.0 * static_cast<double>(before));
  // The money, laid 0.05 s a pile, collected on the way out.
  RunUntil([] { return false; }, 0.6);
  // Counts what left the line during the wait, so animals still there at the timeout are not
  // tallied as sold.
  const int sold = static_cast<int>(before - clean.cleanAnimals.size());
  (std::string(area) == "PersonArea" ? tally_.personSales : tally_.carSales) += sold;
  if (SceneObject* money = cashier->FindChild("MoneyArea")) {
    WalkTo(ZoneCentre(*money));
    RunUntil([] { return false; }, 0.3);
    WalkTo(ZoneCentre(*money) + Vector3(0.f, 0.f, -1.8f));
  }
}

// The desks are visited in the order of grooming, so what is fetched from one can be carried
// straight to the next. What PickUp returns is not used: the desks may hold animals from an
// earlier round even when the floor is empty.
void ScriptedPlayer::ServePersons() {
  auto* floor = world_->World().FindFirst<DirtyLineController>();
  if (!floor) return;
  PickUp("PersonArea", [floor] { return floor->droppedPets.size(); });
  for (const char* desk : kPersonDesks) GroomAt(desk);
  HandOver("PersonArea");
}

void ScriptedPlayer::ServeCars() {
  // Car animals are sold only with their nails and ribbon done.
  if (!Shown("RibbonMachine") || !Shown("NailMachine")) return;
  auto* floor = world_->World().FindFirst<CarDirtyLineController>();
  if (!floor) return;
  // The count is read from the floor at each call, so the waits inside PickUp see customers'
  // animals as they arrive and leave.
  PickUp("CarArea", [floor] { return floor->droppedPets.size(); });
  for (const char* desk : kCarDesks) GroomAt(desk);
  HandOver("CarArea");
}

}  // namespace salon_test
