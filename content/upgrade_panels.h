#pragma once
// The screen panels that upgrade zones open, all of one look: a dark board under the balance with a
// heading and rows the player presses, each row a button with its name on the left and its price
// on a green tag on the right.
#include <string>

#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/ui/screen_rect.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace content {

// A screen canvas under `parent` holding the board (returned, active) for `rows` rows.
engine::SceneObject& UpgradePanel(engine::World& world, engine::SceneObject* parent, std::string name,
                                  std::string heading, int rows);

// Row `index` of the board: an object named `name` carrying the row's picture and its button, with
// its title on the left.
engine::SceneObject& PanelRow(engine::World& world, engine::SceneObject& panel, std::string name, std::string title,
                              int index);

// The green tag on the right of row `index`, under `parent` (the row or one of its children), and
// the price label on it as the tag's sibling, last under `parent`.
engine::TextLabel& RowPrice(engine::World& world, engine::SceneObject& parent, int index);

// A label of the panels' font, drawn in `rect`.
engine::TextLabel& PanelLabel(engine::World& world, std::string name, engine::SceneObject& parent,
                              const engine::ScreenRect& rect, std::string text, float fontSize, engine::Color color);

// The top of row `index`, in the canvas's reference pixels.
[[nodiscard]] float RowTop(int index);

inline const engine::Color kPanelDarkText{60.f / 255.f, 50.f / 255.f, 70.f / 255.f, 1.f};

}  // namespace content
