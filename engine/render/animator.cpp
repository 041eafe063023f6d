/*
 * Keeps named parameters in one map, where each entry has one kind and reads or setters of another
 * kind leave it alone. Setters go through Writable, which may add an entry; getters go through
 * Readable, which never does. Declaring writes to the map directly and so overrides whatever was
 * there.
 */
#include "engine/render/animator.h"

namespace engine {

void Animator::DeclareBool(std::string name, bool initial) {
  Parameter p;
  p.kind = Kind::Bool;
  p.boolValue = initial;
  // Assignment replaces a whole existing entry, so declaring a name again can change its kind and
  // drops its old value.
  parameters_[std::move(name)] = p;
}

void Animator::DeclareFloat(std::string name, float initial) {
  Parameter p;
  p.kind = Kind::Float;
  p.floatValue = initial;
  parameters_[std::move(name)] = p;
}

void Animator::DeclareTrigger(std::string name) {
  Parameter p;
  p.kind = Kind::Trigger;
  // Declaring again also clears a set trigger and puts its count back to 0.
  parameters_[std::move(name)] = p;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Writable(name, Kind::Bool)) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Readable(name, Kind::Bool);
  return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Writable(name, Kind::Float)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Readable(name, Kind::Float);
  return p ? p->floatValue : 0.f;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Writable(name, Kind::Trigger)) {
    p->triggerSet = true;
    // Two sets before one ConsumeTrigger count as 2 but are consumed as a single true.
    ++p->timesTriggered;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Writable(name, Kind::Trigger)) p->triggerSet = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Readable(name, Kind::Trigger);
  return p && p->triggerSet;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = parameters_.find(name);
  // Looks the name up directly instead of through Writable, so asking for an unknown trigger
  // records nothing.
  if (it == parameters_.end() || it->second.kind != Kind::Trigger) return false;
  const bool wasSet = it->second.triggerSet;
  it->second.triggerSet = false;
  return wasSet;
}

int Animator::TimesTriggered(std::string_view name) const {
  const Parameter* p = Readable(name, Kind::Trigger);
  return p ? p->timesTriggered : 0;
}

Animator::Parameter* Animator::Writable(std::string_view name, Kind kind) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Parameter p;
    p.kind = kind;
    it = parameters_.emplace(std::string(name), p).first;
  }
  return it->second.kind == kind ? &it->second : nullptr;
}

const Animator::Parameter* Animator::Readable(std::string_view name, Kind kind) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second.kind == kind ? &it->second : nullptr;
}

}  // namespace engine
