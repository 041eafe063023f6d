#include "content/salon_tutorial.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "content/shapes.h"
#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"
#include "game_assets/void_event.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/get_item_on_floor_first_area.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/place_after_bought.h"
#include "salon/economy/sell_area_controller.h"
#include "salon/level/camera_controller.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/custom_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "tutorial/line_positions.h"
#include "tutorial/scripts/tutorial_controller.h"
#include "tutorial/scripts/tutorial_void_event.h"
#include "tutorial/tutorial_controller.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::World;
using EventScripts::GameAssets::GameEvents::VoidEvent;
using StepTutorial = Packs::Tutorial::Scripts::TutorialController;
using Packs::Tutorial::Scripts::TutorialVoidEvent;

constexpr float kLineWidth = 0.45f;
// Below every balance: buying may spend it all.
constexpr int kAnyBalance = -1;
// A shot looks down at its place from behind and above, a little closer than the follow camera.
const Vector3 kShotOffset{0.f, 9.f, -6.5f};

// A camera for the 3-second shot of `place`, resting below the follow camera until the shot.
engine::VirtualCamera& ShotCamera(World& world, SceneObject& parent, SceneObject& place) {
  auto& camera = world.CreateObject("Shot", &parent).AddComponent<engine::VirtualCamera>();
  camera.priority = 0;
  camera.fieldOfView = 50.f;
  camera.follow = engine::HandleTo(&place.GetTransform());
  camera.followOffset = kShotOffset;
  camera.lookAt = engine::HandleTo(&place.GetTransform());
  return camera;
}

// The milestone a holder raises: the asset already in its field, or a new one in the library put
// there, so the salon and the tutorial share it. The library keeps it across scene loads.
VoidEvent& Milestone(World& world, VoidEvent*& holderField, const std::string& assetName) {
  if (!holderField) {
    holderField = world.GetAssets().Find<VoidEvent>(assetName);
    if (!holderField) holderField = &world.GetAssets().Create<VoidEvent>(assetName);
  }
  return *holderField;
}

SceneObject& Required(World& world, const char* root, const char* path = "") {
  SceneObject* top = world.FindObject(root);
  SceneObject* found = top && *path ? top->FindChild(path) : top;
  if (!found)
    throw std::logic_error(std::string("the tutorial points at ") + root + "/" + path +
                           ", which the salon lacks");
  return *found;
}

// The steps in the order they are added, each under the tutorial's step container.
class StepList {
 public:
  StepList(World& world, SceneObject& container) : world_(world), container_(container) {}

  TutorialVoidEvent& Follow(std::string name, SceneObject& place, VoidEvent& milestone) {
    auto& step = world_.CreateObject(std::move(name), &container_).AddComponent<TutorialVoidEvent>();
    step.id = nextId_++;
    step.destinationObj = engine::HandleTo(&place.GetTransform());
    step.followEvent = &milestone;
    return step;
  }

  // Leads to a buy pad, the line shown while the pad is affordable, and ends once the place it sells
  // is revealed: buying raises no milestone. A restart after the purchase passes the step at once.
  TutorialVoidEvent& BuyPad(std::string name, SceneObject& pad) {
    auto& step = world_.CreateObject(std::move(name), &container_).AddComponent<TutorialVoidEvent>();
    step.id = nextId_++;
    step.destinationObj = engine::HandleTo(&pad.GetTransform());
    step.isBuyPlace = true;
    step.isWait = true;
    step.moneyNeedForContinou = kAnyBalance;
    step.WaitSituationObject = pad.Find<PlaceAfterBought>()->placeActivate;
    return step;
  }

  // Opens the step with the 3-second shot of its place.
  void WithShot(TutorialVoidEvent& step, SceneObject& place) {
    step.isCameraPlace = true;
    step.camToShow = engine::HandleTo(&ShotCamera(world_, step.Object(), place));
  }

 private:
  World& world_;
  SceneObject& container_;
  int nextId_ = 0;
};

SceneObject& GuideLine(World& world) {
  auto& guide = world.CreateObject("TutorialGuideLine");
  auto& line = guide.AddComponent<engine::LineRenderer>();
  line.startWidth = kLineWidth;
  line.endWidth = kLineWidth;
  line.startColor = Rgb(255, 236, 80);
  line.endColor = Rgb(255, 255, 255);
  // Round dots, one per line width along the way.
  line.textureMode = engine::LineRenderer::TextureMode::Tile;
  line.SetSharedMaterial(engine::Material::Make("GuideLineDots", engine::Color::White(), "Disc"));
  auto& positions = guide.AddComponent<LinePositions>();
  positions.line = engine::HandleTo(&line);
  positions.pos2 = engine::HandleTo(&Required(world, "Player").GetTransform());
  return guide;
}

// A grooming desk's steps: drop the animals at its input, work them where its worker would stand
// (the desks worked by hand), take them from its output. Each desk raises milestones of its own, so
// a step at one desk is not ended at another.
void DeskSteps(World& world, StepList& steps, const std::string& machineName, const std::string& stepName,
               bool shot) {
  auto& input = Required(world, machineName.c_str(), "InputZone");
  auto& drop = steps.Follow(
      stepName + "Drop", input,
      Milestone(world, input.Find<AddMaterialToMachine>()->addAnimalToTable, machineName + "AnimalAdded"));
  if (shot) steps.WithShot(drop, input);
  auto& machine = Required(world, machineName.c_str());
  if (auto* byHand = machine.Find<CustomMachine>()) {
    steps.Follow(stepName + "Work", Required(world, machineName.c_str(), "Worker"),
                 Milestone(world, byHand->makeMachineWork, machineName + "Worked"));
  }
  auto& output = Required(world, machineName.c_str(), "OutputZone");
  steps.Follow(
      stepName + "Take", output,
      Milestone(world, output.Find<GetMaterialFromMachine>()->getTheCutted, machineName + "AnimalTaken"));
}

// The person area's road, in the order a new player meets it as the pads of the chain are bought.
void AddSteps(World& world, StepList& steps) {
  auto& cashier = Required(world, "PersonArea", "CleanDesk/PersonCashier");
  auto& moneyArea = Required(world, "PersonArea", "CleanDesk/PersonCashier/MoneyArea");
  VoidEvent& moneyTaken = Milestone(world, moneyArea.Find<MoneyManager>()->moneyTakenVE, "MoneyTaken");
  // The gift and the first pad are in view from the start: the line is enough.
  steps.Follow("TutorialStartGift", moneyArea, moneyTaken);
  steps.BuyPad("TutorialOpenSalon", Required(world, "BuyPadHairCut1"));

  auto& pickUp = Required(world, "PersonArea", "DirtyDesk/FloorPickUp");
  auto& firstAnimal = steps.Follow(
      "TutorialPickUpAnimal", pickUp,
      Milestone(world, pickUp.Find<GetItemOnFloorFirstArea>()->playerGetAnimal, "PlayerGetAnimal"));
  steps.WithShot(firstAnimal, pickUp);

  DeskSteps(world, steps, "HairCutMachine", "TutorialHaircut", true);

  // The haircut alone already sells: the first sale comes before the next desks are bought.
  auto& cleanDesk = Required(world, "PersonArea", "CleanDesk");
  auto& handOver = steps.Follow(
      "TutorialCleanDesk", cleanDesk,
      Milestone(world, cleanDesk.Find<CleanLineController>()->bringAnimalEvent, "BringCleanAnimal"));
  steps.WithShot(handOver, cleanDesk);
  steps.Follow("TutorialCashier", cashier,
               Milestone(world, cashier.Find<SellAreaController>()->cashierFinished, "CashierFinished"));
  steps.Follow("TutorialCollectMoney", moneyArea, moneyTaken);

  // Then the chain's next two pads, each desk worked once it stands.
  steps.BuyPad("TutorialBuyWashing", Required(world, "BuyPadWashingDesk"));
  DeskSteps(world, steps, "WashingMachine", "TutorialWashing", false);
  steps.BuyPad("TutorialBuyDrying", Required(world, "BuyPadDryingDesk"));
  DeskSteps(world, steps, "DryingMachine", "TutorialDrying", false);
}

// A one-shot hint: words on the floor of a zone that the player's first visit turns into a camera
// shot of where to go next; the words are gone from then on. The object's name is its key.
struct HintSpec {
  const char* name;
  Vector3 position;
  Vector3 size;
  const char* words;
  SceneObject* next;
  // The key that must exist first; none when empty.
  std::string_view after;
};

void Hint(World& world, SceneObject& parent, const HintSpec& spec) {
  auto& zone = world.CreateObject(spec.name, &parent);
  zone.GetTransform().SetPosition(spec.position);
  zone.AddComponent<engine::BoxCollider>(spec.size, Vector3(0.f, 0.5f * spec.size.y, 0.f)).SetTrigger(true);

  auto& words = world.CreateObject("FloorWords", &zone);
  words.GetTransform().SetLocalPosition({0.f, 0.03f, 0.f});
  words.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  auto& canvas = words.AddComponent<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.faceCamera = false;
  canvas.worldUnitsPerPixel = 0.01f;
  auto& label = words.AddComponent<engine::TextLabel>();
  label.rect = Rect({0.5f, 0.5f}, {0.f, 0.f}, {100.f * spec.size.x, 100.f * spec.size.z});
  label.fontSize = 40.f;
  label.color = Rgb(255, 255, 255);
  label.SetText(spec.words);

  auto& hint = zone.AddComponent<TutorialController>();
  hint.isBionceki = !spec.after.empty();
  hint.biOnceki = std::string(spec.after);
  const auto hideWords = [shown = words.GetHandle()] {
    if (shown) shown->SetActiveSelf(false);
  };
  hint.ifAlreadyBought.Add(hideWords);
  hint.a.Add(hideWords);
  if (spec.next) {
    const engine::Handle<engine::VirtualCamera> shot = engine::HandleTo(&ShotCamera(world, zone, *spec.next));
    hint.a.Add([shot] {
      if (shot && CameraController::instance) CameraController::instance->ShowThisCameraFor3Sec(*shot);
    });
  }
}

// Hints for what the step tutorial leaves out, shown once it is finished.
void AddHints(World& world) {
  // They tell of the car area: they stand in it, and come with it.
  auto& hints = world.CreateObject("TutorialHints", &Required(world, "CarArea"));
  auto& carPickUp = Required(world, "CarArea", "DirtyDesk/FloorPickUp");
  auto& carCleanDesk = Required(world, "CarArea", "CleanDesk");
  Hint(world, hints,
       {"HintCarPets", carPickUp.GetTransform().Position(), Vector3(2.f), "CAR PETS",
        &Required(world, "NailMachine"), StepTutorial::CompleteKey});
  Hint(world, hints,
       {"HintCarPetsBack", carCleanDesk.GetTransform().Position(), Vector3(2.2f, 2.f, 2.2f), "HAND BACK",
        nullptr, "HintCarPets"});
}

}  // namespace

void BuildSalonTutorial(World& world) {
  SceneObject& guide = GuideLine(world);
  auto& tutorial = world.CreateObject("StepTutorial");
  auto& container = world.CreateObject("TutorialSteps", &tutorial);
  StepList steps(world, container);
  AddSteps(world, steps);
  tutorial.AddComponent<StepTutorial>().tutorialLineRenderer = guide.GetHandle();
  AddHints(world);
}

}  // namespace content
