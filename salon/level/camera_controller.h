#pragma once
// The camera rig: follows the player character smoothly, offers the 3-second camera shot, and is the
// salon's way to the character through `player`.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/render/virtual_camera.h"
#include "engine/schedule/routine.h"

class CameraController : public engine::Component {
 public:
  static inline engine::Handle<CameraController> instance;
  // The player character, handed over at its start.
  engine::Handle<engine::Transform> player;
  // Smoothing time of the follow, in seconds.
  float smoothing = 0.f;
  engine::Handle<engine::VirtualCamera> traning1Show;
  engine::Vector3 velocity{0.f};

 protected:
  void AtCreation() override;
  void EachFrame() override;

 public:
  // Raises the camera above the others for 3 s of scaled time, then lowers it to 1.
  void ShowThisCameraFor3Sec(engine::VirtualCamera& virtualCamera);

 private:
  engine::Routine Traning1KameraGecis(engine::Handle<engine::VirtualCamera> virtualCamera);
};
