#pragma once
// A spinner: turns its object about one of its own axes, a step every 0.02 s.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/schedule/routine.h"

class RotateAround : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.02f;
  static constexpr float kDegreesPerSpeed = 30.f;

  // Degrees per step are 30 x rotateSpeed x the last frame's time.
  float rotateSpeed = 0.f;
  // 0 turns about the local x axis, 1 about y, 2 about z; any other value turns nothing.
  float rotateAxis = 0.f;
  engine::Handle<engine::Transform> _transform;

 protected:
  void AtStart() override;

 public:
  void RotateAroundUpdate();

 private:
  engine::Routine RotateCoroutine();
};
