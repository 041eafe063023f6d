// One frame of a crowd's poses: 40 people and 40 animals, their animators switching
// between walking, carrying, idle and the grooming poses every half second, so fades and cycles run
// all the time. Reports the frame's time and the allocations of the measured frames, which should be
// none.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "content/animal_templates.h"
#include "content/figures.h"
#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "salon/tag_manager.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kEach = 40;
constexpr int kFramesPerSwitch = 30;

struct Crowd {
  std::vector<engine::Animator*> people;
  std::vector<engine::Animator*> animals;
};

Crowd BuildCrowd(engine::World& world) {
  Crowd crowd;
  const std::vector<engine::Template> animals = content::WalkInAnimalTemplates();
  for (int i = 0; i < kEach; ++i) {
    const engine::Vector3 at(static_cast<float>(i % 8) * 2.f, 0.f, static_cast<float>(i / 8) * 2.f);
    engine::SceneObject& person = world.CreateCopy(
        [](engine::World& w) -> engine::SceneObject& {
          auto& root = w.CreateObject("Person");
          auto& animator = root.AddComponent<engine::Animator>();
          content::DeclareFigureParameters(animator);
          const content::FigureLook look{{0.3f, 0.5f, 0.9f, 1.f},
                                         {0.2f, 0.2f, 0.3f, 1.f},
                                         {0.95f, 0.8f, 0.65f, 1.f},
                                         {0.4f, 0.25f, 0.1f, 1.f}};
          content::BuildPersonFigure(w, root, "Figure", look, &animator, content::CarryHold::InFront);
          return root;
        },
        at, engine::IdentityRotation());
    crowd.people.push_back(person.Find<engine::Animator>());
    engine::SceneObject& animal =
        world.CreateCopy(animals[static_cast<size_t>(i) % animals.size()],
                         at + engine::Vector3(1.f, 0.f, 0.f), engine::IdentityRotation());
    crowd.animals.push_back(animal.FindInDescendants<engine::Animator>());
  }
  return crowd;
}

// Every animator's bools change at each switch; the pattern repeats every four switches.
void Switch(const Crowd& crowd, int round) {
  const std::string_view personFlags[] = {TagManager::WALKING_BOOL_ANIM, TagManager::CARRYING_BOOL_ANIM};
  const std::string_view animalFlags[] = {TagManager::IDLE_BOOL_ANIM, TagManager::CUTTING_BOOL_ANIM,
                                          TagManager::WASHING_BOOL_ANIM};
  for (engine::Animator* person : crowd.people) {
    person->SetBool(personFlags[0], round % 2 == 0);
    person->SetBool(personFlags[1], round % 4 < 2);
  }
  for (engine::Animator* animal : crowd.animals) {
    for (int f = 0; f < 3; ++f) animal->SetBool(animalFlags[f], round % 3 == f);
  }
}

void FrameOfACrowdsPoses(benchmark::State& state) {
  salon_test::TestWorld world(kFrame);
  content::InstallGame(world.World());
  const Crowd crowd = BuildCrowd(world.World());
  // A round of every pattern first, so the effects' pools have grown.
  int frame = 0;
  for (; frame < 12 * kFramesPerSwitch; ++frame) {
    if (frame % kFramesPerSwitch == 0) Switch(crowd, frame / kFramesPerSwitch);
    world->StepFrame(kFrame);
  }
  int64_t frames = 0;
  const int64_t before = salon_bench::Allocations();
  for (auto _ : state) {
    if (frame % kFramesPerSwitch == 0) Switch(crowd, frame / kFramesPerSwitch);
    world->StepFrame(kFrame);
    ++frame;
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(salon_bench::Allocations() - before) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(FrameOfACrowdsPoses)->Unit(benchmark::kMicrosecond);
