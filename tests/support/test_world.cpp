/*
 * Builds an engine world around a preferences store and two recorders, then advances it in frames
 * of a set length when a test asks. Both constructors end in the same one, which hands the
 * services over to the world and keeps plain pointers to the recorders. The run methods measure
 * their time on the world's unscaled clock.
 */
#include "tests/support/test_world.h"

#include "tests/support/temporary_preferences_file.h"

namespace salon_test {

TestWorld::TestWorld(float frameTime, uint32_t seed, std::unique_ptr<engine::Preferences> preferences)
    : frameTime_(frameTime) {
  engine::WorldServices services;
  services.preferences = preferences ? std::move(preferences) : std::make_unique<engine::MemoryPreferences>();
  auto vibration = std::make_unique<engine::RecordingVibration>();
  auto analytics = std::make_unique<engine::RecordingAnalytics>();
  // Taken now, because the moves below leave both unique_ptrs null.
  vibration_ = vibration.get();
  analytics_ = analytics.get();
  services.vibration = std::move(vibration);
  services.analytics = std::move(analytics);
  services.seed = seed;
  world_ = std::make_unique<engine::World>(std::move(services));
  world_->GetLog().SetEcho(false);
}

TestWorld::TestWorld(std::shared_ptr<const TemporaryPreferencesFile> preferencesFile, float frameTime,
                     uint32_t seed)
    : TestWorld(frameTime, seed, preferencesFile->Open()) {
  // Moved only here, since the delegated constructor above has already used the pointer to open
  // the store.
  preferencesFile_ = std::move(preferencesFile);
}

const std::string& TestWorld::PreferencesPath() const {
  static const std::string kInMemory;
  return preferencesFile_ ? preferencesFile_->Path() : kInMemory;
}

void TestWorld::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_->StepFrame(frameTime_);
}

void TestWorld::RunSeconds(double seconds) {
  const double end = world_->GetClock().UnscaledTime() + seconds - engine::Clock::kSlack;
  while (world_->GetClock().UnscaledTime() < end) world_->StepFrame(frameTime_);
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  // The same slack as RunSeconds: five 0.02 s frames sum to a hair under 0.1 s.
  const double end = world_->GetClock().UnscaledTime() + maxSeconds - engine::Clock::kSlack;
  // The condition comes before the time check, so one that comes true in the very last frame still
  // counts.
  while (!condition()) {
    if (world_->GetClock().UnscaledTime() >= end) return false;
    world_->StepFrame(frameTime_);
  }
  return true;
}

}  // namespace salon_test
