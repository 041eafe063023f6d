#include "content/upgrade_zones.h"

#include <string>
#include <vector>

#include "content/shapes.h"
#include "content/upgrade_panels.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/economy/upgrade_character_system.h"

namespace content {

namespace {

using engine::Vector3;

// On the player's right at the start, between the opening pad, the washing desk's output pile and
// the ribbon desk's input.
const Vector3 kZonePosition{3.4f, 0.f, -0.2f};
constexpr float kZoneSide = 2.4f;

// Prices by level, in balance units (a money pile counts 10, a sale pays 2 to 10 piles). The carrying
// list stays short enough for the character's back slots (20 + 10).
const std::vector<int> kSpeedPrices{50, 100, 200, 350, 550, 800};
const std::vector<int> kCapacityPrices{60, 120, 240, 400, 650};
const std::vector<int> kIncomePrices{100, 200, 400, 700, 1000};

const engine::Color kRingDim = Rgb(90, 80, 100, 0.35f);
const engine::Color kRingGreen = Rgb(80, 210, 90);

// A picture lying flat on the floor, `height` above it.
engine::Image& FloorPicture(engine::World& world, std::string name, engine::SceneObject& parent, float height,
                            float side, engine::Color color, std::string_view sprite) {
  auto& image = FloorCanvas(world, std::move(name), parent, height).AddComponent<engine::Image>();
  image.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {side * 100.f, side * 100.f});
  image.color = color;
  image.sprite = std::string(sprite);
  return image;
}

// One purchase row; its price label sits two levels below the row's button, where the zone looks.
engine::TextLabel& PurchaseRow(engine::World& world, engine::SceneObject& panel, const char* name, int index) {
  engine::SceneObject& row = PanelRow(world, panel, std::string(name) + "Button", name, index);
  return RowPrice(world, Place(world, "PriceHolder", &row), index);
}

}  // namespace

void BuildCharacterUpgradeZone(engine::World& world) {
  engine::SceneObject& panel = UpgradePanel(world, nullptr, "CharacterUpgradePanel", "UPGRADES", 3);
  engine::TextLabel& speed = PurchaseRow(world, panel, "Speed", 0);
  engine::TextLabel& capacity = PurchaseRow(world, panel, "Capacity", 1);
  engine::TextLabel& income = PurchaseRow(world, panel, "Income", 2);
  panel.SetActiveSelf(false);

  auto& zoneObject = Place(world, "CharacterUpgradeZone", nullptr, kZonePosition);
  zoneObject.AddComponent<engine::BoxCollider>(Vector3(kZoneSide, 2.f, kZoneSide), Vector3(0.f, 1.f, 0.f))
      .SetTrigger(true);
  FloorPicture(world, "RingBack", zoneObject, 0.02f, kZoneSide, kRingDim, "Ring");
  engine::Image& ring = FloorPicture(world, "RingFill", zoneObject, 0.03f, kZoneSide, kRingGreen, "Ring");
  ring.fillMethod = engine::Image::FillMethod::Radial360;
  ring.SetFillAmount(0.f);
  FloorPicture(world, "Centre", zoneObject, 0.025f, kZoneSide * 0.62f, Rgb(255, 225, 90, 0.8f), "Disc");
  PanelLabel(world, "SignText", FloorCanvas(world, "Sign", zoneObject, 0.04f),
             Rect({0.5f, 0.5f}, {0.f, 0.f}, {140.f, 60.f}), "UP", 56.f, kPanelDarkText);

  auto& zone = zoneObject.AddComponent<UpgradeCharacterSystem>();
  zone.moneyTxtSpeed = engine::HandleTo(&speed);
  zone.moneyTxtCapasity = engine::HandleTo(&capacity);
  zone.moneyIncome = engine::HandleTo(&income);
  zone.uiOpen = panel.GetHandle();
  zone.greenFill = engine::HandleTo(&ring);
  zone.moneyForCapasity = kCapacityPrices;
  zone.moneyForBuySpeed = kSpeedPrices;
  zone.moneyForIncome = kIncomePrices;
}

}  // namespace content
