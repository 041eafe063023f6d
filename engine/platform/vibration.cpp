/*
 * One implementation records each request in order; the other ignores it.
 */
#include "engine/platform/vibration.h"

namespace engine {

void RecordingVibration::Vibrate(int milliseconds) {
  requests.push_back(milliseconds);
}

void NoVibration::Vibrate(int) {}

}  // namespace engine
