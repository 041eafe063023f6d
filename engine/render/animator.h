#pragma once
// The parameters a model's animations follow: bools, floats and triggers under names the content
// declares with the template. A pose rig (engine/render/pose_rig.h) turns them into the figure's
// pose; nothing here plays clips.
//
// Setting a name that was never declared records it with the kind of the call, silently: the game's
// log is kept for the lines the game itself writes. Setting a declared name with a call of another
// kind changes nothing, and a read of the wrong kind (or of an unknown name) gives false or 0.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  enum class Kind { Bool, Float, Trigger };
  struct Parameter {
    Kind kind = Kind::Bool;
    bool boolValue = false;
    float floatValue = 0.f;
    bool triggerSet = false;
    // How many times the trigger was set, consumed or not.
    int timesTriggered = 0;
  };

  // Playback speed of the animations.
  float speed = 1.f;

  void DeclareBool(std::string name, bool initial = false);
  void DeclareFloat(std::string name, float initial = 0.f);
  void DeclareTrigger(std::string name);

  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;

  // A trigger stays set until the animation that answers it takes it (ConsumeTrigger) or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
  // Clears the trigger and says whether it was set.
  bool ConsumeTrigger(std::string_view name);
  [[nodiscard]] int TimesTriggered(std::string_view name) const;

  [[nodiscard]] bool Has(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }
  [[nodiscard]] const std::map<std::string, Parameter, std::less<>>& Parameters() const {
    return parameters_;
  }

 private:
  // The parameter of that name and kind, recorded when missing; null when it has another kind.
  Parameter* Writable(std::string_view name, Kind kind);
  const Parameter* Readable(std::string_view name, Kind kind) const;

  std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace engine
