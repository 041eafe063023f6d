#include "tutorial/line_positions.h"

#include <memory>

#include "engine/core/scene_object.h"

namespace {
// Just above the floor, so the line is not lost in it.
constexpr float kLift = 0.1f;
}  // namespace

void LinePositions::AtCreation() {
  if (!instance) instance = engine::HandleTo(this);
}

void LinePositions::AtStart() {
  if (!line) return;
  line->SetPointCount(2);
  width = line->startWidth;
}

void LinePositions::EachFrame() {
  if (!line) return;
  // A line of no width shows nothing to repeat along: its texture keeps the scale it had.
  if (width > 0.f) line->MaterialInstance()->mainTextureScale = engine::Vector2(1.f / width, 1.f);
  // An end whose transform is gone stays where it was last drawn.
  if (pos1) line->SetPoint(0, pos1->Position() + engine::Vector3(0.f, kLift, 0.f));
  if (pos2) line->SetPoint(1, pos2->Position() + engine::Vector3(0.f, kLift, 0.f));
}
