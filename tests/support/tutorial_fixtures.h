#pragma once
// The step tutorial and its guide line as a salon scene authors them, for the tutorial's tests. The
// scene is installed as the world's only scene, so a test starts the game again on what it saved by
// loading it once more.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game_assets/void_event.h"
#include "tests/support/test_world.h"
#include "tutorial/line_positions.h"
#include "tutorial/scripts/tutorial_controller.h"
#include "tutorial/scripts/tutorial_void_event.h"

namespace salon_test {

using TutorialSteps = Packs::Tutorial::Scripts::TutorialController;
using EventStep = Packs::Tutorial::Scripts::TutorialVoidEvent;

// The guide line: an object "GuideLine" with a line renderer of start width `width` and
// LinePositions, its second end on a marker "LineEnd" at `end`.
struct GuideLine {
  engine::SceneObject* object = nullptr;
  LinePositions* positions = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::Transform* end = nullptr;
};
GuideLine CreateGuideLine(engine::World& world, const engine::Vector3& end = engine::Vector3(0.f),
                          float width = 0.5f);

// A milestone event asset in the world's library.
EventScripts::GameAssets::GameEvents::VoidEvent& CreateMilestone(engine::World& world, std::string name);

// One step as authored: an object "Step <id>" whose destination is a marker "Destination <id>" at
// (2 id, 0, 5); `more` sets whatever else the step needs (it runs inside the scene's build).
struct StepSetup {
  int id = 0;
  EventScripts::GameAssets::GameEvents::VoidEvent* followEvent = nullptr;
  std::function<void(engine::World&, EventStep&)> more{};
};

// The tutorial's objects once its scene is loaded; null where the scene no longer has them.
struct TutorialScene {
  TutorialSteps* controller = nullptr;
  GuideLine guide;
  // Steps in child order.
  std::vector<EventStep*> steps;

  [[nodiscard]] EventStep& Step(int id) const;
  [[nodiscard]] engine::Transform& Destination(int id) const;
};

// Installs and loads a scene of: the guide line, then "Tutorial" (the controller) whose first child
// "Steps" holds the steps in the given order, then whatever `extra` builds (a heads-up display, a
// camera rig). Nothing has run a frame yet when this returns.
TutorialScene InstallTutorialScene(engine::World& world, std::vector<StepSetup> steps,
                                   std::function<void(engine::World&)> extra = {});
// Loads the installed scene again: the game started anew on what it saved.
TutorialScene RestartTutorialScene(engine::World& world);
TutorialScene FindTutorialScene(engine::World& world);

}  // namespace salon_test
