/*
 * Moves the rig towards the player each frame and runs timed shots by raising a camera's priority
 * and lowering it again.
 */
#include "salon/level/camera_controller.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace {
constexpr int kShotPriority = 15;
constexpr int kRestingPriority = 1;
constexpr float kShotSeconds = 3.f;
}  // namespace

void CameraController::AtCreation() {
  // Unconditionally: the rig created last is the current scene's.
  instance = engine::HandleTo(this);
}

void CameraController::EachFrame() {
  if (!player) return;
  engine::Transform& rig = GetTransform();
  // The velocity member carries the damping's state from one frame to the next, so it must not be
  // reset in between.
  rig.SetPosition(engine::DampTowards(rig.Position(), player->Position(), velocity, smoothing,
                                      GetWorld().GetClock().DeltaTime()));
}

void CameraController::ShowThisCameraFor3Sec(engine::VirtualCamera& virtualCamera) {
  StartRoutine(Traning1KameraGecis(engine::HandleTo(&virtualCamera)));
}

engine::Routine CameraController::Traning1KameraGecis(engine::Handle<engine::VirtualCamera> virtualCamera) {
  virtualCamera->SetPriority(kShotPriority);
  co_await engine::WaitSeconds{kShotSeconds};
  // Tested again because the camera may be gone after the wait.
  if (virtualCamera) virtualCamera->SetPriority(kRestingPriority);
}
