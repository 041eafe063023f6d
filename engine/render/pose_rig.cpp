#include "engine/render/pose_rig.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/particle_effect.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Eases a fade's straight ramp so a pose leaves and arrives without a jolt.
float Eased(float t) {
  return t * t * (3.f - 2.f * t);
}

}  // namespace

int PoseRig::AddJoint(Transform& joint) {
  Joint j;
  j.transform = HandleTo(&joint);
  j.restPosition = joint.LocalPosition();
  j.restRotation = joint.LocalRotation();
  joints_.push_back(j);
  return static_cast<int>(joints_.size()) - 1;
}

size_t PoseRig::AddPose(Pose pose) {
  PoseState state;
  state.pose = std::move(pose);
  poses_.push_back(std::move(state));
  return poses_.size() - 1;
}

float PoseRig::Weight(size_t pose) const {
  return pose < poses_.size() ? poses_[pose].weight : 0.f;
}

float PoseRig::Phase(size_t pose) const {
  return pose < poses_.size() ? poses_[pose].phase : 0.f;
}

void PoseRig::AtCreation() {
  if (!animator) animator = HandleTo(Object().FindInDescendants<Animator>());
}

void PoseRig::ShowEffect(PoseState& state, bool on) {
  ParticleEffect* effect = state.pose.effect.Raw();
  if (!effect || on == state.effectPlaying) return;
  state.effectPlaying = on;
  if (on) {
    effect->Play();
  } else {
    effect->Stop();
  }
}

bool PoseRig::Wanted(const Pose& pose) const {
  if (pose.parameter.empty()) return true;
  const Animator* source = animator.Raw();
  return source && source->GetBool(pose.parameter);
}

float PoseRig::Pace() const {
  const Animator* source = animator.Raw();
  if (!source) return 1.f;
  float pace = source->speed;
  if (!paceParameter.empty() && source->Has(paceParameter)) pace *= source->GetFloat(paceParameter);
  return pace;
}

void PoseRig::AfterEachFrame() {
  const float dt = GetWorld().GetClock().DeltaTime();
  const float pace = Pace();
  const float fade = blendSeconds > 0.f ? dt / blendSeconds : 1.f;

  for (Joint& joint : joints_) {
    joint.angles = Vector3(0.f);
    joint.offset = Vector3(0.f);
  }
  for (PoseState& state : poses_) {
    const float target = Wanted(state.pose) ? 1.f : 0.f;
    state.weight = settled_ ? StepTowards(state.weight, target, fade) : target;
    ShowEffect(state, target > 0.f);
    if (state.weight <= 0.f) continue;
    state.phase = std::fmod(state.phase + dt * state.pose.cyclesPerSecond * pace, 1.f);
    if (state.phase < 0.f) state.phase += 1.f;
    const float w = Eased(state.weight);
    for (const JointMove& move : state.pose.moves) {
      if (move.joint < 0 || move.joint >= static_cast<int>(joints_.size())) continue;
      const float swing = std::sin(kTwoPi * (state.phase * move.beats + move.phase));
      Joint& joint = joints_[static_cast<size_t>(move.joint)];
      const Vector3 angles = move.angles + move.swingAngles * swing + move.turnAngles * state.phase;
      joint.angles = InterpolateUnclamped(joint.angles, angles, w);
      joint.offset = InterpolateUnclamped(joint.offset, move.offset + move.swingOffset * swing, w);
    }
  }
  settled_ = true;

  for (const Joint& joint : joints_) {
    Transform* t = joint.transform.Raw();
    if (!t) continue;
    t->SetLocalPosition(joint.restPosition + joint.offset);
    t->SetLocalRotation(joint.restRotation * RotationFromEuler(joint.angles));
  }
}

}  // namespace engine
