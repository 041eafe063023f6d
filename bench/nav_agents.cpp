// The cost of navigation in a salon-sized scene (40 x 40 m, walls, a score of desks): 50 agents
// walking to their slots and back, the same agents standing at their slots, and one build of the
// navigation mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_floor.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/navigation_system.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavAgent;
using engine::Vector3;

constexpr int kAgents = 50;
constexpr float kHalf = 20.f;

void Obstacle(engine::World& world, const Vector3& base, const Vector3& size, float yaw = 0.f) {
  auto& object = world.CreateObject("desk");
  object.GetTransform().SetPositionAndRotation(base + Vector3(0.f, size.y * 0.5f, 0.f),
                                               engine::RotationFromEuler({0.f, yaw, 0.f}));
  object.AddComponent<engine::NavObstacle>().size = size;
}

// The salon: a floor with walls round it, four rows of desks across the middle, and at either end
// five queues of ten slots, 1 m apart along the queue and 2.5 m between queues.
struct Salon {
  salon_test::TestWorld tw;
  std::vector<NavAgent*> agents;
  std::vector<Vector3> near;
  std::vector<Vector3> far;
  bool headingFar = true;

  Salon() {
    auto& floor = tw->CreateObject("floor");
    floor.GetTransform().SetPosition({0.f, -0.1f, 0.f});
    floor.AddComponent<engine::NavFloor>().size = {2.f * kHalf, 0.2f, 2.f * kHalf};
    for (float side : {-1.f, 1.f}) {
      Obstacle(tw.World(), {side * kHalf, 0.f, 0.f}, {0.4f, 3.f, 2.f * kHalf});
      Obstacle(tw.World(), {0.f, 0.f, side * kHalf}, {2.f * kHalf, 3.f, 0.4f});
    }
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 5; ++column) {
        const float x = -14.f + 7.f * static_cast<float>(column) + (row % 2 ? 2.f : 0.f);
        const float z = -6.f + 4.f * static_cast<float>(row);
        Obstacle(tw.World(), {x, 0.f, z}, {2.5f, 1.f, 1.f}, (row + column) % 3 == 0 ? 30.f : 0.f);
      }
    }
    for (int i = 0; i < kAgents; ++i) {
      const float x = -5.f + 2.5f * static_cast<float>(i % 5);
      const float along = static_cast<float>(i / 5);
      near.emplace_back(x, 0.f, -9.f - along);
      far.emplace_back(x, 0.f, 8.f + along);
    }
    for (int i = 0; i < kAgents; ++i) {
      auto& object = tw->CreateObject("customer" + std::to_string(i));
      object.GetTransform().SetPosition(near[i]);
      auto& agent = object.AddComponent<NavAgent>();
      agent.stoppingDistance = 0.2f;
      agents.push_back(&agent);
    }
    tw->Use<engine::NavigationSystem>().Rebuild();
  }

  bool AllAtRest() const {
    for (const NavAgent* agent : agents) {
      if (agent->HasPath()) return false;
    }
    return true;
  }

  // Sends everyone to the same place in the queues at the other end, through the desks.
  void SendAcross() {
    const std::vector<Vector3>& slots = headingFar ? far : near;
    for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(slots[i]);
    headingFar = !headingFar;
  }
};

void BM_FiftyAgentsWalking(benchmark::State& state) {
  Salon salon;
  salon.SendAcross();
  int64_t walkingFrames = 0;
  int64_t trips = 0;
  for (auto _ : state) {
    salon.tw->StepFrame(salon_test::TestWorld::kFrameTime);
    if (salon.AllAtRest()) {
      state.PauseTiming();
      salon.SendAcross();
      ++trips;
      state.ResumeTiming();
    } else {
      ++walkingFrames;
    }
  }
  state.counters["walking_share"] =
      static_cast<double>(walkingFrames) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["trips"] = static_cast<double>(trips);
}
BENCHMARK(BM_FiftyAgentsWalking)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FiftyAgentsAtRest(benchmark::State& state) {
  Salon salon;
  salon.SendAcross();
  salon.tw.RunUntil([&] { return salon.AllAtRest(); }, 60.0);
  for (auto _ : state) salon.tw->StepFrame(salon_test::TestWorld::kFrameTime);
}
BENCHMARK(BM_FiftyAgentsAtRest)->Unit(benchmark::kMicrosecond);

void BM_BuildSalonMesh(benchmark::State& state) {
  Salon salon;
  auto& navigation = salon.tw->Use<engine::NavigationSystem>();
  for (auto _ : state) navigation.Rebuild();
  state.counters["polygons"] = navigation.Mesh() ? navigation.Mesh()->PolygonCount() : 0;
}
BENCHMARK(BM_BuildSalonMesh)->Unit(benchmark::kMillisecond);

}  // namespace
