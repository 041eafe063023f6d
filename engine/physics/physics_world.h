#pragma once
// The world's physics: every switched-on collider, the trigger reports of each fixed step, ray picks
// and taps. A world makes it on first use (world.Use<PhysicsWorld>()); colliders join it when they are
// switched on (enabled on an active object) and leave when switched off, deactivated or destroyed.
//
// Trigger reports. A reporting pair is a trigger collider and a solid (non-trigger) collider on another
// object that has a body: an enabled character controller or kinematic body. Two triggers never
// report, nor two solids, nor a trigger and a solid whose object has no body. At each physics step a
// pair reports entry when its shapes begin to overlap (touching counts), stay at every later step while
// they still do, and exit at the first step at which they no longer do. Each report goes to every
// enabled component of both objects: first the trigger's object, in component order, each told of the
// other collider; then the body's object, each told of the trigger. Within a step all exits come first,
// then the entries, then the stays, each group in the order in which the triggers, then the other
// colliders, were switched on; so the order is the same on every run and for either pair search.
// Reports are per pair of colliders: an object with two solid colliders in a zone is reported twice.
//
// A pair that ends for any other reason than its shapes parting ends silently, with no exit: switching
// either collider off, deactivating or destroying its object, taking the body away, or changing the
// trigger flag. Switching a collider on starts afresh: whatever already overlaps it is reported as an
// entry at the next physics step. A collider takes part in reports from the first step after its start
// hook, so no component hears of an overlap before its own start hook has run.
//
// Handlers may switch colliders, deactivate objects and destroy them (destruction waits for the end of
// the frame): a report whose pair ended during the dispatch goes to no further component, and disabled
// components receive nothing.
//
// Picks and taps. A pick is the nearest switched-on collider that a ray meets, triggers included (tap
// targets are often trigger volumes). A tap is a press and a release whose picks are the same collider;
// every enabled component of that collider's object then gets its tap call, at the release.
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"
#include "engine/physics/bounds.h"
#include "engine/physics/ray.h"
#include "engine/physics/uniform_grid.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
class World;

class PhysicsWorld : public WorldSystem {
 public:
  // The pair search's floor grid: the salon's zones, desks and characters are 0.5 to 4 m across.
  static constexpr float kCellSize = 2.f;
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  // The grid is what the game uses; the brute-force search tests every pair of colliders and is the
  // reference the grid is checked against.
  enum class PairSearch { Grid, BruteForce };

  explicit PhysicsWorld(World& world);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void PhysicsStep(float fixedStep) override;

  void SetPairSearch(PairSearch search) { pairSearch_ = search; }
  [[nodiscard]] PairSearch GetPairSearch() const { return pairSearch_; }

  // The nearest collider the ray meets within maxDistance; triggers too unless told otherwise.
  [[nodiscard]] std::optional<RayHit> PickNearest(const Ray& ray, float maxDistance = kNoLimit,
                                                  bool hitTriggers = true) const;

  // The pointer went down or up along these rays (the program makes them from the camera).
  void PointerPressed(const Ray& ray);
  void PointerReleased(const Ray& ray);

  // The shapes of the solid colliders whose bounds meet the region, leaving out those of the mover and
  // of its descendants (what a character carries). For the character controller.
  void CollectSolids(const Bounds& region, const SceneObject& mover, std::vector<WorldShape>& out) const;

  [[nodiscard]] size_t ColliderCount() const { return colliders_.size(); }
  // Pairs overlapping as of the last step (entered and not yet exited or forgotten).
  [[nodiscard]] size_t OverlapCount() const { return active_.size(); }

 private:
  friend class Collider;
  friend class KinematicBody;
  friend class CharacterController;

  enum class Report { Entry, Stay, Exit };
  struct Pair {
    uint64_t triggerSerial;
    uint64_t otherSerial;
    // Null once the pair has been forgotten in the middle of a dispatch.
    Collider* trigger;
    Collider* other;
    [[nodiscard]] bool Before(const Pair& p) const {
      return triggerSerial != p.triggerSerial ? triggerSerial < p.triggerSerial : otherSerial < p.otherSerial;
    }
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Ends every pair the collider is in, silently.
  void Forget(Collider& collider);
  // Copies the collider's flags into the slot's role.
  void RefreshRole(const Collider& collider);
  void AddBody(SceneObject& object);
  void RemoveBody(SceneObject& object);
  void SetBodied(SceneObject& object, bool bodied);

  void Repack();
  void MeasureColliders();
  void RebuildGrid();
  void FindPairsWithGrid();
  void FindPairsByBruteForce();
  struct Measured {
    Collider* collider = nullptr;
    WorldShape shape;
  };
  void ConsiderPair(const Measured& trigger, const Measured& other);
  void Sort(std::vector<Pair>& pairs);
  void Dispatch(Report report, std::vector<Pair>& list);
  void Deliver(Report report, std::vector<Pair>& list, size_t index);
  void TellObject(Report report, Component& component, Collider& other);

  World& world_;
  PairSearch pairSearch_ = PairSearch::Grid;
  uint64_t nextSerial_ = 1;
  // Switched-on colliders; each knows its slot.
  std::vector<Collider*> colliders_;
  // By slot, what the collider can do in reports, kept apart from the colliders so that a step skips
  // the many plain solids without reaching into them.
  enum Role : uint8_t { kReady = 1, kTrigger = 2, kBodied = 4 };
  std::vector<uint8_t> roles_;
  std::unordered_map<const SceneObject*, int> bodies_;

  // Packed, and packed again only after a collider joined, left or changed role: the triggers and
  // bodies that can report, their shapes and bounds as of this step, and for each slot where its
  // collider went (for the brute-force search).
  bool packStale_ = true;
  std::vector<Measured> triggerShapes_;
  std::vector<Bounds> triggerBounds_;
  std::vector<Measured> bodyShapes_;
  std::vector<Bounds> bodyBounds_;
  std::vector<uint32_t> measuredIndex_;
  // The grid holds the triggers that stand still, with their bounds as they were when it was built;
  // a trigger that moves leaves it for the loose list, tested against every body, and goes back at
  // the next build once it has stood still for a while. Most zones never move, so the grid is built
  // when the scene's triggers change and not at every step.
  UniformGrid grid_{kCellSize};
  bool gridStale_ = true;
  std::vector<Bounds> gridBounds_;
  std::vector<uint32_t> gridMembers_;
  // By trigger: whether it is in the grid, and for how many steps its bounds have not changed.
  std::vector<uint8_t> inGrid_;
  std::vector<uint32_t> stillSteps_;
  std::vector<uint32_t> loose_;

  // Sorted by serials.
  std::vector<Pair> active_;
  std::vector<Pair> found_;
  std::vector<Pair> exits_;
  std::vector<Pair> entries_;
  std::vector<Pair> stays_;
  bool stepping_ = false;

  Handle<Collider> pressed_;
};

}  // namespace engine
