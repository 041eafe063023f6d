#include "content/desk_upgrades.h"

#include "content/shapes.h"
#include "content/upgrade_panels.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/economy/machine_upgrade_ui_opener.h"
#include "salon/economy/machines_upgrader.h"
#include "salon/economy/worker_upgrade_ui_opener.h"
#include "salon/stations/add_material_to_machine.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

// Small enough to fit behind a desk's output side, clear of its worker pad and of the next desk's
// output pile.
constexpr float kPanelZoneSide = 1.2f;
// Where the tap stands from the desk's table, and the panel zone: behind the output side, past the
// worker pad; the washing desk, with the lounge's pad and a money area on that side, has it behind
// its input side.
const Vector3 kTapFromTable{1.5f, 0.f, -0.2f};
const Vector3 kPanelBehindOutput{2.6f, 0.f, 2.9f};
const Vector3 kPanelBehindInput{-2.2f, 0.f, 2.9f};
// With n prices n - 1 levels are sold: five levels, down to 1.4 s of work.
const std::vector<int> kTapPrices{60, 120, 200, 320, 480, 700};

struct SalonDesk {
  const char* machine;
  const char* title;
  const char* panelName;
  // The washing machine takes no speed bonus, so it has no tap.
  bool tap;
  bool worker;
  Vector3 panelFromTable;
};
const SalonDesk kSalonDesks[] = {
    {"HairCutMachine", "HAIRCUT DESK", "HaircutDesk", true, true, kPanelBehindOutput},
    {"WashingMachine", "WASHING DESK", "WashingDesk", false, false, kPanelBehindInput},
    {"DryingMachine", "DRYING DESK", "DryingDesk", true, true, kPanelBehindOutput},
    {"NailMachine", "NAIL DESK", "NailDesk", true, false, kPanelBehindOutput},
    {"RibbonMachine", "RIBBON DESK", "RibbonDesk", true, false, kPanelBehindOutput},
};

const engine::Color kTapColour = Rgb(250, 180, 40);
const engine::Color kZoneColour = Rgb(150, 90, 220, 0.4f);

// The tap: a round yellow button on a post, its price floating over it toward the camera. The price
// label is the first label below the tap, where the upgrader looks for it.
MachinesUpgrader& SpeedTap(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec) {
  auto& holder = Place(world, "Upgrades", &machineObject);
  holder.GetTransform().SetPosition(spec.tapAt);
  auto& tap = Place(world, "SpeedTap", &holder);
  auto& sign = Place(world, "PriceSign", &tap, {0.f, 1.9f, 0.f});
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.worldUnitsPerPixel = 0.01f;
  PanelLabel(world, "Price", sign, Rect({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 60.f}), "", 56.f, Rgb(255, 235, 120));
  PanelLabel(world, "Caption", sign, Rect({0.5f, 0.5f}, {0.f, -55.f}, {200.f, 40.f}), "SPEED", 34.f, Rgb(255, 255, 255));
  Shape(world, "Post", &tap, MeshKind::Cylinder, {0.f, 0.5f, 0.f}, {0.12f, 1.f, 0.12f}, Rgb(90, 80, 100));
  Shape(world, "Knob", &tap, MeshKind::Cylinder, {0.f, 1.05f, 0.f}, {0.6f, 0.16f, 0.6f}, kTapColour);
  Shape(world, "Arrow", &tap, MeshKind::Sphere, {0.f, 1.18f, 0.f}, {0.3f, 0.18f, 0.3f}, Rgb(255, 240, 190));
  // A trigger, so the tap is picked by the pointer without blocking the way.
  tap.AddComponent<engine::BoxCollider>(Vector3(0.8f, 1.4f, 0.8f), Vector3(0.f, 0.7f, 0.f)).SetTrigger(true);
  auto& sparkle = Particles(world, "UpgradeSparkle", &tap, {0.f, 1.2f, 0.f}, Rgb(255, 230, 80), 0.15f, 0.f, 30);
  auto& effect = *sparkle.Find<engine::ParticleEffect>();
  effect.looping = false;
  effect.playWhenEnabled = false;
  effect.burstCount = 20;
  effect.startSpeed = 2.f;
  effect.spreadAngle = 70.f;
  effect.gravity = {0.f, -3.f, 0.f};
  auto& upgrader = tap.AddComponent<MachinesUpgrader>();
  upgrader.moneyForBuy = spec.tapPrices;
  upgrader.deskUpgradeVfx = engine::HandleTo(&effect);
  return upgrader;
}

struct RowLabels {
  engine::TextLabel* level = nullptr;
  engine::TextLabel* price = nullptr;
};

// One purchase with its level in the middle; the level and price labels are the row's button's own
// children, where the panel looks for them.
RowLabels LevelRow(engine::World& world, engine::SceneObject& panel, const std::string& name, const char* title,
                   int index) {
  engine::SceneObject& row = PanelRow(world, panel, name + "Button", title, index);
  const float top = RowTop(index);
  PanelLabel(world, "LevelCaption", row, Rect({0.5f, 0.f}, {-10.f, top + 10.f}, {160.f, 40.f}), "LEVEL", 30.f,
             Rgb(140, 130, 150));
  RowLabels labels;
  labels.level = &PanelLabel(world, "Level", row, Rect({0.5f, 0.f}, {-10.f, top + 50.f}, {160.f, 70.f}), "0", 60.f,
                             kPanelDarkText);
  labels.price = &RowPrice(world, row, index);
  return labels;
}

void PanelZone(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec,
               MachinesUpgrader* tap) {
  engine::SceneObject& panel =
      UpgradePanel(world, &machineObject, "DeskUpgradePanel", spec.title, spec.worker && tap ? 3 : 2);
  const RowLabels speed = LevelRow(world, panel, "DeskSpeed", "Speed", 0);
  const RowLabels capacity = LevelRow(world, panel, "DeskCapacity", "Places", 1);

  auto& zone = Place(world, "UpgradePanelZone", &machineObject);
  zone.GetTransform().SetPosition(spec.panelAt);
  zone.AddComponent<engine::BoxCollider>(Vector3(kPanelZoneSide, 2.f, kPanelZoneSide), Vector3(0.f, 1.f, 0.f))
      .SetTrigger(true);
  auto& mark = FloorCanvas(world, "Mark", zone, 0.02f).AddComponent<engine::Image>();
  mark.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {kPanelZoneSide * 100.f, kPanelZoneSide * 100.f});
  mark.color = kZoneColour;
  mark.sprite = "RoundedBox";
  PanelLabel(world, "Sign", FloorCanvas(world, "SignCanvas", zone, 0.03f), Rect({0.5f, 0.5f}, {0.f, 0.f}, {160.f, 60.f}),
        "UP", 56.f, Rgb(255, 255, 255));

  auto& opener = zone.AddComponent<MachineUpgradeUIOpener>();
  opener.uiSection = panel.GetHandle();
  opener.machine_upgrade_name = spec.panelName;
  opener.moneyTxtSpeed = engine::HandleTo(speed.price);
  opener.moneyTxtCapasity = engine::HandleTo(capacity.price);
  opener.Level_TxtSpeed = engine::HandleTo(speed.level);
  opener.Level_TxtCapasity = engine::HandleTo(capacity.level);
  opener.addMaterialToMachine = engine::HandleTo(machineObject.FindInDescendants<AddMaterialToMachine>(true));

  if (spec.worker && tap) {
    // The worker works this desk's machine: training the worker buys the desk's next speed tap.
    engine::SceneObject& row = PanelRow(world, panel, "WorkerButton", "Train the worker", 2);
    row.Find<engine::Image>()->color = Rgb(255, 235, 200);
    auto& title = *row.FindChild("Title")->Find<engine::TextLabel>();
    title.rect.offset.x = 0.f;
    title.rect.size.x = 780.f;
    title.alignment = engine::TextLabel::Alignment::Center;
    row.Find<engine::Button>()->AddContentListener([handle = engine::HandleTo(tap)] {
      if (handle) handle->UpgradeMachine();
    });
    auto& worker = zone.AddComponent<WorkerUpgradeUIopener>();
    worker.upgradeBtn = row.GetHandle();
    worker.worker = spec.worker->GetHandle();
  }
  panel.SetActiveSelf(false);
}

}  // namespace

void AddDeskUpgrades(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec) {
  MachinesUpgrader* tap = spec.tapPrices.empty() ? nullptr : &SpeedTap(world, machineObject, spec);
  PanelZone(world, machineObject, spec, tap);
}

void BuildDeskUpgrades(engine::World& world) {
  for (const SalonDesk& desk : kSalonDesks) {
    engine::SceneObject* machine = world.FindObject(desk.machine);
    if (!machine) continue;
    const Vector3 table = machine->GetTransform().Position();
    DeskUpgradeSpec spec;
    spec.title = desk.title;
    spec.panelName = desk.panelName;
    if (desk.tap) spec.tapPrices = kTapPrices;
    spec.tapAt = table + kTapFromTable;
    spec.panelAt = table + desk.panelFromTable;
    spec.worker = desk.worker ? machine->FindChild("Worker") : nullptr;
    AddDeskUpgrades(world, *machine, spec);
  }
}

}  // namespace content
