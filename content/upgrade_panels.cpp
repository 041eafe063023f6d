/*
 * Lays out an upgrade board: a heading over a column of rows, each with a title, a button and room
 * for a price. UpgradePanel comes first and fixes the height from the row count; PanelRow and
 * RowPrice then fill it by index. RowTop is the one source of vertical positions, which keeps the
 * three in step.
 */
#include "content/upgrade_panels.h"

#include "content/shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace content {

namespace {

// The board sits under the balance and above the player, who stands in the middle of the screen.
constexpr float kPanelTop = 170.f;
constexpr float kHeadingHeight = 100.f;
constexpr float kRowHeight = 130.f;
// Measured from top to top, so 130 high rows stand 20 apart.
constexpr float kRowStep = 150.f;
constexpr float kRowWidth = 820.f;

const engine::Color kPanelBack = Rgb(40, 40, 60, 0.88f);
const engine::Color kRowFace = Rgb(250, 245, 235);
const engine::Color kPriceFace = Rgb(80, 190, 90);

}  // namespace

// Indices start at 0: row 0 begins at 270, row 1 at 420. The result counts from the canvas top,
// not from the panel.
float RowTop(int index) { return kPanelTop + kHeadingHeight + kRowStep * static_cast<float>(index); }

engine::TextLabel& PanelLabel(engine::World& world, std::string name, engine::SceneObject& parent,
                              const engine::ScreenRect& rect, std::string text, float fontSize, engine::Color color) {
  auto& label = Place(world, std::move(name), &parent).AddComponent<engine::TextLabel>();
  label.rect = rect;
  label.SetText(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::SceneObject& UpgradePanel(engine::World& world, engine::SceneObject* parent, std::string name,
                                  std::string heading, int rows) {
  auto& canvas = ScreenCanvas(world, name + "Canvas", parent, 1);
  auto& panel = Place(world, std::move(name), &canvas);
  auto& back = panel.AddComponent<engine::Image>();
  // RowTop(rows) is where one more row would start. For three rows the height is 720 - 170 + 10 =
  // 560, so the back ends at 730, 30 below the last row. Adding rows later does not stretch it.
  back.rect = Rect({0.5f, 0.f}, {0.f, kPanelTop}, {880.f, RowTop(rows) - kPanelTop + 10.f});
  back.color = kPanelBack;
  PanelLabel(world, "Heading", panel, Rect({0.5f, 0.f}, {0.f, kPanelTop + 10.f}, {860.f, 80.f}), std::move(heading),
             64.f, Rgb(255, 225, 90));
  return panel;
}

engine::SceneObject& PanelRow(engine::World& world, engine::SceneObject& panel, std::string name, std::string title,
                              int index) {
  const float top = RowTop(index);
  auto& row = Place(world, std::move(name), &panel);
  auto& face = row.AddComponent<engine::Image>();
  face.rect = Rect({0.5f, 0.f}, {0.f, top}, {kRowWidth, kRowHeight});
  face.color = kRowFace;
  // No click action is attached here; the caller reaches the button through the returned row.
  row.AddComponent<engine::Button>();
  // Spans -400 to -100 across, 10 inside the row's left edge at -410. Left alignment makes titles
  // of different length start at the same x.
  PanelLabel(world, "Title", row, Rect({0.5f, 0.f}, {-250.f, top + 25.f}, {300.f, 80.f}), std::move(title), 56.f,
             kPanelDarkText)
      .alignment = engine::TextLabel::Alignment::Left;
  return row;
}

// Placed by `index` alone, not by where `parent` is, so pass the same index as for the row. The
// tag leaves 15 above and below in the 130 high row. The price starts empty and is filled in
// through the returned label.
engine::TextLabel& RowPrice(engine::World& world, engine::SceneObject& parent, int index) {
  const float top = RowTop(index);
  auto& tag = Place(world, "PriceTag", &parent).AddComponent<engine::Image>();
  tag.rect = Rect({0.5f, 0.f}, {250.f, top + 15.f}, {280.f, 100.f});
  tag.color = kPriceFace;
  tag.sprite = "RoundedBox";
  return PanelLabel(world, "Price", parent, Rect({0.5f, 0.f}, {250.f, top + 25.f}, {260.f, 80.f}), "", 56.f,
                    engine::Color::White());
}

}  // namespace content
