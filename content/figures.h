#pragma once
// The people of the salon, built from primitives with joints: the player, the customers on foot and
// the desks' workers share one figure, which stands, walks, carries and works as its animator's
// parameters ("isWalking", "isRunning", "isCarrying", "isWorking", "isIdle", "anim_speed") ask.
//
// A figure stands on its parent's origin and faces the parent's forward (+z); it is about 1.8 units
// tall. Its pose rig sits on the figure's own object and is already filled in when the builder
// returns.
#include <string>

#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/color.h"
#include "engine/render/pose_rig.h"

namespace content {

struct FigureLook {
  engine::Color shirt;
  engine::Color trousers;
  engine::Color skin;
  engine::Color hair;
  // An apron over the shirt: the staff (player and workers) wear one, customers do not.
  bool apron = false;
  engine::Color apronColor{1.f, 1.f, 1.f, 1.f};
  // A cap instead of hair on top, in the hair colour.
  bool cap = false;
};

// The salon's staff, the player and the workers: an apron over the shirt and a cap in `cap`.
FigureLook StaffLook(engine::Color shirt, engine::Color trousers, engine::Color skin, engine::Color cap);

// How a figure holds what it carries: a customer holds its animal in front of it, the player steadies
// the stack on its back from below.
enum class CarryHold { InFront, OnBack };

struct PersonFigure {
  engine::SceneObject* figure = nullptr;
  engine::PoseRig* rig = nullptr;
  // Hand tools hang from the right hand and follow the arm.
  engine::SceneObject* rightHand = nullptr;
  engine::SceneObject* leftHand = nullptr;
};

// Builds the figure under `parent`. The pose rig follows `animator` (null: the first animator on the
// figure or its descendants, found at creation).
PersonFigure BuildPersonFigure(engine::World& world, engine::SceneObject& parent, std::string name,
                               const FigureLook& look, engine::Animator* animator, CarryHold hold);

// A desk's worker on `worker` (the object tagged "Worker" that stands in the work zone): an animator
// on it (its own, or one added) with every figure parameter, and a figure in the staff's apron over
// a shirt of the desk's colour, which works while "isWorking" is set. The desk's tool goes in the
// returned right hand.
PersonFigure BuildWorkerFigure(engine::World& world, engine::SceneObject& worker,
                               engine::Color shirt = {0.31f, 0.67f, 0.47f, 1.f});

// Declares every parameter a figure answers on `animator`, with the idle values and a pace of 1.
void DeclareFigureParameters(engine::Animator& animator);

}  // namespace content
