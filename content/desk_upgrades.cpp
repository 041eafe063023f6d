#include "content/desk_upgrades.h"

#include "content/shapes.h"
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

constexpr float kPanelZoneSide = 1.8f;
constexpr float kPanelTop = 170.f;
constexpr float kRowHeight = 130.f;
constexpr float kRowStep = 150.f;

const engine::Color kPanelBack = Rgb(40, 40, 60, 0.88f);
const engine::Color kRowFace = Rgb(250, 245, 235);
const engine::Color kPriceFace = Rgb(80, 190, 90);
const engine::Color kDarkText = Rgb(60, 50, 70);
const engine::Color kTapColour = Rgb(250, 180, 40);
const engine::Color kZoneColour = Rgb(150, 90, 220, 0.4f);

engine::TextLabel& Label(engine::World& world, std::string name, engine::SceneObject& parent,
                         const engine::ScreenRect& rect, std::string text, float fontSize, engine::Color color) {
  auto& label = Place(world, std::move(name), &parent).AddComponent<engine::TextLabel>();
  label.rect = rect;
  label.SetText(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// The tap: a round yellow button on a post, its price floating over it toward the camera. The price
// label is the first label below the tap, where the upgrader looks for it.
void SpeedTap(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec) {
  auto& holder = Place(world, "Upgrades", &machineObject);
  holder.GetTransform().SetPosition(spec.tapAt);
  auto& tap = Place(world, "SpeedTap", &holder);
  auto& sign = Place(world, "PriceSign", &tap, {0.f, 1.9f, 0.f});
  auto& canvas = sign.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.worldUnitsPerPixel = 0.01f;
  Label(world, "Price", sign, Rect({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 60.f}), "", 56.f, Rgb(255, 235, 120));
  Label(world, "Caption", sign, Rect({0.5f, 0.5f}, {0.f, -55.f}, {200.f, 40.f}), "SPEED", 34.f, Rgb(255, 255, 255));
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
}

struct RowLabels {
  engine::TextLabel* level = nullptr;
  engine::TextLabel* price = nullptr;
};

// One purchase: the row is its button, the title on the left, the level in the middle and the price
// on a green tag on the right; the level and price labels are the button's own children, where the
// panel looks for them.
RowLabels PanelRow(engine::World& world, engine::SceneObject& panel, const std::string& name, const char* title,
                   float top) {
  auto& row = Place(world, name + "Button", &panel);
  auto& face = row.AddComponent<engine::Image>();
  face.rect = Rect({0.5f, 0.f}, {0.f, top}, {820.f, kRowHeight});
  face.color = kRowFace;
  row.AddComponent<engine::Button>();
  Label(world, "Title", row, Rect({0.5f, 0.f}, {-250.f, top + 25.f}, {300.f, 80.f}), title, 56.f, kDarkText).alignment =
      engine::TextLabel::Alignment::Left;
  Label(world, "LevelCaption", row, Rect({0.5f, 0.f}, {-10.f, top + 10.f}, {160.f, 40.f}), "LEVEL", 30.f,
        Rgb(140, 130, 150));
  RowLabels labels;
  labels.level = &Label(world, "Level", row, Rect({0.5f, 0.f}, {-10.f, top + 50.f}, {160.f, 70.f}), "0", 60.f,
                        kDarkText);
  auto& tag = Place(world, "PriceTag", &row).AddComponent<engine::Image>();
  tag.rect = Rect({0.5f, 0.f}, {250.f, top + 15.f}, {280.f, 100.f});
  tag.color = kPriceFace;
  tag.sprite = "RoundedBox";
  labels.price = &Label(world, "Price", row, Rect({0.5f, 0.f}, {250.f, top + 25.f}, {260.f, 80.f}), "", 56.f,
                        engine::Color::White());
  return labels;
}

void PanelZone(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec,
               MachinesUpgrader& tap) {
  auto& canvas = ScreenCanvas(world, "DeskUpgradeCanvas", &machineObject, 1);
  auto& panel = Place(world, "DeskUpgradePanel", &canvas);
  const int rows = spec.worker ? 3 : 2;
  auto& back = panel.AddComponent<engine::Image>();
  back.rect = Rect({0.5f, 0.f}, {0.f, kPanelTop}, {880.f, 100.f + static_cast<float>(rows) * kRowStep + 10.f});
  back.color = kPanelBack;
  Label(world, "Heading", panel, Rect({0.5f, 0.f}, {0.f, kPanelTop + 10.f}, {860.f, 80.f}), spec.title, 64.f,
        Rgb(255, 225, 90));
  const float firstRow = kPanelTop + 100.f;
  const RowLabels speed = PanelRow(world, panel, "DeskSpeed", "Speed", firstRow);
  const RowLabels capacity = PanelRow(world, panel, "DeskCapacity", "Places", firstRow + kRowStep);

  auto& zone = Place(world, "UpgradePanelZone", &machineObject);
  zone.GetTransform().SetPosition(spec.panelAt);
  zone.AddComponent<engine::BoxCollider>(Vector3(kPanelZoneSide, 2.f, kPanelZoneSide), Vector3(0.f, 1.f, 0.f))
      .SetTrigger(true);
  auto& mark = FloorCanvas(world, "Mark", zone, 0.02f).AddComponent<engine::Image>();
  mark.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {kPanelZoneSide * 100.f, kPanelZoneSide * 100.f});
  mark.color = kZoneColour;
  mark.sprite = "RoundedBox";
  Label(world, "Sign", FloorCanvas(world, "SignCanvas", zone, 0.03f), Rect({0.5f, 0.5f}, {0.f, 0.f}, {160.f, 60.f}),
        "UP", 56.f, Rgb(255, 255, 255));

  auto& opener = zone.AddComponent<MachineUpgradeUIOpener>();
  opener.uiSection = panel.GetHandle();
  opener.machine_upgrade_name = spec.panelName;
  opener.moneyTxtSpeed = engine::HandleTo(speed.price);
  opener.moneyTxtCapasity = engine::HandleTo(capacity.price);
  opener.Level_TxtSpeed = engine::HandleTo(speed.level);
  opener.Level_TxtCapasity = engine::HandleTo(capacity.level);
  opener.addMaterialToMachine = engine::HandleTo(machineObject.FindInDescendants<AddMaterialToMachine>(true));

  if (spec.worker) {
    // The worker works this desk's machine: training the worker buys the desk's next speed tap.
    auto& row = Place(world, "WorkerButton", &panel);
    auto& face = row.AddComponent<engine::Image>();
    const float top = firstRow + 2.f * kRowStep;
    face.rect = Rect({0.5f, 0.f}, {0.f, top}, {820.f, kRowHeight});
    face.color = Rgb(255, 235, 200);
    auto& button = row.AddComponent<engine::Button>();
    button.AddContentListener([handle = engine::HandleTo(&tap)] {
      if (handle) handle->UpgradeMachine();
    });
    Label(world, "Title", row, Rect({0.5f, 0.f}, {0.f, top + 25.f}, {780.f, 80.f}), "Train the worker", 52.f,
          kDarkText);
    auto& worker = zone.AddComponent<WorkerUpgradeUIopener>();
    worker.upgradeBtn = row.GetHandle();
    worker.worker = spec.worker->GetHandle();
  }
  panel.SetActiveSelf(false);
}

}  // namespace

void AddDeskUpgrades(engine::World& world, engine::SceneObject& machineObject, const DeskUpgradeSpec& spec) {
  SpeedTap(world, machineObject, spec);
  auto* tap = machineObject.FindInDescendants<MachinesUpgrader>(true);
  PanelZone(world, machineObject, spec, *tap);
}

void BuildDeskUpgrades(engine::World& /*world*/) {}

}  // namespace content
