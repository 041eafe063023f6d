#include "content/upgrade_zones.h"

#include <string>
#include <vector>

#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "salon/economy/upgrade_character_system.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

// Beside the player's start, between the walk-in area's money and the salon's opening pad.
const Vector3 kZonePosition{-2.8f, 0.f, 2.2f};
constexpr float kZoneSide = 2.4f;

// Prices by level, in balance units (a money pile counts 10, a sale pays 2 to 10 piles). The carrying
// list stays short enough for the character's back slots (20 + 10).
const std::vector<int> kSpeedPrices{50, 100, 200, 350, 550, 800};
const std::vector<int> kCapacityPrices{60, 120, 240, 400, 650};
const std::vector<int> kIncomePrices{100, 200, 400, 700, 1000};

const engine::Color kRingDim = Rgb(90, 80, 100, 0.35f);
const engine::Color kRingGreen = Rgb(80, 210, 90);
const engine::Color kPanelBack = Rgb(40, 40, 60, 0.88f);
const engine::Color kRowFace = Rgb(250, 245, 235);
const engine::Color kPriceFace = Rgb(80, 190, 90);
const engine::Color kDarkText = Rgb(60, 50, 70);
// The panel sits under the balance and above the player, who stands in the middle of the screen.
constexpr float kPanelTop = 170.f;
constexpr float kRowHeight = 130.f;
constexpr float kRowStep = 150.f;

// A picture lying flat on the floor, `height` above it.
engine::Image& FloorPicture(engine::World& world, std::string name, engine::SceneObject& parent, float height,
                            float side, engine::Color color, std::string_view sprite) {
  auto& image = FloorCanvas(world, std::move(name), parent, height).AddComponent<engine::Image>();
  image.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {side * 100.f, side * 100.f});
  image.color = color;
  image.sprite = std::string(sprite);
  return image;
}

engine::TextLabel& Label(engine::World& world, std::string name, engine::SceneObject& parent,
                         const engine::ScreenRect& rect, std::string text, float fontSize, engine::Color color) {
  auto& label = Place(world, std::move(name), &parent).AddComponent<engine::TextLabel>();
  label.rect = rect;
  label.SetText(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// One purchase: the whole row is its button, with the name on the left and the price on a green tag
// on the right; the price label sits two levels below the button, where the zone looks for it.
engine::TextLabel& PurchaseRow(engine::World& world, engine::SceneObject& panel, const char* name, const char* title,
                               float top) {
  auto& row = Place(world, std::string(name) + "Button", &panel);
  auto& face = row.AddComponent<engine::Image>();
  face.rect = Rect({0.5f, 0.f}, {0.f, top}, {820.f, kRowHeight});
  face.color = kRowFace;
  row.AddComponent<engine::Button>();
  Label(world, "Title", row, Rect({0.5f, 0.f}, {-190.f, top + 25.f}, {400.f, 80.f}), title, 56.f, kDarkText).alignment =
      engine::TextLabel::Alignment::Left;
  auto& tag = Place(world, "PriceTag", &row);
  auto& tagFace = tag.AddComponent<engine::Image>();
  tagFace.rect = Rect({0.5f, 0.f}, {230.f, top + 15.f}, {300.f, 100.f});
  tagFace.color = kPriceFace;
  tagFace.sprite = "RoundedBox";
  return Label(world, "Price", tag, Rect({0.5f, 0.f}, {230.f, top + 25.f}, {280.f, 80.f}), "", 56.f,
               engine::Color::White());
}

}  // namespace

void BuildCharacterUpgradeZone(engine::World& world) {
  auto& canvas = ScreenCanvas(world, "UpgradeCanvas", nullptr, 1);
  auto& panel = Place(world, "CharacterUpgradePanel", &canvas);
  auto& back = panel.AddComponent<engine::Image>();
  const float firstRow = kPanelTop + 100.f;
  back.rect = Rect({0.5f, 0.f}, {0.f, kPanelTop}, {880.f, 100.f + 3.f * kRowStep + 10.f});
  back.color = kPanelBack;
  Label(world, "Heading", panel, Rect({0.5f, 0.f}, {0.f, kPanelTop + 10.f}, {860.f, 80.f}), "UPGRADES", 64.f,
        Rgb(255, 225, 90));
  engine::TextLabel& speed = PurchaseRow(world, panel, "Speed", "Speed", firstRow);
  engine::TextLabel& capacity = PurchaseRow(world, panel, "Capacity", "Capacity", firstRow + kRowStep);
  engine::TextLabel& income = PurchaseRow(world, panel, "Income", "Income", firstRow + 2.f * kRowStep);
  panel.SetActiveSelf(false);

  auto& zoneObject = Place(world, "CharacterUpgradeZone", nullptr, kZonePosition);
  zoneObject.AddComponent<engine::BoxCollider>(Vector3(kZoneSide, 2.f, kZoneSide), Vector3(0.f, 1.f, 0.f))
      .SetTrigger(true);
  FloorPicture(world, "RingBack", zoneObject, 0.02f, kZoneSide, kRingDim, "Ring");
  engine::Image& ring = FloorPicture(world, "RingFill", zoneObject, 0.03f, kZoneSide, kRingGreen, "Ring");
  ring.fillMethod = engine::Image::FillMethod::Radial360;
  ring.SetFillAmount(0.f);
  FloorPicture(world, "Centre", zoneObject, 0.025f, kZoneSide * 0.62f, Rgb(255, 225, 90, 0.8f), "Disc");
  Label(world, "SignText", FloorCanvas(world, "Sign", zoneObject, 0.04f), Rect({0.5f, 0.5f}, {0.f, 0.f}, {140.f, 60.f}), "UP", 56.f, kDarkText);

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
