/*
 * Builds the scenes the economy tests share: a stage with UI, camera, joystick and walking player,
 * a money area with its trigger and label, and a salon that can be started again. The stage saves
 * a starting score only when none is there, which lets RestartableSalon run the same build step on
 * each start and keep what was earned. Its preferences live in a store outside the world, and each
 * new world gets a thin forwarder to it. Small assets are looked up by name before being created,
 * so repeated calls in one world share them.
 */
#include "tests/support/economy_fixtures.h"

#include <string>

#include "content/cashiers.h"
#include "engine/input/joystick.h"
#include "engine/render/camera.h"
#include "engine/ui/text_label.h"
#include "salon/economy/money_manager.h"
#include "salon/level/camera_controller.h"
#include "salon/level/ui_manager.h"
#include "salon/player/player_movement.h"
#include "salon/player/player_so.h"
#include "salon/stack/stack_so.h"
#include "tests/support/salon_fixtures.h"
#include "tests/support/stick_player.h"

namespace salon_test {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

namespace {

constexpr float kWalkSpeed = 5.f;

// Makes a template that creates a bare object with the given name, which a test can look for to
// see that an effect was spawned. The pointer is captured, not the text, so the name must outlive
// the template.
engine::Template Marker(const char* name) {
  return [name](World& w) -> SceneObject& { return w.CreateObject(name); };
}

// Creates the asset on the first call in a world and returns the same one afterwards.
const PlayerSO& WalkSpeed(World& world) {
  if (auto* found = world.GetAssets().Find<PlayerSO>("TestWalkSpeed")) return *found;
  auto& so = world.GetAssets().Create<PlayerSO>("TestWalkSpeed");
  so.speed = kWalkSpeed;
  return so;
}

// Forwards to a store the test keeps, so the store outlives each world.
class SharedPreferences : public engine::Preferences {
 public:
  explicit SharedPreferences(std::shared_ptr<engine::MemoryPreferences> store) : store_(std::move(store)) {}
  bool Has(std::string_view key) const override { return store_->Has(key); }
  int ReadInt(std::string_view key, int fallback) const override { return store_->ReadInt(key, fallback); }
  float ReadFloat(std::string_view key, float fallback) const override { return store_->ReadFloat(key, fallback); }
  std::string ReadString(std::string_view key, std::string_view fallback) const override {
    return store_->ReadString(key, fallback);
  }
  void WriteInt(std::string_view key, int value) override { store_->WriteInt(key, value); }
  void WriteFloat(std::string_view key, float value) override { store_->WriteFloat(key, value); }
  void WriteString(std::string_view key, std::string_view value) override { store_->WriteString(key, value); }
  void Remove(std::string_view key) override { store_->Remove(key); }
  void RemoveAll() override { store_->RemoveAll(); }

 private:
  std::shared_ptr<engine::MemoryPreferences> store_;
};

// A spacing of one unit along each axis keeps the positions of stacked money easy to work out.
const StackSO& UnitSpacing(World& world) {
  if (auto* found = world.GetAssets().Find<StackSO>("TestUnitSpacing")) return *found;
  auto& spacing = world.GetAssets().Create<StackSO>("TestUnitSpacing");
  spacing.x = 1.f;
  spacing.y = 1.f;
  spacing.z = 1.f;
  return spacing;
}

}  // namespace

EconomyStage CreateEconomyStage(World& world, const Vector3& playerAt, int balance, int scoreMultiplier) {
  EconomyStage stage;
  // The score must be saved before the UI manager is created. An existing score wins over the
  // balance, so a stage built after a restart keeps the earlier earnings.
  if (!world.GetPreferences().Has("score")) world.GetPreferences().WriteInt("score", balance);
  stage.ui = &CreateUIManager(world, 0, 4);
  stage.ui->scoreMultiplier = scoreMultiplier;
  // Named markers take the place of the real effects.
  stage.ui->SmokeExplosion = Marker(kSmokeName);
  stage.ui->aiUpgradeVfx = Marker(kWorkerVfxName);

  stage.rig = &world.CreateObject("CameraRig").AddComponent<CameraController>();
  SceneObject& view = world.CreateObject("MainCamera");
  view.SetTag(std::string(engine::Camera::kMainCameraTag));
  view.AddComponent<engine::Camera>();
  stage.stick = &world.CreateObject("Joystick").AddComponent<engine::Joystick>();

  const StickPlayer player = CreateStickPlayer(world, playerAt, WalkSpeed(world), Vector3(0.f, 1.f, -0.4f));
  stage.player = player.movement;
  stage.stack = player.stack;
  stage.moneyVfx = player.moneyVfx;
  return stage;
}

// Builds the area under a parent named after its owner and returns the manager inside it. The
// manager's fields are filled within CreateCopy, before it comes to life.
MoneyManager& CreateMoneyArea(World& world, const std::string& owner, const Vector3& at,
                              EventScripts::GameAssets::GameEvents::VoidEvent* taken) {
  SceneObject& root = world.CreateCopy([&](World& w) -> SceneObject& {
    SceneObject& parent = w.CreateObject(owner);
    SceneObject& area = w.CreateObject("MoneyArea", &parent);
    area.GetTransform().SetPosition(at);
    AddTriggerVolume(area, Vector3(2.6f, 2.f, 2.6f));
    SceneObject& cell = w.CreateObject("DropCell", &area);
    cell.GetTransform().SetPosition(at);
    auto& label = w.CreateObject("Earned", &area).AddComponent<engine::TextLabel>();
    // The label starts hidden, so a test can tell when it is first shown.
    label.Object().SetActiveSelf(false);
    auto& money = area.AddComponent<MoneyManager>();
    money.spawnPosition = engine::HandleTo(&cell.GetTransform());
    money.moneyPrefab = content::MoneyPileTemplate();
    money.stackData = &UnitSpacing(w);
    money.moneyEarnedTxt = engine::HandleTo(&label);
    money.moneyTakenVE = taken;
    return parent;
  });
  // The manager is looked up through the returned root, since the references made in the lambda
  // are local to it.
  return *root.FindInDescendants<MoneyManager>();
}

// Destroys the running world, makes a new one on the same store and runs the build step on it.
// References into the earlier world, including the one returned before, are dead after this call.
TestWorld& RestartableSalon::Start() {
  // The old world goes first, so that its last writes reach the store before the new world reads
  // it.
  world_.reset();
  world_.emplace(TestWorld::kFrameTime, 7u, std::make_unique<SharedPreferences>(store_));
  build_(*world_);
  return *world_;
}

}  // namespace salon_test
