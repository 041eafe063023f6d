#pragma once
// The calls that start tweens on a transform or a value. Each returns a handle for the tween's set-up:
//   TweenLocalJump(t, {0, 0, 0}, 1.5f, 1, 0.35f).OnComplete([...] { ... });
//   TweenLocalMove(body, {0, -0.05f, 0}, 0.2f).SetLoops(10, LoopKind::Yoyo);
// Every tween takes its start value at its first update, follows out-quadratic easing unless told
// otherwise, and dies with its target's object.
#include <functional>

#include "engine/core/vector.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// To a world position.
TweenHandle TweenMove(Transform& target, const Vector3& end, float duration);
TweenHandle TweenLocalMove(Transform& target, const Vector3& end, float duration);
// To a world rotation given as Euler angles in degrees, the shortest way round.
TweenHandle TweenRotate(Transform& target, const Vector3& endDegrees, float duration);
TweenHandle TweenLocalRotate(Transform& target, const Vector3& endDegrees, float duration);
// To a local scale.
TweenHandle TweenScale(Transform& target, const Vector3& end, float duration);
TweenHandle TweenScale(Transform& target, float end, float duration);
// Swings the local scale `vibrato` times around its start, from start + punch down to nothing, and
// ends on the start scale. Elasticity in [0, 1] scales the swings below the start: 0 never goes
// below it, 1 swings as far below as above.
TweenHandle TweenPunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
// To a world position in `jumps` hops: the straight line to the end follows the tween's easing, and
// on top of it the height rises by `power` and falls back once per hop. Ends exactly on the end.
TweenHandle TweenJump(Transform& target, const Vector3& end, float power, int jumps, float duration);
TweenHandle TweenLocalJump(Transform& target, const Vector3& end, float power, int jumps, float duration);
// A float read and written through the two calls (a slider's value, a fill), killed with `owner`.
TweenHandle TweenValue(SceneObject& owner, std::function<float()> read, std::function<void(float)> write,
                       float end, float duration);
// The same, belonging to no object: it runs until it completes or is killed.
TweenHandle TweenValue(World& world, std::function<float()> read, std::function<void(float)> write, float end,
                       float duration);

// Kills every tween running on the transform, without their completions.
void KillTweens(Transform& target);

}  // namespace engine
