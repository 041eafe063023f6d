#pragma once
// The bin lid's animation: follows its animator's bool by swinging the lid's hinge open or shut.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/render/animator.h"

class LidAnimation : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;
  std::string parameter = "open";
  // Local Euler angles of the hinge, in degrees.
  engine::Vector3 openAngles{0.f, 0.f, 0.f};
  engine::Vector3 closedAngles{0.f, 0.f, 0.f};
  float swingSeconds = 0.2f;

 protected:
  void EachFrame() override;

 private:
  bool shownOpen_ = false;
};
