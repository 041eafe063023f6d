#pragma once
// The frame clock: sampled once per frame by the world and read by everything that waits or moves,
// so every routine, task, timer and tween of a frame sees the same time.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Waits compare clock readings that are sums of float frame times; this slack keeps a wait of
  // 0.1 s from missing the frame at which five 0.02 s frames have passed.
  static constexpr double kSlack = 1e-6;

  // Scaled seconds since the world began.
  [[nodiscard]] double Time() const { return time_; }
  [[nodiscard]] double UnscaledTime() const { return unscaledTime_; }
  // The scaled length of the current frame; inside a physics step, the fixed step.
  [[nodiscard]] float DeltaTime() const { return inPhysicsStep_ ? kFixedStep : deltaTime_; }
  [[nodiscard]] float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  [[nodiscard]] float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  // Frames begun so far; the first frame is number 1.
  [[nodiscard]] int64_t FrameCount() const { return frameCount_; }
  [[nodiscard]] bool Reached(double moment) const { return time_ + kSlack >= moment; }

  void BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta < 0.f ? 0.f : unscaledDelta;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
  }
  void SetInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float timeScale_ = 1.f;
  int64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
