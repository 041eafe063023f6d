#pragma once
// The navigation of a world: the navigation mesh of the open scene and the crowd of agents walking
// on it.
//
// The mesh is built from the scene's enabled NavFloor tops, with the footprints of its solid
// obstacles carved out and grown by the settings' agent radius. Solid obstacles are the enabled
// NavObstacle boxes and every enabled collider that is not a trigger, except the colliders of the
// floors themselves and of moving things (navigation agents and objects with a body). It is built
// when a scene has loaded and on Rebuild(); a system first used outside a scene load builds at its
// first tween phase. A scene with a floor makes its navigation as it loads (see NavFloor). The build
// of a scene load runs on another thread while the scene has no agent yet, so the salon's first
// frames do not wait for it; the first agent (or any look at the mesh) waits for it to end.
//
// Agents move in the tween phase, in the order they were enabled, with the frame's scaled time, so a
// run with a fixed frame time is repeated exactly. Agents on the mesh steer around each other with the
// crowd's velocity sampling; agents off it walk straight and ignore the others.
#include <future>
#include <memory>
#include <vector>

#include "engine/core/vector.h"
#include "engine/core/world_system.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;

namespace engine {

class NavAgent;
class World;

struct NavigationSettings {
  NavMeshSettings mesh;
  // An agent enabled this far (horizontally) from the mesh is put on it; farther, it walks straight.
  float placementSearch = 2.f;
  // A destination is moved to the nearest point of the mesh within this distance, else to the
  // nearest point anywhere.
  float destinationSearch = 5.f;
  // Agents the crowd holds before it grows (growing re-plans every path once).
  int crowdCapacity = 128;
};

class NavigationSystem : public WorldSystem {
 public:
  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Read at the next build.
  NavigationSettings& Settings() { return settings_; }

  // Builds the mesh again from the scene as it is now; agents are put back on it and re-plan.
  void Rebuild();
  // Null when the scene has nothing walkable: agents then walk straight.
  [[nodiscard]] const NavMesh* Mesh() const;
  // What the last build was made from.
  [[nodiscard]] const NavMeshInput& LastInput() const { return input_; }
  [[nodiscard]] size_t AgentCount() const { return agents_.size(); }

  void SceneLoaded(int sceneIndex) override;
  void TweenPhase(float deltaTime) override;

 private:
  friend class NavAgent;

  // Called by the agents.
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  void DestinationChanged(NavAgent& agent);
  void Warp(NavAgent& agent, const Vector3& position);
  void StopChanged(NavAgent& agent);

  NavMeshInput GatherInput() const;
  void EnsureBuilt();
  // Forgets the mesh and crowd, and reads the scene for the next build.
  void BeginBuild();
  void Adopt(std::unique_ptr<NavMesh> mesh);
  // Waits for a build under way on the other thread, if any, and takes its mesh.
  void FinishBuild();
  void DropPendingBuild();
  void MakeCrowd(int capacity);
  void Place(NavAgent& agent, const Vector3& position);
  void Unplace(NavAgent& agent);
  void RequestPath(NavAgent& agent);
  void Settle(NavAgent& agent, const Vector3& restPoint);
  void Prepare(NavAgent& agent);
  void ReadBack(NavAgent& agent, float deltaTime);
  void WalkStraight(NavAgent& agent, float deltaTime);
  void Write(NavAgent& agent, const Vector3& position, float deltaTime);

  World& world_;
  NavigationSettings settings_;
  bool built_ = false;
  NavMeshInput input_;
  std::unique_ptr<NavMesh> mesh_;
  std::future<std::unique_ptr<NavMesh>> pending_;
  struct CrowdFree {
    void operator()(dtCrowd* crowd) const;
  };
  std::unique_ptr<dtCrowd, CrowdFree> crowd_;
  int crowdCapacity_ = 0;
  int crowdCount_ = 0;
  // Every agent of the crowd stood still through its last update and nothing has changed since.
  bool crowdSettled_ = false;
  // In the order they were enabled, which is the order they move in.
  std::vector<NavAgent*> agents_;
};

}  // namespace engine
