/*
 * Washes one animal at a time without anyone standing at the desk, driven by a timer and then by a
 * chain of tweens. The take starts the hop into the tub, the hop's end starts the move to the
 * middle, that move's end calls PressFinished, and the move it starts ends in Land, which frees
 * the machine. _convertingItem and bodyScale_ carry the animal's state through the chain, which
 * works because isMachineWorking keeps a second animal out until Land.
 */
#include "salon/stations/washing_machine.h"

#include "engine/tween/tweens.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/animal_parts.h"
#include "salon/stations/clean_look.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/tag_manager.h"

namespace {
constexpr float kTubScale = 1.3f;
constexpr float kGrowSeconds = 0.1f;
const engine::Vector3 kTippedIn{-70.f, -90.f, 0.f};
constexpr float kTipSeconds = 0.05f;
const engine::Vector3 kBobDepth{0.f, -0.05f, 0.f};
constexpr float kBobSeconds = 0.2f;
// Down and back five times: 2 s, ending where it began.
constexpr int kBobRuns = 10;
constexpr float kUprightSeconds = 0.15f;
constexpr float kLandingJumpPower = 0.5f;
constexpr float kBodyBackSeconds = 0.05f;
}  // namespace

void WashingMachine::AtCreation() {
  FindDeskParts();
  _anim = engine::HandleTo(Object().FindInDescendants<engine::Animator>());
  RegisterTimerMethod("MachineStartedWorking", [this] { MachineStartedWorking(); });
  StartRepeating("MachineStartedWorking", kFirstTakeSeconds, kTakeEverySeconds);
}

const std::shared_ptr<engine::Material>& WashingMachine::CleanMaterial(AnimalType animalType) const {
  return clean_look::CleanMaterial(cleanMaterials, animalType);
}

// Serves both the wash itself and the output zone's rebuild, so a rebuilt animal gets the same
// clean coat and overlay as one washed in play.
void WashingMachine::WashingEffects(engine::SceneObject& childObje) {
  clean_look::Dress(childObje, cleanMaterials);
  animal_parts::ShowChild(childObje, animal_parts::kWashOverlay, true);
}

void WashingMachine::MachineStartedWorking() {
  // The output pile is tested here, before anything changes, so a wash already under way runs to
  // its end even if the pile passes the limit.
  if (OutputPileWaiting() || isMachineWorking || convertedMaterials.empty()) return;
  isMachineWorking = true;
  // Must come before TakeNewestInput, which drops the animal from the list; the later steps of the
  // chain find it through this handle.
  _convertingItem = convertedMaterials.back();
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  bubblesPuskurtme->SetActiveSelf(true);
  animal_parts::ShowChild(body, animal_parts::kCage, false);
  if (_anim) _anim->SetBool(TagManager::WORKING_BOOL_ANIM, true);
  TakeNewestInput();
  engine::TweenScale(animal.GetTransform(), kTubScale, kGrowSeconds);
  controller.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, false);
  controller.AnimalAnimator()->SetBool(TagManager::WASHING_BOOL_ANIM, true);
  // Kept so that Land can bring the body back to the scale it had before the wash.
  bodyScale_ = body.GetTransform().LocalScale();
  engine::TweenLocalRotate(body.GetTransform(), kTippedIn, kTipSeconds);
  engine::TweenLocalMove(body.GetTransform(), body.GetTransform().LocalPosition() + kBobDepth, kBobSeconds)
      .SetLoops(kBobRuns, engine::LoopKind::Yoyo);
  engine::TweenLocalJump(animal.GetTransform(), material_machine_enter_pos->Position(), jumpPower, 1,
                         kIntoTubSeconds)
      .SetEase(engine::Ease::InOutSine)
      // The tween lives with the animal, not the desk: reach the machine by handle.
      .OnComplete([machine = engine::HandleTo(this), washed = _convertingItem] {
        if (!machine || !washed) return;
        engine::TweenMove(washed->GetTransform(), machine->middlePosition->Position(), kToMiddleSeconds)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([machine] {
              if (machine) machine->PressFinished();
            });
        // Runs as the move to the middle begins, not when it ends, so the animal already looks
        // clean on its way there.
        machine->WashingEffects(animal_parts::BodyOf(*washed));
      });
}

void WashingMachine::PressFinished() {
  engine::SceneObject& animal = *_convertingItem;
  engine::TweenLocalRotate(animal_parts::BodyOf(animal).GetTransform(), engine::kZero3, kUprightSeconds);
  engine::TweenMove(animal.GetTransform(), toGoLastPostion->Position(), kToEndSeconds)
      .OnComplete([machine = engine::HandleTo(this)] {
        if (machine) machine->Land();
      });
}

void WashingMachine::Land() {
  engine::SceneObject& animal = *_convertingItem;
  IAnimal& controller = animal_parts::AnimalOf(animal);
  engine::SceneObject& body = *controller.AnimalParentObject();
  // Set at once rather than tweened, so the animal is already turned when its hop to the pile
  // begins.
  animal.GetTransform().SetLocalEulerAngles(lastRotation);
  SendToOutputPile(animal, kLandingJumpPower, kLandingSeconds);
  engine::TweenScale(animal.GetTransform(), 1.f, kGrowSeconds);
  engine::TweenScale(body.GetTransform(), bodyScale_, kBodyBackSeconds);
  controller.SetAnimalProgression();
  // From here the timer may take the next animal and replace _convertingItem while this one is
  // still in the air. The landing callback is not affected, as it holds its own handle to the
  // animal.
  isMachineWorking = false;
  bubblesPuskurtme->SetActiveSelf(false);
  controller.AnimalAnimator()->SetBool(TagManager::IDLE_BOOL_ANIM, false);
  controller.AnimalAnimator()->SetBool(TagManager::WASHING_BOOL_ANIM, false);
  if (_anim) _anim->SetBool(TagManager::WORKING_BOOL_ANIM, false);
  animal_parts::SetCageMaterial(body, cageOutMaterial);
  animal_parts::Named(body, animal_parts::kBubbleStream).SetActiveSelf(false);
  engine::TweenLocalRotate(body.GetTransform(), engine::kZero3, kBodyBackSeconds);
  _addMaterialToMachine->SaveValue();
  // Written before the animal joins the pile, so it is not in this count yet; its landing writes
  // the count once more.
  _getMaterialFromMachine->SaveGetMaterial();
}
