#pragma once
// The drop cell of a pile: a marker kept on the grid cell where the pile's next item will land. The
// pile's owner holds the items; this component only steps the marker forward after each placement
// and back after each removal from the top.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "salon/stack/stack_so.h"

class StackSystem : public engine::Component {
 public:
  engine::Handle<engine::Transform> materialDropPos;
  const StackSO* stackData = nullptr;
  engine::Vector3 startPosOfDropPos{0.f};
  bool oneTime = true;
  int totalLineAndColumn = 0;
  int height = 0;
  int line = 0;
  int column = 0;
  // Highest line index: a column holds _x + 1 cells along z.
  int _x = 1;
  // Highest column index: a layer holds _y + 1 columns along x.
  int _y = 1;

 protected:
  void AtStart() override;

 public:
  // One cell forward, after an item has been put on the pile. Both steps throw std::logic_error on a
  // pile without its marker or spacing asset; the step back also on a grid that has no cells (before
  // its start, or lines or columns below 0).
  void DropPointHandle();
  // One cell back, after the top item has been taken off; the argument is the number of items left.
  void SetTheStackPositonBack(int stackMaterialCount);
  // Resizes the grid to (x + 1) lines by (y + 1) columns per layer.
  void Initialize(int x, int y);

 private:
  void CheckParts() const;
  void CheckCells() const;
  void CalculatePos(int stackCount);
};
