#include "engine/render/pose_rig.h"

#include <cmath>
#include <limits>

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
  parametersStale_ = true;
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

void PoseRig::FindParameters(const Animator* source) {
  const auto& parameters = source->Parameters();
  if (!parametersStale_ && parametersOf_.Raw() == source && parametersFound_ == parameters.size() &&
      paceFound_ == paceParameter) {
    return;
  }
  auto find = [&parameters](const std::string& name) -> const Animator::Parameter* {
    if (name.empty()) return nullptr;
    auto it = parameters.find(name);
    return it == parameters.end() ? nullptr : &it->second;
  };
  for (PoseState& state : poses_) state.parameter = find(state.pose.parameter);
  pace_ = find(paceParameter);
  parametersOf_ = animator;
  parametersFound_ = parameters.size();
  paceFound_ = paceParameter;
  parametersStale_ = false;
}

bool PoseRig::Wanted(const PoseState& state, const Animator* source) const {
  if (state.pose.parameter.empty()) return true;
  // A name declared with another kind reads as false, as the animator's GetBool gives.
  return source && state.parameter && state.parameter->kind == Animator::Kind::Bool &&
         state.parameter->boolValue;
}

float PoseRig::Pace(const Animator* source) const {
  if (!source) return 1.f;
  float pace = source->speed;
  if (pace_) pace *= pace_->kind == Animator::Kind::Float ? pace_->floatValue : 0.f;
  return pace;
}

void PoseRig::AfterEachFrame() {
  const float dt = GetWorld().GetClock().DeltaTime();
  const Animator* source = animator.Raw();
  if (source) FindParameters(source);
  const float pace = Pace(source);
  const float fade = blendSeconds > 0.f ? dt / blendSeconds : 1.f;

  for (Joint& joint : joints_) {
    joint.angles = Vector3(0.f);
    joint.offset = Vector3(0.f);
  }
  for (PoseState& state : poses_) {
    const float target = Wanted(state, source) ? 1.f : 0.f;
    state.weight = settled_ ? StepTowards(state.weight, target, fade) : target;
    ShowEffect(state, target > 0.f);
    if (state.weight <= 0.f) continue;
    state.phase = std::fmod(state.phase + dt * state.pose.cyclesPerSecond * pace, 1.f);
    if (state.phase < 0.f) state.phase += 1.f;
    const float w = Eased(state.weight);
    // Most of a pose's joints swing in step with one another (or in two groups, as legs do), so
    // the last sine serves again when the next joint stands at the same point of the cycle.
    float swungAt = std::numeric_limits<float>::quiet_NaN();
    float swing = 0.f;
    for (const JointMove& move : state.pose.moves) {
      if (move.joint < 0 || move.joint >= static_cast<int>(joints_.size())) continue;
      const float at = kTwoPi * (state.phase * move.beats + move.phase);
      if (at != swungAt) {
        swing = std::sin(at);
        swungAt = at;
      }
      Joint& joint = joints_[static_cast<size_t>(move.joint)];
      const Vector3 angles = move.angles + move.swingAngles * swing + move.turnAngles * state.phase;
      joint.angles = InterpolateUnclamped(joint.angles, angles, w);
      joint.offset = InterpolateUnclamped(joint.offset, move.offset + move.swingOffset * swing, w);
    }
  }
  settled_ = true;

  // A joint already showing this frame's values is left untouched, so the transforms derived from
  // it keep what they worked out; a joint something else moved is put back, as before.
  for (Joint& joint : joints_) {
    Transform* t = joint.transform.Raw();
    if (!t) continue;
    const Vector3 position = joint.restPosition + joint.offset;
    if (t->LocalPosition() != position) t->SetLocalPosition(position);
    if (!joint.built || joint.anglesBuilt != joint.angles) {
      // What SetLocalRotation would keep, so the joint ends with the same rotation as if it were set.
      joint.rotationBuilt = glm::normalize(joint.restRotation * RotationFromEuler(joint.angles));
      joint.anglesBuilt = joint.angles;
      joint.built = true;
    }
    if (t->LocalRotation() != joint.rotationBuilt) t->SetLocalUnitRotation(joint.rotationBuilt);
  }
}

}  // namespace engine
