/*
 * Builds the salon's world-space signs out of the small helpers in shapes. BuildSalonSigns puts up
 * the turning entrance sign, then, if the world has a player, gives it a footprint trail and hands
 * that trail's particle effect to the gauge, which reads its count from it. WorldLabel and
 * AddPrintTrail are the parts that other scene code can call. Text and bars are drawn on world
 * canvases that do not turn by themselves, so a canvas turns only with the object it hangs from.
 */
#include "content/salon_signs.h"

#include "content/shapes.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "salon/scene/lookat_camera.h"
#include "salon/scene/particle_count_slider.h"
#include "salon/scene/ringbuffer_foot_steps.h"
#include "salon/scene/rotate_around.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector3;

// Canvas sizes below are in pixels, positions in world units. The entrance name, 180 by 60 pixels,
// comes to 1.8 by 0.6 units and so fits the 1.9 by 0.7 board.
constexpr float kWorldUnitsPerPixel = 0.01f;
constexpr float kLabelHeight = 64.f;
const engine::Color kLabelText = Rgb(60, 40, 60);
const engine::Color kSelectedGold = Rgb(255, 205, 50);

// The sign by the door turns once every six seconds.
const Vector3 kEntranceSign{3.6f, 0.f, -13.2f};
constexpr float kSignTurnSpeed = 2.f;

const Vector3 kFootprintGauge{-12.6f, 0.f, -7.f};
// Goes into the effect as its particle limit; at a spacing of 0.7 units, 24 prints cover about
// 16.8 units of path.
constexpr int kMostFootprints = 24;
constexpr float kFootprintSeconds = 5.f;

// Turned with its object, not by the drawing: the scene's billboards do the turning.
void WorldCanvas(engine::SceneObject& object) {
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.faceCamera = false;
  canvas.worldUnitsPerPixel = kWorldUnitsPerPixel;
}

// The panel image sits on `face` itself and the text on a child, both with the same centred rect,
// so a wider label grows evenly to both sides. The panel's colour is left to the caller.
engine::TextLabel& LabelText(engine::World& world, engine::SceneObject& face, std::string text, float width) {
  auto& back = face.AddComponent<engine::Image>();
  back.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {width, kLabelHeight});
  back.sprite = "RoundedBox";
  auto& label = Place(world, "Text", &face).AddComponent<engine::TextLabel>();
  label.rect = back.rect;
  label.fontSize = 44.f;
  label.color = kLabelText;
  label.SetText(std::move(text));
  return label;
}

// Both faces of the turning board carry the name, so it reads from the front and the back.
void BuildEntranceSign(engine::World& world) {
  // The pole hangs from the still root and the board from the turning head, so only the head's
  // children go round. The pole reaches 2.4 units up, and the 0.7 high board centred at 2.75
  // starts right there.
  auto& sign = Place(world, "EntranceSign", nullptr, kEntranceSign);
  SolidBox(world, "Pole", &sign, {0.f, 1.2f, 0.f}, {0.15f, 2.4f, 0.15f}, Rgb(90, 90, 100));
  auto& head = Place(world, "TurningHead", &sign, {0.f, 2.75f, 0.f});
  auto& spinner = head.AddComponent<RotateAround>();
  spinner.rotateSpeed = kSignTurnSpeed;
  spinner.rotateAxis = 1.f;
  Shape(world, "Board", &head, MeshKind::Box, {0.f, 0.f, 0.f}, {1.9f, 0.7f, 0.1f}, Rgb(240, 90, 120));
  for (float side : {-1.f, 1.f}) {
    // The board is 0.1 thick, so its surfaces lie 0.05 from the centre. At 0.06 the text floats
    // just clear of them; at 0.05 or less it would flicker against the board or vanish inside it.
    auto& face = Place(world, side < 0.f ? "Front" : "Back", &head, {0.f, 0.f, 0.06f * side});
    face.GetTransform().SetLocalEulerAngles({0.f, side < 0.f ? 0.f : 180.f, 0.f});
    WorldCanvas(face);
    auto& text = Place(world, "Name", &face).AddComponent<engine::TextLabel>();
    text.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {180.f, 60.f});
    text.fontSize = 44.f;
    text.color = Rgb(255, 250, 250);
    text.SetText("PETS");
  }
}

// The groomer leaves prints where it walks; a disc at its feet turns gold with them when tapped.
engine::ParticleEffect& AddFootprints(engine::World& world, engine::SceneObject& player) {
  auto& mark = player.AddComponent<engine::SpriteRenderer>();
  mark.sprite = "Disc";
  mark.size = {0.9f, 0.9f};
  // The values follow the field order of PrintTrail: name, print colour, size, seconds, limit,
  // spacing, side gap, mark colour. Two colours and several floats stand side by side, so swapping
  // fields there would still compile and quietly change the trail.
  return AddPrintTrail(world, player,
                       {"Footprints", Rgb(120, 80, 50, 0.8f), 0.3f, kFootprintSeconds, kMostFootprints, 0.7f, 0.16f,
                        Rgb(0, 0, 0, 0.18f)},
                       mark);
}

// A panel on a post by the door: a print that goes from green to red and a bar, both showing how many
// of the groomer's prints are still on the floor.
void BuildFootprintGauge(engine::World& world, engine::ParticleEffect& prints) {
  auto& stand = Place(world, "FootprintGauge", nullptr, kFootprintGauge);
  Shape(world, "Post", &stand, MeshKind::Cylinder, {0.f, 1.f, 0.f}, {0.1f, 2.f, 0.1f}, Rgb(90, 90, 100));
  auto& panel = Place(world, "Panel", &stand, {0.f, 2.3f, 0.f});
  auto& face = Place(world, "Face", &panel);
  // The half turn stays on this child, apart from the rotation of the panel that carries the
  // billboard, as in WorldLabel.
  face.GetTransform().SetLocalEulerAngles({0.f, 180.f, 0.f});
  WorldCanvas(face);
  auto& back = face.AddComponent<engine::Image>();
  back.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {230.f, 120.f});
  back.sprite = "RoundedBox";
  back.color = Rgb(255, 255, 255, 0.9f);
  auto& title = Place(world, "Title", &face).AddComponent<engine::TextLabel>();
  // Offsets are from the panel's centre and grow downwards: the title spans -52 to -8, the print
  // below it 0 to 44, inside a panel that reaches from -60 to 60.
  title.rect = Rect({0.5f, 0.5f}, {0.f, -30.f}, {220.f, 44.f});
  title.fontSize = 30.f;
  title.color = kLabelText;
  title.SetText("FOOTPRINTS");
  auto& icon = Place(world, "Print", &face).AddComponent<engine::Image>();
  icon.rect = Rect({0.5f, 0.5f}, {-80.f, 22.f}, {44.f, 44.f});
  icon.sprite = "Disc";
  auto& bar = Place(world, "Bar", &face).AddComponent<engine::Slider>();
  bar.rect = Rect({0.5f, 0.5f}, {25.f, 22.f}, {140.f, 24.f});
  auto& gauge = panel.AddComponent<ParticleCountSlider>();
  // Colour keys only, with the alpha list left empty. The trail's fade in AddPrintTrail is the
  // opposite case, alpha keys without colours.
  gauge.gradient = engine::Gradient(
      {{Rgb(90, 200, 90), 0.f}, {Rgb(250, 210, 60), 0.5f}, {Rgb(235, 70, 70), 1.f}}, {});
  gauge.slider = engine::HandleTo(&bar);
  gauge.capacityImage = engine::HandleTo(&icon);
  gauge.system = engine::HandleTo(&prints);
  panel.AddComponent<LookatCamera>();
}

}  // namespace

// `name` is copied for the holder because the face's name is still to be made from it: "Shop"
// gives "Shop" and "ShopFace".
engine::SceneObject& WorldLabel(engine::World& world, std::string name, engine::SceneObject* parent,
                                const Vector3& localPosition, std::string text, float width, engine::Color panel) {
  auto& holder = Place(world, name, parent, localPosition);
  auto& face = Place(world, name + "Face", &holder);
  face.GetTransform().SetLocalEulerAngles({0.f, 180.f, 0.f});
  WorldCanvas(face);
  LabelText(world, face, std::move(text), width);
  // Must come after LabelText, which adds the image that is looked up here; before that call there
  // is none to find.
  face.Find<engine::Image>()->color = panel;
  return holder;
}

engine::ParticleEffect& AddPrintTrail(engine::World& world, engine::SceneObject& walker, const PrintTrail& trail,
                                      engine::Renderer& mark) {
  // Raised 0.02 above the walker's origin so that the prints do not share a plane with the floor.
  auto& prints = Place(world, trail.name, &walker, {0.f, 0.02f, 0.f}).AddComponent<engine::ParticleEffect>();
  // The effect emits nothing by itself: no rate, and no start when enabled. Prints come from the
  // footstep component, which gets a handle to the effect below, and zero speed keeps them where
  // they are laid.
  prints.emissionRate = 0.f;
  prints.playWhenEnabled = false;
  prints.startSpeed = 0.f;
  prints.startSize = trail.size;
  prints.startColor = trail.colour;
  prints.lifetime = trail.seconds;
  prints.maxParticles = trail.most;
  // Pairs of alpha and share of the lifetime. A print of 5 seconds stays opaque for 3.5 and fades
  // out over the last 1.5.
  prints.colorOverLifetime = engine::Gradient({}, {{1.f, 0.f}, {1.f, 0.7f}, {0.f, 1.f}});
  auto& steps = walker.AddComponent<RingbufferFootSteps>();
  steps.system = engine::HandleTo(&prints);
  steps.delta = trail.delta;
  steps.gap = trail.gap;
  // A std::string is needed for the joins below, since two C strings cannot be added. "Footprints"
  // gives the materials "FootprintsMark", "FootprintsMarkSelected", "Footprints" and
  // "FootprintsSelected".
  const std::string name = trail.name;
  steps.activeMat = engine::Material::Make(name + "Mark", trail.mark);
  steps.selectedMat = engine::Material::Make(name + "MarkSelected", kSelectedGold.WithAlpha(0.8f));
  steps.activeParticleMat = engine::Material::Make(name, Rgb(255, 255, 255));
  steps.selectedParticleMat = engine::Material::Make(name + "Selected", kSelectedGold);
  // The mark starts out with the unselected look, using the very material the footstep component
  // holds as its active one.
  mark.SetSharedMaterial(steps.activeMat);
  return prints;
}

// The player must already be in the world under the name "Player". Without it the entrance sign is
// still built, but the trail and the gauge are both left out, as the gauge needs the trail's
// effect.
void BuildSalonSigns(engine::World& world) {
  BuildEntranceSign(world);
  if (engine::SceneObject* player = world.FindObject("Player")) BuildFootprintGauge(world, AddFootprints(world, *player));
}

}  // namespace content
