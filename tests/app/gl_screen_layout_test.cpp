// The screen's widgets: drawn in canvas order then hierarchy order, hidden with their object or
// canvas, and a press lands on the topmost widget that takes it.
#include <gtest/gtest.h>

#include "engine/gl/screen_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector2;

const Vector2 kScreen{1080.f, 1920.f};

// Each test builds canvases and widgets in its own world, lays them out and then reads the placed
// widgets or asks where a press lands.
class Layout : public ::testing::Test {
 protected:
  engine::SceneObject& MakeCanvas(const char* name, int sortOrder) {
    auto& object = world_->CreateObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortOrder = sortOrder;
    return object;
  }
  // With the anchor at zero and the pivot in the middle, the offset is the widget's centre, so a
  // test can state positions and press points in the same numbers.
  template <class T>
  T& AddWidget(engine::SceneObject& parent, const char* name, Vector2 center, Vector2 size) {
    auto& widget = world_->CreateObject(name, &parent).AddComponent<T>();
    widget.rect.anchor = {0.f, 0.f};
    widget.rect.pivot = {0.5f, 0.5f};
    widget.rect.offset = center;
    widget.rect.size = size;
    return widget;
  }
  // Lays the world out anew on each call, so changes made since the last one show. The names come
  // in drawing order, the topmost last.
  std::vector<std::string> Names() {
    layout_.Lay(world_.World(), kScreen);
    std::vector<std::string> names;
    for (const auto& placed : layout_.Widgets()) names.push_back(placed.widget->Object().Name());
    return names;
  }

  salon_test::TestWorld world_;
  engine::ScreenLayout layout_;
};

TEST_F(Layout, DrawsCanvasesBySortOrderAndWidgetsInHierarchyOrder) {
  // The upper canvas is created first, so creation order would put its cover at the front of the
  // list. A child is drawn straight after its parent, which places BackText before Second.
  auto& top = MakeCanvas("Top", 5);
  auto& hud = MakeCanvas("Hud", 0);
  auto& back = AddWidget<engine::Image>(hud, "Back", {100.f, 100.f}, {50.f, 50.f});
  AddWidget<engine::TextLabel>(back.Object(), "BackText", {100.f, 100.f}, {50.f, 50.f});
  AddWidget<engine::Image>(hud, "Second", {300.f, 100.f}, {50.f, 50.f});
  AddWidget<engine::Image>(top, "Cover", {540.f, 960.f}, {1080.f, 1920.f});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Back", "BackText", "Second", "Cover"}));
}

TEST_F(Layout, HidesWidgetsOfInactiveObjectsDisabledWidgetsAndDisabledCanvases) {
  auto& hud = MakeCanvas("Hud", 0);
  auto& badge = AddWidget<engine::Image>(hud, "Badge", {100.f, 100.f}, {50.f, 50.f});
  AddWidget<engine::TextLabel>(badge.Object(), "BadgeText", {100.f, 100.f}, {50.f, 50.f});
  auto& off = AddWidget<engine::Image>(hud, "Off", {100.f, 100.f}, {50.f, 50.f});
  off.SetEnabled(false);
  AddWidget<engine::Image>(MakeCanvas("Loading", 9), "Bar", {100.f, 100.f}, {50.f, 50.f});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Badge", "BadgeText", "Bar"}));

  // Switching the badge off must take its label along, and disabling the canvas component must
  // hide the bar while the canvas object itself stays active.
  badge.Object().SetActiveSelf(false);
  world_->FindObject("Loading")->Find<engine::Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Names().empty());
}

TEST_F(Layout, ScalesReferencePixelsToTheWindow) {
  auto& hud = MakeCanvas("Hud", 0);
  AddWidget<engine::Image>(hud, "Back", {540.f, 100.f}, {200.f, 100.f});
  // A landscape window half as tall as the portrait layout: everything at a quarter.
  layout_.Lay(world_.World(), {1280.f, 480.f});
  // The width 200 becomes 200 * 0.25 = 50, and the centre 540 becomes 540 * 0.25 = 135, measured
  // from the window's edge and not from its middle at 640.
  ASSERT_EQ(layout_.Widgets().size(), 1u);
  const auto& placed = layout_.Widgets()[0];
  EXPECT_FLOAT_EQ(placed.scale, 0.25f);
  EXPECT_FLOAT_EQ(placed.rect.size.x, 50.f);
  EXPECT_FLOAT_EQ(placed.rect.Center().x, 135.f);
}

TEST_F(Layout, PressesGoToTheTopmostButtonThroughItsLabel) {
  auto& hud = MakeCanvas("Hud", 0);
  auto& image = AddWidget<engine::Image>(hud, "Buy", {200.f, 200.f}, {100.f, 100.f});
  auto& button = image.Object().AddComponent<engine::Button>();
  // Image and button both cover 150 to 250 on each axis, so (210, 190) is inside and (400, 400)
  // outside.
  button.rect = image.rect;
  AddWidget<engine::TextLabel>(image.Object(), "BuyText", {200.f, 200.f}, {100.f, 100.f});
  layout_.Lay(world_.World(), kScreen);

  EXPECT_EQ(layout_.PressAt({210.f, 190.f}).button, &button);
  EXPECT_FALSE(layout_.PressAt({400.f, 400.f}).onWidget);

  // There is no new layout before the next press, so the flag must be read when the press is
  // looked up. A button that can't be used still takes the press, which tells it apart from a
  // press on empty screen.
  button.interactable = false;
  const auto blocked = layout_.PressAt({210.f, 190.f});
  EXPECT_EQ(blocked.button, nullptr);
  EXPECT_TRUE(blocked.onWidget);
}

TEST_F(Layout, ACoveringImageTakesPressesAndAClearOneDoesNot) {
  auto& hud = MakeCanvas("Hud", 0);
  auto& image = AddWidget<engine::Image>(hud, "Buy", {200.f, 200.f}, {100.f, 100.f});
  auto& button = image.Object().AddComponent<engine::Button>();
  // Centred at (540, 960) with the full screen size, the cover spans the whole window, and its
  // higher sort order puts it above the button.
  auto& cover = AddWidget<engine::Image>(MakeCanvas("Loading", 3), "Cover", {540.f, 960.f}, {1080.f, 1920.f});
  layout_.Lay(world_.World(), kScreen);
  auto press = layout_.PressAt({200.f, 200.f});
  EXPECT_EQ(press.button, nullptr);
  EXPECT_TRUE(press.onWidget);

  // Changed after the layout and without another one, so the colour too has to be read at the
  // press. A fully clear image lets the press through to the button beneath.
  cover.color = engine::Color::Clear();
  EXPECT_EQ(layout_.PressAt({200.f, 200.f}).button, &button);
}

}  // namespace
