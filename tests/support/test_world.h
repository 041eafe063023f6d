#pragma once
// The deterministic world every gameplay and engine test runs in: a fixed frame time, an in-memory
// preferences store (or one the test hands in, or the SQLite store on a temporary file), a seeded
// generator, and recorders for vibration and analytics. Time moves only when the test runs frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/vibration.h"

namespace salon_test {

class TemporaryPreferencesFile;

class TestWorld {
 public:
  static constexpr float kFrameTime = 0.02f;

  explicit TestWorld(float frameTime = kFrameTime, uint32_t seed = 7,
                     std::unique_ptr<engine::Preferences> preferences = nullptr);
  // Preferences in the SQLite store on the file (tests/support/temporary_preferences_file.h), which
  // this world keeps until it ends. Hand the same file to a later world to start the program again on
  // what the first one saved.
  explicit TestWorld(std::shared_ptr<const TemporaryPreferencesFile> preferencesFile,
                     float frameTime = kFrameTime, uint32_t seed = 7);

  engine::World& World() { return *world_; }
  engine::World* operator->() { return world_.get(); }

  void RunFrames(int frames);
  // Runs whole frames until at least `seconds` more of unscaled time have passed.
  void RunSeconds(double seconds);
  // Runs frames until the condition holds (checked before each frame); false if `maxSeconds` passed.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30.0);

  [[nodiscard]] double Time() const { return world_->GetClock().Time(); }
  [[nodiscard]] float FrameTime() const { return frameTime_; }
  void SetFrameTime(float frameTime) { frameTime_ = frameTime; }

  engine::Preferences& Prefs() { return world_->GetPreferences(); }
  // The SQLite file behind Prefs(); empty when they are kept in memory.
  [[nodiscard]] const std::string& PreferencesPath() const;
  engine::RecordingVibration& Vibrations() { return *vibration_; }
  engine::RecordingAnalytics& Analytics() { return *analytics_; }
  engine::DebugLog& Log() { return world_->GetLog(); }
  engine::ErrorReport& Errors() { return world_->GetErrors(); }

 private:
  float frameTime_;
  engine::RecordingVibration* vibration_;
  engine::RecordingAnalytics* analytics_;
  // Declared before the world, so the file outlives the store the world holds on it.
  std::shared_ptr<const TemporaryPreferencesFile> preferencesFile_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace salon_test
