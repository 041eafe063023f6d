#include "salon/stack/stack_system.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"

void StackSystem::AtStart() {
  startPosOfDropPos = materialDropPos->Position();
  totalLineAndColumn = (_x + 1) * (_y + 1);
  height = 0;
}

void StackSystem::CheckParts() const {
  if (!materialDropPos || !stackData) {
    throw std::logic_error("the pile '" + Object().Name() + "' has no drop cell marker or no spacing asset");
  }
}

void StackSystem::CheckCells() const {
  CheckParts();
  if (totalLineAndColumn <= 0 || _x < 0 || _y < 0) {
    throw std::logic_error("the pile '" + Object().Name() + "' has no cells to lay out: " +
                           (totalLineAndColumn == 0 && _x >= 0 && _y >= 0 ? "its start has not run"
                                                                         : "its lines or columns are below 0"));
  }
}

void StackSystem::DropPointHandle() {
  CheckParts();
  // Relative to where the marker stands, so a pile rebuilt item by item walks the same cells.
  engine::Vector3 p = materialDropPos->Position();
  if (line < _x) {
    ++line;
    p.z += stackData->Z();
  } else if (column < _y) {
    ++column;
    p.x += stackData->X();
    p.z -= stackData->Z() * static_cast<float>(line);
    line = 0;
  } else {
    p.x -= stackData->X() * static_cast<float>(column);
    p.y += stackData->Y();
    p.z -= stackData->Z() * static_cast<float>(line);
    line = 0;
    column = 0;
  }
  materialDropPos->SetPosition(p);
}

void StackSystem::SetTheStackPositonBack(int stackMaterialCount) {
  CalculatePos(stackMaterialCount);
  if (stackMaterialCount == 0) {
    line = 0;
    column = 0;
  }
}

void StackSystem::Initialize(int x, int y) {
  // The line and column steps read _x and _y, so they must follow the new size along with the count.
  _x = x;
  _y = y;
  totalLineAndColumn = (x + 1) * (y + 1);
  height = 0;
}

void StackSystem::CalculatePos(int stackCount) {
  // The step back divides by the cell count.
  CheckCells();
  const int cellsPerLayer = totalLineAndColumn;
  height = stackCount / cellsPerLayer;
  if ((stackCount + 1) % cellsPerLayer != 0) {
    if (column >= 1 && line == 0) {
      line = _x;
      --column;
      oneTime = false;
    }
    if (line >= 1 && oneTime) --line;
  } else {
    // The marker stood on a layer's first cell: go to the last cell of the layer below.
    line = _x;
    column = _y;
  }
  oneTime = true;
  materialDropPos->SetPosition(startPosOfDropPos + engine::Vector3(stackData->X() * static_cast<float>(column),
                                                                   stackData->Y() * static_cast<float>(height),
                                                                   stackData->Z() * static_cast<float>(line)));
}
