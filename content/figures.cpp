/*
 * Builds a jointed person out of primitive shapes and gives it a rig of poses that an animator's
 * parameters switch on. BuildPersonFigure places the joint objects, hangs the shapes on them,
 * registers the joints with a PoseRig and passes their indices to AddPoses; BuildWorkerFigure
 * first makes sure of an animator with the parameters declared. The joints nest, hips over spine
 * and legs, spine over neck and arms, so bending the spine carries the head and hands but leaves
 * the legs alone.
 */
#include "content/figures.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/pose_moves.h"
#include "content/shapes.h"
#include "salon/tag_manager.h"

namespace content {

namespace {

using engine::MeshKind;
using engine::PoseRig;
using engine::Vector3;

// The figure's measures: joints from the feet up. A capsule spans one unit across, like the other
// shapes.
constexpr float kHipHeight = 0.92f;
constexpr float kSpineAboveHips = 0.08f;
constexpr float kNeckAboveSpine = 0.68f;
constexpr float kShoulderAboveSpine = 0.56f;
constexpr float kShoulderSide = 0.29f;
constexpr float kHipSide = 0.11f;
constexpr float kArmLength = 0.6f;
constexpr float kLegLength = 0.9f;

const engine::Color kShoes = Rgb(60, 50, 50);
const engine::Color kEyes = Rgb(40, 30, 30);

// Indices handed out by AddJoint, so they hold only for the rig that returned them.
struct Joints {
  int hips;
  int spine;
  int head;
  int shoulderL;
  int shoulderR;
  int hipL;
  int hipR;
};

// A stride: legs and arms swing against each other, the hips rise at each passing step and the body
// leans into the way.
PoseRig::Pose Stride(std::string_view parameter, const Joints& j, float cycles, float legs, float arms,
                     float lean, float bob) {
  // The left leg and right arm swing at phase 0, the right leg and left arm at 0.5, half a cycle
  // later. The hips get 2 beats because one cycle holds two steps, one for each leg.
  PoseRig::JointMove rise;
  rise.joint = j.hips;
  rise.swingOffset = {0.f, bob, 0.f};
  rise.beats = 2.f;
  rise.phase = 0.25f;
  return Pose(parameter, cycles,
              {Swing(j.hipL, {legs, 0.f, 0.f}, 0.f), Swing(j.hipR, {legs, 0.f, 0.f}, 0.5f),
               Swing(j.shoulderL, {arms, 0.f, 0.f}, 0.5f), Swing(j.shoulderR, {arms, 0.f, 0.f}, 0.f),
               Hold(j.spine, {lean, 0.f, 0.f}), rise});
}

// In the arm angles a negative x reaches forward and a positive one back; left and right mirror
// each other by the sign of y or z. The head's angle adds to the spine's, since the neck hangs
// from it: with a load on the back the spine tips 12 forward and the head 10 back, which leaves
// the face only 2 off level.
void AddPoses(PoseRig& rig, const Joints& j, CarryHold hold) {
  rig.paceParameter = std::string(TagManager::ANIM_SPEED_FLOAT);
  rig.blendSeconds = 0.2f;
  // Breathing, under everything else.
  rig.AddPose(Pose("", 0.35f, {Swing(j.spine, {1.5f, 0.f, 0.f}, 0.f)}));
  // Looking about while nothing else goes on.
  rig.AddPose(Pose(TagManager::IDLE_BOOL_ANIM, 0.2f, {Swing(j.head, {0.f, 25.f, 0.f}, 0.f)}));
  rig.AddPose(Stride(TagManager::WALKING_BOOL_ANIM, j, 1.5f, 28.f, 24.f, 5.f, 0.035f));
  rig.AddPose(Stride(TagManager::RUNNING_BOOL_ANIM, j, 2.3f, 45.f, 50.f, 14.f, 0.06f));
  // Carrying holds the arms still while the legs go on walking.
  if (hold == CarryHold::InFront) {
    // No leg joint is named here, which is what leaves the legs to the stride.
    rig.AddPose(Pose(TagManager::CARRYING_BOOL_ANIM, 0.f,
                     {Hold(j.shoulderL, {-68.f, 12.f, 0.f}), Hold(j.shoulderR, {-68.f, -12.f, 0.f}),
                      Hold(j.spine, {-4.f, 0.f, 0.f})}));
  } else {
    // Hands back and under the bottom of the stack, the body bent forward under its weight.
    rig.AddPose(Pose(TagManager::CARRYING_BOOL_ANIM, 0.f,
                     {Hold(j.shoulderL, {45.f, 0.f, -12.f}), Hold(j.shoulderR, {45.f, 0.f, 12.f}),
                      Hold(j.spine, {12.f, 0.f, 0.f}), Hold(j.head, {-10.f, 0.f, 0.f})}));
  }
  // Working at a desk: both hands forward over the table, busy in turns, eyes on the work.
  rig.AddPose(Pose(TagManager::WORKING_BOOL_ANIM, 2.2f,
                   {Swing(j.shoulderL, {14.f, 0.f, 0.f}, 0.5f, {-55.f, 10.f, 0.f}),
                    Swing(j.shoulderR, {14.f, 0.f, 0.f}, 0.f, {-55.f, -10.f, 0.f}),
                    Hold(j.spine, {8.f, 0.f, 0.f}), Hold(j.head, {18.f, 0.f, 0.f})}));
}

// The arm has no elbow: turning the shoulder moves sleeve, forearm and hand as one. The shoulder
// is returned to become a joint, and the hand comes back through `hand`.
engine::SceneObject& Arm(engine::World& world, engine::SceneObject& spine, const char* side, float x,
                         const FigureLook& look, engine::SceneObject*& hand) {
  auto& shoulder = Place(world, std::string("Shoulder") + side, &spine, {x, kShoulderAboveSpine, 0.f});
  Shape(world, "Sleeve", &shoulder, MeshKind::Capsule, {0.f, -0.22f, 0.f}, {0.16f, 0.5f, 0.16f}, look.shirt);
  Shape(world, "Forearm", &shoulder, MeshKind::Capsule, {0.f, -0.45f, 0.f}, {0.12f, 0.32f, 0.12f}, look.skin);
  hand = &Place(world, std::string("Hand") + side, &shoulder, {0.f, -kArmLength, 0.f});
  Shape(world, "Palm", hand, MeshKind::Sphere, {0.f, 0.f, 0.f}, Vector3(0.13f), look.skin);
  return shoulder;
}

engine::SceneObject& Leg(engine::World& world, engine::SceneObject& hips, const char* side, float x,
                         const FigureLook& look) {
  auto& hip = Place(world, std::string("Hip") + side, &hips, {x, 0.f, 0.f});
  Shape(world, "Leg", &hip, MeshKind::Capsule, {0.f, -0.42f, 0.f}, {0.2f, kLegLength, 0.2f}, look.trousers);
  // The sole lies at -0.9 + 0.04 - 0.05 = -0.91 from the hip, so 0.01 above the floor with the
  // hips at 0.92. Change kLegLength and kHipHeight together, or the feet sink or float.
  Shape(world, "Shoe", &hip, MeshKind::Box, {0.f, -kLegLength + 0.04f, 0.05f}, {0.2f, 0.1f, 0.3f}, kShoes);
  return hip;
}

void Head(engine::World& world, engine::SceneObject& neck, const FigureLook& look) {
  Shape(world, "Face", &neck, MeshKind::Sphere, {0.f, 0.22f, 0.f}, Vector3(0.44f), look.skin);
  // Eyes say which way the figure faces, seen from above and behind as much as from in front.
  for (float x : {-0.075f, 0.075f}) {
    Shape(world, "Eye", &neck, MeshKind::Sphere, {x, 0.25f, 0.2f}, Vector3(0.065f), kEyes);
  }
  if (look.cap) {
    Shape(world, "Cap", &neck, MeshKind::Cylinder, {0.f, 0.39f, 0.f}, {0.46f, 0.12f, 0.46f}, look.hair);
    Shape(world, "Brim", &neck, MeshKind::Box, {0.f, 0.35f, 0.24f}, {0.34f, 0.03f, 0.22f}, look.hair);
  } else {
    // Set back by 0.03, the hair reaches only to about z 0.16 in front of the eyes' centres at
    // 0.2, so it does not cover them.
    Shape(world, "Hair", &neck, MeshKind::Sphere, {0.f, 0.32f, -0.03f}, {0.47f, 0.28f, 0.47f}, look.hair);
  }
}

}  // namespace

// BuildPersonFigure does not call this, so a caller that passes its own animator there has to
// declare the parameters itself.
void DeclareFigureParameters(engine::Animator& animator) {
  for (auto name :
       {TagManager::WALKING_BOOL_ANIM, TagManager::RUNNING_BOOL_ANIM, TagManager::CARRYING_BOOL_ANIM,
        TagManager::WORKING_BOOL_ANIM, TagManager::IDLE_BOOL_ANIM}) {
    animator.DeclareBool(std::string(name));
  }
  animator.DeclareFloat(std::string(TagManager::ANIM_SPEED_FLOAT), 1.f);
}

PersonFigure BuildPersonFigure(engine::World& world, engine::SceneObject& parent, std::string name,
                               const FigureLook& look, engine::Animator* animator, CarryHold hold) {
  PersonFigure out;
  auto& figure = Place(world, std::move(name), &parent);
  auto& hips = Place(world, "Hips", &figure, {0.f, kHipHeight, 0.f});
  Shape(world, "Pelvis", &hips, MeshKind::Box, {0.f, 0.f, 0.f}, {0.42f, 0.2f, 0.28f}, look.trousers);
  auto& spine = Place(world, "Spine", &hips, {0.f, kSpineAboveHips, 0.f});
  Shape(world, "Torso", &spine, MeshKind::Capsule, {0.f, 0.3f, 0.f}, {0.48f, 0.76f, 0.32f}, look.shirt);
  if (look.apron) {
    // The torso's front is at 0.16 and the apron spans 0.15 to 0.18, so it shows 0.02 proud of the
    // shirt.
    Shape(world, "Apron", &spine, MeshKind::Box, {0.f, 0.16f, 0.165f}, {0.36f, 0.5f, 0.03f}, look.apronColor);
  }
  auto& neck = Place(world, "Neck", &spine, {0.f, kNeckAboveSpine, 0.f});
  Head(world, neck, look);
  auto& shoulderL = Arm(world, spine, "L", -kShoulderSide, look, out.leftHand);
  auto& shoulderR = Arm(world, spine, "R", kShoulderSide, look, out.rightHand);
  auto& hipL = Leg(world, hips, "L", -kHipSide, look);
  auto& hipR = Leg(world, hips, "R", kHipSide, look);

  auto& rig = figure.AddComponent<PoseRig>();
  if (animator) rig.animator = engine::HandleTo(animator);
  // The order must match the fields of Joints, all of them plain ints: swapping two entries still
  // compiles but drives the wrong limb.
  const Joints joints{rig.AddJoint(hips.GetTransform()),      rig.AddJoint(spine.GetTransform()),
                      rig.AddJoint(neck.GetTransform()),      rig.AddJoint(shoulderL.GetTransform()),
                      rig.AddJoint(shoulderR.GetTransform()), rig.AddJoint(hipL.GetTransform()),
                      rig.AddJoint(hipR.GetTransform())};
  AddPoses(rig, joints, hold);
  out.figure = &figure;
  out.rig = &rig;
  return out;
}

FigureLook StaffLook(engine::Color shirt, engine::Color trousers, engine::Color skin, engine::Color cap) {
  FigureLook look;
  look.shirt = shirt;
  look.trousers = trousers;
  look.skin = skin;
  // Head draws the cap in the hair colour, so the cap's colour travels in `hair`.
  look.hair = cap;
  look.cap = true;
  look.apron = true;
  return look;
}

PersonFigure BuildWorkerFigure(engine::World& world, engine::SceneObject& worker, engine::Color shirt) {
  engine::Animator* animator = worker.Find<engine::Animator>();
  if (!animator) animator = &worker.AddComponent<engine::Animator>();
  DeclareFigureParameters(*animator);
  // The shirt colour is passed again as the cap's, so both show the desk's colour.
  const FigureLook look = StaffLook(shirt, Rgb(60, 60, 75), Rgb(225, 180, 140), shirt);
  return BuildPersonFigure(world, worker, "Figure", look, animator, CarryHold::InFront);
}

}  // namespace content
