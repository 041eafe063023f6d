#include "content/buy_pads.h"

#include <string>

#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/place_after_bought.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::Vector2;
using engine::Vector3;

constexpr float kPixelsPerUnit = 100.f;
// Over the pad's back half: the marking stays in sight in front of it.
constexpr float kDisplayHeight = 1.7f;
constexpr float kDisplayBack = 0.3f;
const engine::Color kPanel = Rgb(30, 40, 60, 0.85f);
const engine::Color kPrice = Rgb(255, 225, 90);
const engine::Color kMarking = Rgb(90, 200, 110, 0.55f);

// A canvas in the world at `tilt` degrees back from upright: 90 lies on the floor.
engine::Canvas& WorldCanvas(engine::SceneObject& object, float tilt) {
  object.GetTransform().SetLocalEulerAngles({tilt, 0.f, 0.f});
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.faceCamera = false;
  canvas.worldUnitsPerPixel = 1.f / kPixelsPerUnit;
  return canvas;
}

engine::ScreenRect Centered(Vector2 offset, Vector2 size) { return Rect({0.5f, 0.5f}, offset, size); }

engine::TextLabel& Label(engine::World& world, const char* name, engine::SceneObject& parent, Vector2 offset,
                         Vector2 size, float fontSize, engine::Color color, std::string text) {
  auto& label = Place(world, name, &parent).AddComponent<engine::TextLabel>();
  label.rect = Centered(offset, size);
  label.fontSize = fontSize;
  label.color = color;
  label.SetText(std::move(text));
  return label;
}

// Child 1: over the pad, facing the view, what it sells, its price and how much is paid. Drawn after
// the marking, so it shows over it.
engine::SceneObject& PriceDisplay(engine::World& world, engine::SceneObject& pad, const BuyPadSpec& spec,
                                  BuyPlace& buy) {
  auto& display = Place(world, "PriceDisplay", &pad, {0.f, kDisplayHeight, kDisplayBack});
  WorldCanvas(display, kSignTilt);
  auto& back = display.AddComponent<engine::Image>();
  back.rect = Centered({0.f, 0.f}, {260.f, 190.f});
  back.color = kPanel;
  Label(world, "Caption", display, {0.f, -62.f}, {250.f, 50.f}, 40.f, Rgb(255, 255, 255), spec.caption);
  buy.moneyTxt = engine::HandleTo(
      &Label(world, "Price", display, {0.f, 8.f}, {250.f, 90.f}, 84.f, kPrice, std::to_string(spec.price)));
  auto& paid = Place(world, "PricePaid", &display).AddComponent<engine::Slider>();
  paid.rect = Centered({0.f, 72.f}, {220.f, 22.f});
  paid.SetMax(static_cast<float>(spec.price));
  buy.slider = engine::HandleTo(&paid);
  return display;
}

// Child 0: the square on the floor; the hold bar fills across its front edge.
engine::SceneObject& FloorMarking(engine::World& world, engine::SceneObject& pad, BuyPlace& buy) {
  auto& marking = Place(world, "FloorMarking", &pad, {0.f, 0.02f, 0.f});
  WorldCanvas(marking, 90.f);
  auto& square = marking.AddComponent<engine::Image>();
  const float side = kBuyPadSide * kPixelsPerUnit;
  square.rect = Centered({0.f, 0.f}, {side, side});
  square.color = kMarking;
  auto& hold = Place(world, "HoldBar", &marking).AddComponent<engine::Slider>();
  hold.rect = Centered({0.f, 0.38f * side}, {0.8f * side, 0.12f * side});
  hold.SetMin(0.f);
  hold.SetMax(BuyPlace::kHoldBarFull);
  buy.waitBeforeBuySlider = engine::HandleTo(&hold);
  return marking;
}

}  // namespace

engine::SceneObject& BuildBuyPad(engine::World& world, const BuyPadSpec& spec, engine::SceneObject* parent) {
  return world.CreateCopy(
      [&](engine::World& w) -> engine::SceneObject& {
        auto& pad = w.CreateObject("BuyPad" + spec.saveName);
        pad.AddComponent<engine::BoxCollider>(Vector3(kBuyPadSide, 2.f, kBuyPadSide), Vector3(0.f, 1.f, 0.f))
            .SetTrigger(true);
        // The reveal before the pad: the pad's enable hook may already ask it to replay.
        auto& reveal = pad.AddComponent<PlaceAfterBought>();
        reveal.placeActivate = spec.place ? spec.place->GetHandle() : engine::Handle<engine::SceneObject>();
        reveal.nextObjectToBuy = spec.nextPad ? spec.nextPad->GetHandle() : engine::Handle<engine::SceneObject>();
        reveal.isStart = spec.visibleFromStart;
        reveal.shuoldParticlePlay = spec.smoke;
        reveal.shouldPushPlayer = spec.pushPlayer;
        reveal.isAiBuy = spec.worker;
        reveal.u_event = spec.onReveal;
        auto& buy = pad.AddComponent<BuyPlace>();
        buy.MoneyForBuy = spec.price;
        buy.saveName = spec.saveName;
        FloorMarking(w, pad, buy);
        PriceDisplay(w, pad, spec, buy);
        return pad;
      },
      spec.position, engine::IdentityRotation(), parent);
}

}  // namespace content
