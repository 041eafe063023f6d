#include "tests/support/tutorial_fixtures.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/input/joystick.h"
#include "engine/render/camera.h"
#include "salon/tag_manager.h"

namespace salon_test {

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::World;

std::string StepName(int id) {
  return "Step " + std::to_string(id);
}
std::string DestinationName(int id) {
  return "Destination " + std::to_string(id);
}

}  // namespace

GuideLine CreateGuideLine(World& world, const Vector3& end, float width) {
  GuideLine guide;
  SceneObject& marker = world.CreateObject("LineEnd");
  marker.GetTransform().SetPosition(end);
  guide.end = &marker.GetTransform();
  guide.object = &world.CreateObject("GuideLine");
  guide.line = &guide.object->AddComponent<engine::LineRenderer>();
  guide.line->startWidth = width;
  guide.line->endWidth = width;
  guide.positions = &guide.object->AddComponent<LinePositions>();
  guide.positions->line = engine::HandleTo(guide.line);
  guide.positions->pos2 = engine::HandleTo(guide.end);
  return guide;
}

EventScripts::GameAssets::GameEvents::VoidEvent& CreateMilestone(World& world, std::string name) {
  return world.GetAssets().Create<EventScripts::GameAssets::GameEvents::VoidEvent>(std::move(name));
}

EventStep& TutorialScene::Step(int id) const {
  for (EventStep* step : steps) {
    if (step->Id() == id) return *step;
  }
  throw std::out_of_range("the tutorial has no step " + std::to_string(id));
}

engine::Transform& TutorialScene::Destination(int id) const {
  return controller->GetWorld().FindObject(DestinationName(id))->GetTransform();
}

TutorialScene InstallTutorialScene(World& world, std::vector<StepSetup> steps,
                                   std::function<void(World&)> extra) {
  auto build = [steps = std::move(steps), extra = std::move(extra)](World& w) {
    GuideLine guide = CreateGuideLine(w);
    SceneObject& tutorial = w.CreateObject("Tutorial");
    SceneObject& container = w.CreateObject("Steps", &tutorial);
    for (const StepSetup& setup : steps) {
      SceneObject& destination = w.CreateObject(DestinationName(setup.id));
      destination.GetTransform().SetPosition(Vector3(2.f * setup.id, 0.f, 5.f));
      auto& step = w.CreateObject(StepName(setup.id), &container).AddComponent<EventStep>();
      step.id = setup.id;
      step.followEvent = setup.followEvent;
      step.destinationObj = engine::HandleTo(&destination.GetTransform());
      if (setup.more) setup.more(w, step);
    }
    tutorial.AddComponent<TutorialSteps>().tutorialLineRenderer = guide.object->GetHandle();
    if (extra) extra(w);
  };
  world.SetSceneList({{"Tutorial", std::move(build)}});
  return RestartTutorialScene(world);
}

TutorialScene RestartTutorialScene(World& world) {
  world.LoadScene(0);
  return FindTutorialScene(world);
}

TutorialScene FindTutorialScene(World& world) {
  TutorialScene scene;
  if (SceneObject* tutorial = world.FindObject("Tutorial"); tutorial && !tutorial->DestroyQueued()) {
    scene.controller = tutorial->Find<TutorialSteps>();
    for (SceneObject* child : tutorial->Child(0).Children()) {
      if (auto* step = child->Find<EventStep>()) scene.steps.push_back(step);
    }
  }
  if (SceneObject* guide = world.FindObject("GuideLine"); guide && !guide->DestroyQueued()) {
    scene.guide.object = guide;
    scene.guide.positions = guide->Find<LinePositions>();
    scene.guide.line = guide->Find<engine::LineRenderer>();
    scene.guide.end = &world.FindObject("LineEnd")->GetTransform();
  }
  return scene;
}

bool WalkTo(TestWorld& world, const Vector3& target, float within, double maxSeconds) {
  engine::Joystick* stick = world->FindFirst<engine::Joystick>();
  const std::vector<SceneObject*> players = world->FindObjectsWithTag(TagManager::PLAYER_TAG);
  if (!stick || players.empty()) return false;
  const engine::Transform& player = players.front()->GetTransform();
  const bool arrived = world.RunUntil(
      [&] {
        Vector3 way = target - player.Position();
        way.y = 0.f;
        if (std::hypot(way.x, way.z) <= within) return true;
        const engine::Camera* camera = engine::Camera::Main(world.World());
        if (!camera) return false;
        // The stick's axes walk along the camera's right and forward: find the push that goes our way.
        const Vector3 right = camera->GetTransform().Right();
        const Vector3 forward = camera->GetTransform().Forward();
        const float det = right.x * forward.z - forward.x * right.z;
        if (std::abs(det) < 1e-6f) return false;
        const float h = (way.x * forward.z - forward.x * way.z) / det;
        const float v = (right.x * way.z - way.x * right.z) / det;
        const float length = std::hypot(h, v);
        stick->SetInput(engine::Vector2(h, v) / length);
        return false;
      },
      maxSeconds);
  stick->SetInput(engine::Vector2(0.f));
  return arrived;
}

bool WalkAlong(TestWorld& world, const std::vector<Vector3>& points, float within) {
  for (const Vector3& point : points) {
    if (!WalkTo(world, point, within)) return false;
  }
  return true;
}

}  // namespace salon_test
