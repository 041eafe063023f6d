#pragma once
#include <vector>

namespace engine {

// Shakes the device (a gamepad's rumble on the desktop) for a number of milliseconds.
class Vibration {
 public:
  virtual ~Vibration() = default;
  virtual void Vibrate(int milliseconds) = 0;
};

// Keeps every request, for tests that check when the game vibrates.
class RecordingVibration : public Vibration {
 public:
  void Vibrate(int milliseconds) override;
  const std::vector<int>& Requests() const { return requests; }

 private:
  std::vector<int> requests;
};

// For a machine with nothing to shake.
class NoVibration : public Vibration {
 public:
  void Vibrate(int milliseconds) override;
};

}  // namespace engine
