#pragma once
// The world: every scene object, the frame clock, the schedulers, the scene list and the platform
// services the game sees. StepFrame runs one frame; the program's main loop and the test world both
// drive the game through it.
//
// The phases of one frame, in order:
//   1. physics steps: as many fixed 0.02 s steps as the scaled time owes; trigger reports inside them
//   2. start hooks of components created since the last start phase
//   3. each-frame hooks
//   4. repeating timers
//   5. routines
//   6. tasks (the update timing)
//   7. tweens
//   8. after-each-frame hooks
//   9. destruction of objects whose destruction is due
//  10. scene loads requested during the frame, or background loads begun in an earlier frame
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component_registry.h"
#include "engine/core/data_asset.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "engine/core/world_system.h"
#include "engine/platform/analytics.h"
#include "engine/platform/debug_log.h"
#include "engine/platform/error_report.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/platform/vibration.h"
#include "engine/schedule/repeating_timers.h"
#include "engine/schedule/routine_scheduler.h"
#include "engine/schedule/task_scheduler.h"

namespace engine {

// What the program (or a test) plugs into a world. Anything left empty gets an in-memory stand-in.
struct WorldServices {
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Vibration> vibration;
  std::unique_ptr<Analytics> analytics;
  uint32_t seed = 1;
};

class World {
 public:
  explicit World(WorldServices services = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Runs one frame of `deltaTime` unscaled seconds.
  void StepFrame(float deltaTime);

  // Objects.
  // A new empty object under `parent` (null: the scene root). Outside a template or scene build it
  // is created at once; components added to it later run their creation as they are added.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Builds a copy of the template, places it under `parent` at the world position and rotation, and
  // runs its creation before returning.
  SceneObject& CreateCopy(const Template& source, const Vector3& position, const Quaternion& rotation,
                          SceneObject* parent = nullptr);
  SceneObject& CreateCopy(const Template& source, SceneObject* parent = nullptr);
  // Destruction takes effect at the end of the frame, or once `delay` seconds of scaled time passed.
  void Destroy(SceneObject& object, float delay = 0.f);
  void Destroy(Component& component);
  // Marks the object's root (the object itself when it has no parent) to stay through scene loads.
  void SurviveSceneLoads(SceneObject& object);
  // Root objects in creation order.
  std::vector<SceneObject*> Roots() const;
  // The same into a caller's buffer, so a per-frame walk allocates nothing once the buffer has grown.
  void Roots(std::vector<SceneObject*>& out) const;
  // The first object with that name anywhere (active or not), or null.
  SceneObject* FindObject(std::string_view name) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  // The first, in creation order, that `accept` takes.
  template <class T, class Accept>
  T* FindFirstWhere(Accept&& accept, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindEvery(bool includeInactive = false) const;
  // The same into `out`, cleared first: a caller that asks every frame keeps its buffer and allocates
  // nothing once it is large enough.
  template <class T>
  void FindEvery(std::vector<T*>& out, bool includeInactive = false) const;
  size_t ObjectCount() const { return objects_.size(); }

  // Scenes.
  void SetSceneList(SceneList scenes) { scenes_ = std::move(scenes); }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  int ActiveSceneIndex() const { return activeScene_; }
  const std::string& ActiveSceneName() const;
  // Replaces the open scene at this frame's scene-load phase (at once when called between frames;
  // from a hook of a scene load, right after that load; from a creation hook of a copy, at the next
  // frame's end).
  void LoadScene(int sceneIndex);
  // Replaces the open scene after at least one frame has passed; the new scene activates as soon as
  // it has loaded.
  std::shared_ptr<const SceneLoading> LoadSceneInBackground(int sceneIndex);

  // Time and scheduling.
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  TaskScheduler& Tasks() { return tasks_; }
  RepeatingTimers& Timers() { return timers_; }
  void RunTask(Task task) { tasks_.Run(std::move(task)); }

  // Platform services.
  Preferences& GetPreferences() { return *preferences_; }
  DebugLog& GetLog() { return log_; }
  ErrorReport& GetErrors() { return errors_; }
  Vibration& GetVibration() { return *vibration_; }
  Analytics& GetAnalytics() { return *analytics_; }
  Random& GetRandom() { return random_; }
  AssetLibrary& GetAssets() { return assets_; }

  // The world's systems, made on first use. T is constructed from World&.
  template <class T>
  T& Use();
  template <class T>
  T* Existing() const;

 private:
  friend class SceneObject;
  friend class Component;

  class BuildScope;
  void Register(SceneObject& object);
  void BringToLife(SceneObject& object);
  void CreateComponent(Component& component);
  void RefreshLiveness(SceneObject& subtree);
  void RefreshComponent(Component& component);
  void OnComponentAttached(Component& component);
  void DestroyNow(SceneObject& object);
  void DestroyDue();
  void Compact();
  void ForgetHooks(Component& component);
  void PerformSceneLoad(int sceneIndex);
  void RunStartHooks();
  void RunPhysics();

  Clock clock_;
  DebugLog log_;
  ErrorReport errors_{log_};
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<Vibration> vibration_;
  std::unique_ptr<Analytics> analytics_;
  Random random_;
  AssetLibrary assets_;
  RoutineScheduler routines_{clock_, errors_};
  TaskScheduler tasks_{clock_, errors_};
  RepeatingTimers timers_{clock_, errors_};

  std::vector<std::unique_ptr<SceneObject>> objects_;
  // Look-ups by kind read it; it is filled lazily, hence mutable under the const look-ups.
  mutable ComponentRegistry registry_;
  uint64_t nextOrder_ = 1;
  // Counts every change of a transform (see Transform::ChangedSince).
  uint64_t transformChanges_ = 0;
  std::vector<Component*> components_;
  // The created components whose class has that hook, in creation order as components_.
  std::vector<Component*> eachFrame_;
  std::vector<Component*> afterEachFrame_;
  std::vector<Component*> physicsStepHooks_;
  std::vector<Component*> frameSnapshot_;
  std::vector<SceneObject*> livenessStack_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Component>> startSnapshot_;
  struct PendingDestroy {
    Handle<SceneObject> object;
    Handle<Component> component;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<SceneObject*> unborn_;
  int buildDepth_ = 0;
  // Scene loads and creation passes under way: a load asked for meanwhile waits (see LoadScene).
  int loadsHeld_ = 0;
  bool inFrame_ = false;
  double physicsOwed_ = 0.0;

  SceneList scenes_;
  int activeScene_ = -1;
  std::optional<int> requestedLoad_;
  std::shared_ptr<SceneLoading> backgroundLoad_;
  int64_t backgroundLoadFrame_ = 0;

  // In the order they were made; systems live as long as the world, so the phases call them
  // through these without a look-up.
  std::vector<WorldSystem*> systemOrder_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
};

template <class T>
T& World::Use() {
  auto key = std::type_index(typeid(T));
  auto it = systems_.find(key);
  if (it != systems_.end()) return static_cast<T&>(*it->second);
  auto system = std::make_unique<T>(*this);
  T& ref = *system;
  systems_.emplace(key, std::move(system));
  systemOrder_.push_back(&ref);
  return ref;
}

template <class T>
T* World::Existing() const {
  auto it = systems_.find(std::type_index(typeid(T)));
  return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
  return FindFirstWhere<T>([](const T&) { return true; }, includeInactive);
}

template <class T, class Accept>
T* World::FindFirstWhere(Accept&& accept, bool includeInactive) const {
  const std::vector<ComponentRegistry::Entry>& entries = registry_.Of<T>(objects_);
  // By index: `accept` may add components, which moves the list.
  for (size_t i = 0; i < entries.size(); ++i) {
    const SceneObject& o = entries[i].component->Object();
    if (o.destroyQueued_ || (!includeInactive && !o.ActiveWithParents())) continue;
    if (T* found = static_cast<T*>(entries[i].asKind); accept(*found)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindEvery(bool includeInactive) const {
  std::vector<T*> out;
  FindEvery(out, includeInactive);
  return out;
}

template <class T>
void World::FindEvery(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  for (const ComponentRegistry::Entry& entry : registry_.Of<T>(objects_)) {
    const SceneObject& o = entry.component->Object();
    if (o.destroyQueued_ || (!includeInactive && !o.ActiveWithParents())) continue;
    out.push_back(static_cast<T*>(entry.asKind));
  }
}

}  // namespace engine
