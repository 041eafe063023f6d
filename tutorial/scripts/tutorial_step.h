#pragma once
// What every tutorial step has: the place the guide line points to while the step is current.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace Packs::Tutorial::Scripts {

class TutorialStep : public engine::Component {
 public:
  engine::Handle<engine::Transform> destinationObj;
};

}  // namespace Packs::Tutorial::Scripts
