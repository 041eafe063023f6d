#pragma once
// The tutorial's guide line: a two-point line on the floor from the current step's destination (pos1)
// to a second transform (pos2), redrawn every frame so it follows both as they move.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

class LinePositions : public engine::Component {
 public:
  // The first guide line created; a later one neither takes the place nor gives it up.
  static inline engine::Handle<LinePositions> instance;
  engine::Handle<engine::LineRenderer> line;
  engine::Handle<engine::Transform> pos1;
  engine::Handle<engine::Transform> pos2;
  // The line's start width as it was at start: the texture repeats once per this much length.
  float width = 0.f;

 protected:
  void AtCreation() override;
  void AtStart() override;
  void EachFrame() override;
};
