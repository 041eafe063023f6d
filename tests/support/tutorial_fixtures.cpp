/*
 * Builds the tutorial scene from a list of step setups, loads it and collects pointers to its
 * objects for a test. Installing stores a build function as the world's only scene, then takes the
 * same path as a restart: load scene 0, then look the objects up by name. Each load makes new
 * objects, so pointers from an earlier TutorialScene should not be used after a restart.
 */
#include "tests/support/tutorial_fixtures.h"

#include <memory>
#include <stdexcept>
#include <utility>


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
  // Only the second end is wired here; pos1 is left for the caller or the tutorial to set.
  guide.positions->line = engine::HandleTo(guide.line);
  guide.positions->pos2 = engine::HandleTo(guide.end);
  return guide;
}

EventScripts::GameAssets::GameEvents::VoidEvent& CreateMilestone(World& world, std::string name) {
  return world.GetAssets().Create<EventScripts::GameAssets::GameEvents::VoidEvent>(std::move(name));
}

// Searches by the step's id, not its place in the list, so ids may have gaps or come in any order.
// An unknown id throws and so fails the test with a message.
EventStep& TutorialScene::Step(int id) const {
  for (EventStep* step : steps) {
    if (step->Id() == id) return *step;
  }
  throw std::out_of_range("the tutorial has no step " + std::to_string(id));
}

// Goes through the controller's world, so the controller must not be null and the marker must
// still exist.
engine::Transform& TutorialScene::Destination(int id) const {
  return controller->GetWorld().FindObject(DestinationName(id))->GetTransform();
}

TutorialScene InstallTutorialScene(World& world, std::vector<StepSetup> steps,
                                   std::function<void(World&)> extra) {
  // Owns its captures, because the scene list keeps this function for later loads, when the
  // arguments are gone. The followEvent pointers inside the setups are not owned and must stay
  // valid for those loads.
  auto build = [steps = std::move(steps), extra = std::move(extra)](World& w) {
    GuideLine guide = CreateGuideLine(w);
    SceneObject& tutorial = w.CreateObject("Tutorial");
    SceneObject& container = w.CreateObject("Steps", &tutorial);
    for (const StepSetup& setup : steps) {
      SceneObject& destination = w.CreateObject(DestinationName(setup.id));
      // Step 3, for example, leads to (6, 0, 5), so steps with different ids never share a
      // destination.
      destination.GetTransform().SetPosition(Vector3(2.f * setup.id, 0.f, 5.f));
      auto& step = w.CreateObject(StepName(setup.id), &container).AddComponent<EventStep>();
      step.id = setup.id;
      step.followEvent = setup.followEvent;
      step.destinationObj = engine::HandleTo(&destination.GetTransform());
      // Runs after the id, event and destination are set, so it can replace them.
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
  // An object already queued for destruction counts as gone, and its fields stay null or empty.
  if (SceneObject* tutorial = world.FindObject("Tutorial"); tutorial && !tutorial->DestroyQueued()) {
    scene.controller = tutorial->Find<TutorialSteps>();
    // "Steps" is the first object created under "Tutorial", hence child 0.
    for (SceneObject* child : tutorial->Child(0).Children()) {
      if (auto* step = child->Find<EventStep>()) scene.steps.push_back(step);
    }
  }
  if (SceneObject* guide = world.FindObject("GuideLine"); guide && !guide->DestroyQueued()) {
    scene.guide.object = guide;
    scene.guide.positions = guide->Find<LinePositions>();
    scene.guide.line = guide->Find<engine::LineRenderer>();
    // The marker is an object of its own, not a child of the line, so it needs its own lookup.
    scene.guide.end = &world.FindObject("LineEnd")->GetTransform();
  }
  return scene;
}

}  // namespace salon_test
