/*
 * Turns each call into a TweenRequest and hands it to the tween system of the target's or owner's
 * world. Nothing moves during the call: the start value is read at the first update, so only the
 * end is given here. Transform tweens go through StartOn and value tweens through StartValue.
 */
#include "engine/tween/tweens.h"

#include <utility>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

TweenHandle StartOn(Transform& target, TweenKind kind, const Vector4& end, float duration, float power = 0.f,
                    int count = 1) {
  TweenRequest request;
  request.kind = kind;
  request.transform = &target;
  // Ties the tween to the target's object, so Advance frees it once that object's life ends
  // instead of touching the transform.
  request.life = target.Object().LifeOf();
  request.end = end;
  request.duration = duration;
  request.power = power;
  request.count = count;
  return target.Object().GetWorld().Use<TweenSystem>().Start(std::move(request));
}

// A quaternion holds no full turns, and the start takes the shorter way round: from 0, an end of
// 270 degrees about one axis turns 90 degrees backwards.
Vector4 AsRotation(const Vector3& degrees) {
  Quaternion q = RotationFromEuler(degrees);
  return {q.x, q.y, q.z, q.w};
}

TweenHandle StartValue(World& world, Life life, std::function<float()> read, std::function<void(float)> write,
                       float end, float duration) {
  TweenRequest request;
  request.kind = TweenKind::Value;
  request.life = std::move(life);
  request.end = Vector4(end, 0.f, 0.f, 0.f);
  request.duration = duration;
  request.read = std::move(read);
  request.write = std::move(write);
  return world.Use<TweenSystem>().Start(std::move(request));
}

}  // namespace

TweenHandle TweenMove(Transform& target, const Vector3& end, float duration) {
  return StartOn(target, TweenKind::Move, Vector4(end, 0.f), duration);
}

TweenHandle TweenLocalMove(Transform& target, const Vector3& end, float duration) {
  return StartOn(target, TweenKind::LocalMove, Vector4(end, 0.f), duration);
}

TweenHandle TweenRotate(Transform& target, const Vector3& endDegrees, float duration) {
  return StartOn(target, TweenKind::Rotate, AsRotation(endDegrees), duration);
}

TweenHandle TweenLocalRotate(Transform& target, const Vector3& endDegrees, float duration) {
  return StartOn(target, TweenKind::LocalRotate, AsRotation(endDegrees), duration);
}

TweenHandle TweenScale(Transform& target, const Vector3& end, float duration) {
  return StartOn(target, TweenKind::Scale, Vector4(end, 0.f), duration);
}

TweenHandle TweenScale(Transform& target, float end, float duration) {
  return TweenScale(target, Vector3(end), duration);
}

TweenHandle TweenPunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
  // The request has no punch fields of its own: elasticity travels as power, which Start clamps to
  // [0, 1], and vibrato as count, raised to at least 1.
  return StartOn(target, TweenKind::PunchScale, Vector4(punch, 0.f), duration, elasticity, vibrato);
}

// With power 2, 3 jumps and 0.6 seconds, each hop lasts 0.2 seconds and rises 2 above the line at
// its middle.
TweenHandle TweenJump(Transform& target, const Vector3& end, float power, int jumps, float duration) {
  return StartOn(target, TweenKind::Jump, Vector4(end, 0.f), duration, power, jumps);
}

TweenHandle TweenLocalJump(Transform& target, const Vector3& end, float power, int jumps, float duration) {
  return StartOn(target, TweenKind::LocalJump, Vector4(end, 0.f), duration, power, jumps);
}

TweenHandle TweenValue(SceneObject& owner, std::function<float()> read, std::function<void(float)> write,
                       float end, float duration) {
  return StartValue(owner.GetWorld(), owner.LifeOf(), std::move(read), std::move(write), end, duration);
}

TweenHandle TweenValue(World& world, std::function<float()> read, std::function<void(float)> write, float end,
                       float duration) {
  // With no life to watch, the tween runs until it completes or is killed, so whatever the
  // callbacks capture must last as long.
  return StartValue(world, nullptr, std::move(read), std::move(write), end, duration);
}

void KillTweens(Transform& target) {
  // Matches by transform, so value tweens owned by the same object keep running. A null system
  // means there is nothing to kill.
  if (auto* system = target.Object().GetWorld().Existing<TweenSystem>()) system->KillTweensOf(target);
}

}  // namespace engine
