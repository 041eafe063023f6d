#pragma once
// The base of every behaviour attached to a scene object. The engine calls the hooks below at the
// moments their names give; game code overrides the ones it needs and never calls them itself.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/schedule/routine.h"
#include "engine/schedule/task.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy: the hooks of "each frame" run only then.
  [[nodiscard]] bool ActiveAndEnabled() const;

  [[nodiscard]] const Life& LifeOf() const { return life_; }

  // Routines belong to this component: they end when it is destroyed, or its object deactivated or
  // destroyed (not when the component is only disabled).
  // Starting one runs its body at once, up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // A fire-and-forget task: it belongs to no object and runs at once up to its first wait.
  void RunTask(Task task);

  // Repeating timers call methods by name, from the table each component fills at construction or
  // creation. A first delay, then every `interval` seconds of scaled time (interval <= 0: once).
  void RegisterTimerMethod(std::string name, std::function<void()> method);
  void StartRepeating(std::string_view methodName, float firstDelay, float interval);
  void StartOnce(std::string_view methodName, float delay) { StartRepeating(methodName, delay, 0.f); }
  void StopRepeating(std::string_view methodName);
  void StopAllRepeating();
  [[nodiscard]] bool IsRepeating(std::string_view methodName) const;

 protected:
  virtual void AtCreation() {}
  virtual void WhenEnabled() {}
  virtual void AtStart() {}
  virtual void EachFrame() {}
  virtual void EachPhysicsStep() {}
  virtual void AfterEachFrame() {}
  virtual void WhenDisabled() {}
  virtual void WhenDestroyed() {}
  virtual void OnTriggerEntry(Collider& /*other*/) {}
  virtual void WhileInTrigger(Collider& /*other*/) {}
  virtual void OnTriggerLeave(Collider& /*other*/) {}
  virtual void OnTapped() {}

 private:
  friend class World;
  friend class SceneObject;
  friend struct ComponentHooks;
  friend class RepeatingTimers;
  friend class ComponentRegistry;

  // The hooks of every frame and physics step that a class overrides: the frame calls only those, so
  // the many components without them (renderers, colliders, data holders) cost a frame nothing.
  enum FrameHook : uint8_t { kEachFrameHook = 1, kAfterEachFrameHook = 2, kPhysicsStepHook = 4 };
  // Read where the hooks are named from inside this class: an override declared in T is not
  // accessible here, and one that is has T's type; either way T has its own.
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if (!requires { requires std::is_same_v<decltype(&T::EachFrame), void (Component::*)()>; }) {
      hooks |= kEachFrameHook;
    }
    if (!requires { requires std::is_same_v<decltype(&T::AfterEachFrame), void (Component::*)()>; }) {
      hooks |= kAfterEachFrameHook;
    }
    if (!requires { requires std::is_same_v<decltype(&T::EachPhysicsStep), void (Component::*)()>; }) {
      hooks |= kPhysicsStepHook;
    }
    return hooks;
  }

  SceneObject* object_ = nullptr;
  uint8_t frameHooks_ = kEachFrameHook | kAfterEachFrameHook | kPhysicsStepHook;
  // Its place in the world's order, given when it is added to its object.
  uint64_t order_ = 0;
  Life life_ = std::make_shared<LifeToken>();
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // Whether the enable hook has run without a matching disable hook.
  bool live_ = false;
  std::map<std::string, std::function<void()>, std::less<>> timerMethods_;
};

// The engine-side door to the hooks, for services outside this class (physics reports, taps).
struct ComponentHooks {
  static void TriggerEntry(Component& c, Collider& other) { c.OnTriggerEntry(other); }
  static void TriggerStay(Component& c, Collider& other) { c.WhileInTrigger(other); }
  static void TriggerExit(Component& c, Collider& other) { c.OnTriggerLeave(other); }
  static void Tapped(Component& c) { c.OnTapped(); }
  static void PhysicsStep(Component& c) { c.EachPhysicsStep(); }
};

template <class T>
Handle<T> HandleTo(T* target);

}  // namespace engine
