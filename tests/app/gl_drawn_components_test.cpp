// The components a frame draws, read from the world's index by kind, are the ones a walk down the
// hierarchy casting every component finds, in the same order, as objects are switched off and on,
// components disabled, objects destroyed and moved under other parents.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/gl/drawn_components.h"
#include "engine/gl/screen_layout.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::DrawnComponents;
using engine::SceneObject;
using Kind = DrawnComponents::Kind;
using Found = std::vector<std::pair<const Component*, Kind>>;

// What the world's view draws, found by walking every object from the roots.
void Walk(const SceneObject& object, Found& out) {
  if (!object.ActiveSelf() || object.DestroyQueued()) return;
  for (const auto& component : object.Components()) {
    const Component* c = component.get();
    if (!c->Enabled()) continue;
    if (dynamic_cast<const engine::MeshRenderer*>(c)) {
      out.emplace_back(c, Kind::Mesh);
    } else if (dynamic_cast<const engine::SkinnedMeshRenderer*>(c)) {
      out.emplace_back(c, Kind::SkinnedMesh);
    } else if (dynamic_cast<const engine::SpriteRenderer*>(c)) {
      out.emplace_back(c, Kind::Sprite);
    } else if (dynamic_cast<const engine::ParticleEffect*>(c)) {
      out.emplace_back(c, Kind::Particles);
    } else if (dynamic_cast<const engine::LineRenderer*>(c)) {
      out.emplace_back(c, Kind::Line);
    } else if (dynamic_cast<const engine::Widget*>(c)) {
      out.emplace_back(c, Kind::Widget);
    }
  }
  for (const SceneObject* child : object.Children()) Walk(*child, out);
}

// The screen's widgets by the same walk: a switched-off canvas hides everything under it.
void WalkScreen(const SceneObject& object, const engine::Canvas* canvas, std::vector<const engine::Widget*>& out) {
  if (!object.ActiveSelf() || object.DestroyQueued()) return;
  if (const auto* own = object.Find<engine::Canvas>()) {
    if (!own->Enabled()) return;
    canvas = own;
  }
  if (!canvas || canvas->space == engine::Canvas::Space::Screen) {
    for (const auto& component : object.Components()) {
      const auto* widget = dynamic_cast<const engine::Widget*>(component.get());
      if (widget && widget->Enabled()) out.push_back(widget);
    }
  }
  for (const SceneObject* child : object.Children()) WalkScreen(*child, canvas, out);
}

class DrawnComponentsTest : public ::testing::Test {
 protected:
  void Expect(const char* when) {
    SCOPED_TRACE(when);
    Found walked;
    for (const SceneObject* root : world_->Roots()) Walk(*root, walked);
    drawn_.Gather(world_.World());
    Found gathered;
    for (const auto& item : drawn_.Items()) {
      gathered.emplace_back(item.component, item.kind);
      EXPECT_EQ(item.object, &item.component->Object());
    }
    EXPECT_EQ(gathered, walked);

    // Screen widgets, ordered by their canvases' sort order and then as walked.
    std::vector<const engine::Widget*> screen;
    for (const SceneObject* root : world_->Roots()) WalkScreen(*root, nullptr, screen);
    std::stable_sort(screen.begin(), screen.end(), [](const engine::Widget* a, const engine::Widget* b) {
      const auto order = [](const engine::Widget* w) {
        for (const SceneObject* o = &w->Object(); o; o = o->Parent()) {
          if (const auto* c = o->Find<engine::Canvas>()) return c->sortOrder;
        }
        return 0;
      };
      return order(a) < order(b);
    });
    layout_.Lay(world_.World(), {1280.f, 720.f});
    std::vector<const engine::Widget*> laid;
    for (const auto& placed : layout_.Widgets()) laid.push_back(placed.widget);
    EXPECT_EQ(laid, screen);
  }

  salon_test::TestWorld world_;
  DrawnComponents drawn_;
  engine::ScreenLayout layout_;
};

TEST_F(DrawnComponentsTest, SameAsAWalkOfTheHierarchy) {
  auto& world = world_.World();
  auto& room = world.CreateObject("Room");
  room.AddComponent<engine::MeshRenderer>();
  auto& rack = world.CreateObject("Rack", &room);
  rack.AddComponent<engine::SpriteRenderer>();
  rack.AddComponent<engine::MeshRenderer>();
  rack.AddComponent<engine::LineRenderer>();
  auto& pet = world.CreateObject("Pet");
  pet.AddComponent<engine::SkinnedMeshRenderer>();
  auto& suds = world.CreateObject("Suds", &pet);
  suds.AddComponent<engine::ParticleEffect>();
  auto& sign = world.CreateObject("Sign", &pet);
  auto& signCanvas = sign.AddComponent<engine::Canvas>();
  signCanvas.space = engine::Canvas::Space::World;
  sign.AddComponent<engine::Image>();
  auto& signText = world.CreateObject("Text", &sign);
  signText.AddComponent<engine::TextLabel>();
  auto& hud = world.CreateObject("Hud");
  auto& hudCanvas = hud.AddComponent<engine::Canvas>();
  hudCanvas.sortOrder = 2;
  auto& menu = world.CreateObject("Menu");
  menu.AddComponent<engine::Canvas>().sortOrder = 1;
  auto& menuButton = world.CreateObject("Button", &menu);
  menuButton.AddComponent<engine::Image>();
  auto& coins = world.CreateObject("Coins", &hud);
  coins.AddComponent<engine::TextLabel>();
  auto& bare = world.CreateObject("Bare");
  bare.AddComponent<engine::Image>();
  world_.RunFrames(1);
  Expect("built");

  // A component added later to an early object sorts with its object, not after everything made since.
  room.AddComponent<engine::SpriteRenderer>();
  world_.RunFrames(1);
  Expect("added late");

  pet.SetActiveSelf(false);
  hud.SetActiveSelf(false);
  Expect("parents switched off");
  pet.SetActiveSelf(true);
  hud.SetActiveSelf(true);
  Expect("switched back on");

  rack.Components()[1]->SetEnabled(false);
  hudCanvas.SetEnabled(false);
  signCanvas.SetEnabled(false);
  Expect("components disabled");
  hudCanvas.SetEnabled(true);
  signCanvas.SetEnabled(true);

  // Moved under an object made before them: the walk meets them there, earlier than their creation.
  pet.SetParent(&room);
  coins.SetParent(&menu);
  menuButton.SetParent(&hud);
  Expect("re-parented");
  suds.SetParent(nullptr);
  Expect("out to the root");

  world.Destroy(rack);
  Expect("destruction queued");
  world_.RunFrames(1);
  Expect("destroyed");
  world.Destroy(*signText.Components()[0]);
  world.Destroy(menu);
  world_.RunFrames(1);
  Expect("a component and a canvas destroyed");
}

}  // namespace
