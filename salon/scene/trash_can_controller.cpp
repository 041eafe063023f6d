#include "salon/scene/trash_can_controller.h"

#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "salon/events.h"
#include "salon/stack/player_stack_controller.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kLidOpeningSeconds = 0.1f;
constexpr float kThrowIntervalSeconds = 0.25f;
constexpr float kThrowPower = 0.5f;
constexpr float kThrowSeconds = 0.25f;

// Takes a thrown object off the back once it has landed in the bin.
void LandInBin(engine::Handle<PlayerStackController> stack, engine::Handle<engine::SceneObject> item) {
  if (stack) std::erase(stack->stackedMaterials, item);
  if (item) item->GetWorld().Destroy(*item);
  Events::MaterialStackedEvent.Raise();
}
}  // namespace

void TrashCanController::AtStart() { anim = engine::HandleTo(Object().FindInDescendants<engine::Animator>()); }

void TrashCanController::OnTriggerEntry(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  DeleteCorotine = StartRoutine(StartDeleting(engine::HandleTo(other.Object().Find<PlayerStackController>())));
}

void TrashCanController::OnTriggerLeave(engine::Collider& other) {
  if (!other.Object().HasTag(TagManager::PLAYER_TAG)) return;
  if (DeleteCorotine) StopRoutine(DeleteCorotine);
  SetLidOpen(false);
}

engine::Routine TrashCanController::StartDeleting(engine::Handle<PlayerStackController> stackController) {
  SetLidOpen(true);
  co_await engine::WaitSeconds{kLidOpeningSeconds};
  if (!stackController) throw std::invalid_argument("the player at the trash can carries no stack");
  if (!trashPos) throw std::invalid_argument("the trash can has no point to throw into");
  // The routine walks a copy: each object leaves the carried list only when its own throw lands.
  const std::vector<engine::Handle<engine::SceneObject>> throwing = stackController->stackedMaterials;
  for (const engine::Handle<engine::SceneObject>& item : throwing) {
    if (item) {
      engine::TweenJump(item->GetTransform(), trashPos->Position(), kThrowPower, 1, kThrowSeconds)
          .OnComplete([stackController, item] { LandInBin(stackController, item); });
    }
    // The objects above slide down while the thrown one is still listed, so they settle one throw later.
    if (stackController) stackController->StackPositionHandler();
    co_await engine::WaitSeconds{kThrowIntervalSeconds};
  }
}

void TrashCanController::SetLidOpen(bool open) {
  if (anim) anim->SetBool(kLidOpenBool, open);
}
