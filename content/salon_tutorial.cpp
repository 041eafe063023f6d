#include "content/salon_tutorial.h"

#include <stdexcept>
#include <string>

#include "content/shapes.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/virtual_camera.h"
#include "game_assets/void_event.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/get_item_on_floor_first_area.h"
#include "tutorial/line_positions.h"
#include "tutorial/scripts/tutorial_controller.h"
#include "tutorial/scripts/tutorial_void_event.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::World;
using EventScripts::GameAssets::GameEvents::VoidEvent;
using Packs::Tutorial::Scripts::TutorialController;
using Packs::Tutorial::Scripts::TutorialVoidEvent;

constexpr float kLineWidth = 0.45f;
// A shot looks down at its place from behind and above, a little closer than the follow camera.
const Vector3 kShotOffset{0.f, 9.f, -6.5f};

// The milestone a holder raises: the asset already in its field, or a new one in the library put
// there, so the salon and the tutorial share it. The library keeps it across scene loads.
VoidEvent& Milestone(World& world, VoidEvent*& holderField, const std::string& assetName) {
  if (!holderField) {
    holderField = world.GetAssets().Find<VoidEvent>(assetName);
    if (!holderField) holderField = &world.GetAssets().Create<VoidEvent>(assetName);
  }
  return *holderField;
}

SceneObject& Required(World& world, const char* root, const char* path) {
  SceneObject* top = world.FindObject(root);
  SceneObject* found = top ? top->FindChild(path) : nullptr;
  if (!found)
    throw std::logic_error(std::string("the tutorial points at ") + root + "/" + path +
                           ", which the salon lacks");
  return *found;
}

// The steps in the order they are added, each under the tutorial's step container.
class StepList {
 public:
  StepList(World& world, SceneObject& container) : world_(world), container_(container) {}

  TutorialVoidEvent& Follow(const char* name, SceneObject& place, VoidEvent& milestone) {
    auto& step = world_.CreateObject(name, &container_).AddComponent<TutorialVoidEvent>();
    step.id = nextId_++;
    step.destinationObj = engine::HandleTo(&place.GetTransform());
    step.followEvent = &milestone;
    return step;
  }

  // Opens the step with the 3-second shot of its place.
  void WithShot(TutorialVoidEvent& step, SceneObject& place) {
    auto& shot = world_.CreateObject(std::string(step.Object().Name()) + "Shot", &step.Object());
    auto& camera = shot.AddComponent<engine::VirtualCamera>();
    camera.priority = 0;
    camera.fieldOfView = 50.f;
    camera.follow = engine::HandleTo(&place.GetTransform());
    camera.followOffset = kShotOffset;
    camera.lookAt = engine::HandleTo(&place.GetTransform());
    step.isCameraPlace = true;
    step.camToShow = engine::HandleTo(&camera);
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
  if (SceneObject* player = world.FindObject("Player"))
    positions.pos2 = engine::HandleTo(&player->GetTransform());
  return guide;
}

void AddSteps(World& world, StepList& steps) {
  auto& pickUp = Required(world, "PersonArea", "DirtyDesk/FloorPickUp");
  auto& firstAnimal = steps.Follow(
      "TutorialPickUpAnimal", pickUp,
      Milestone(world, pickUp.Find<GetItemOnFloorFirstArea>()->playerGetAnimal, "PlayerGetAnimal"));
  steps.WithShot(firstAnimal, pickUp);

  auto& cleanDesk = Required(world, "PersonArea", "CleanDesk");
  steps.Follow("TutorialCleanDesk", cleanDesk,
               Milestone(world, cleanDesk.Find<CleanLineController>()->bringAnimalEvent, "BringCleanAnimal"));
}

}  // namespace

void BuildSalonTutorial(World& world) {
  SceneObject& guide = GuideLine(world);
  auto& tutorial = world.CreateObject("StepTutorial");
  auto& container = world.CreateObject("TutorialSteps", &tutorial);
  StepList steps(world, container);
  AddSteps(world, steps);
  tutorial.AddComponent<TutorialController>().tutorialLineRenderer = guide.GetHandle();
}

}  // namespace content
