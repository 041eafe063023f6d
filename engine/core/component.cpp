/*
 * Passes a component's requests on to its world, whose services run the routines, tasks and named
 * timers, while the enabled flag and the table of timer methods stay in the component. The world
 * is reached through object_, which starts as null, so the calls that go to the world need a
 * component already attached to an object.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// Handles share this token and may outlive the component, so the flip makes them read as null.
Component::~Component() { life_->alive = false; }

Transform& Component::GetTransform() const { return object_->GetTransform(); }
World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation the flag is only stored, which needs no world.
  if (created_) GetWorld().RefreshComponent(*this);
}

bool Component::ActiveAndEnabled() const { return enabled_ && object_->ActiveWithParents(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's activity counts here: a disabled component on an active object still gets
  // its routine.
  if (!object_->ActiveWithParents()) {
    GetWorld().GetLog().Write("A routine cannot start on '" + object_->Name() + "': the object is inactive");
    return {};
  }
  // Tied to this component's life, so destroying only the component ends them too: the body
  // would otherwise resume inside a freed component.
  return GetWorld().Routines().Start(*object_, life_, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) { GetWorld().Routines().Stop(routine); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAllTiedTo(life_); }
void Component::RunTask(Task task) { GetWorld().RunTask(std::move(task)); }

void Component::RegisterTimerMethod(std::string name, std::function<void()> method) {
  timerMethods_[std::move(name)] = std::move(method);
}

void Component::StartRepeating(std::string_view methodName, float firstDelay, float interval) {
  GetWorld().Timers().Start(*this, methodName, firstDelay, interval);
}

void Component::StopRepeating(std::string_view methodName) { GetWorld().Timers().Stop(*this, methodName); }
void Component::StopAllRepeating() { GetWorld().Timers().StopAll(*this); }
bool Component::IsRepeating(std::string_view methodName) const {
  return object_ && object_->GetWorld().Timers().IsRunning(*this, methodName);
}

}  // namespace engine
