#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/schedule/describe_error.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Frame times are float sums: five 0.02 s frames must finish a 0.1 s tween or delay, not leave a
// hair of it for a sixth frame.
constexpr float kSlack = 1e-5f;
// Closer than this (cosine of the half angle) the spherical formula divides by almost zero.
constexpr float kNearlySameCosine = 0.9995f;

// Exact at both ends: t = 1 gives `to` itself, so a finished tween sits on its end value.
Vector3 Mix(const Vector3& from, const Vector3& to, float t) {
  return from * (1.f - t) + to * t;
}

Vector4 FromRotation(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion ToRotation(const Vector4& v) {
  return Quaternion(v.w, v.x, v.y, v.z);
}

// A steady turn from `from` about the axis, which follows an overshooting easing past either end.
// The axis and angle are worked out once, when the turn takes its start, so a frame costs one sine
// and cosine. Forced inline: handing the quaternions back through memory cost a third of a turn's
// update.
[[gnu::always_inline]] inline Quaternion TurnUnclamped(const Quaternion& from, const Quaternion& to,
                                                       const Vector3& axis, float angle, float t) {
  if (t == 1.f) return to;
  if (angle == 0.f) return glm::normalize(from * (1.f - t) + to * t);
  const float a = angle * t;
  const float sine = std::sin(a);
  return from * Quaternion(std::cos(a), axis.x * sine, axis.y * sine, axis.z * sine);
}

// A product of unit quaternions is off unit length only by rounding, so one Newton step for
// 1/sqrt of its squared length brings it back as well as a square root and a division would.
[[gnu::always_inline]] inline Quaternion Renormalised(const Quaternion& q) {
  return q * (1.5f - 0.5f * glm::dot(q, q));
}

// One hop per jump over the linear share of the duration: a parabola from 0 up to 1 and back.
float HopHeight(float progress, int jumps) {
  float phase = progress * static_cast<float>(jumps);
  float f = phase - std::floor(phase);
  return 4.f * f * (1.f - f);
}

// The line to the end, raised by the hops.
Vector3 Hopped(const Vector3& from, const Vector3& to, float eased, float progress, float power, int jumps) {
  Vector3 p = Mix(from, to, eased);
  p.y += power * HopHeight(progress, jumps);
  return p;
}

// The punch swings `vibrato` times around the start, shrinking to nothing at the end; the swings to
// the far side of the start are scaled by the elasticity.
float PunchSwing(float eased, int vibrato, float elasticity) {
  float wave = std::sin(kTwoPi * static_cast<float>(vibrato) * eased);
  if (wave < 0.f) wave *= elasticity;
  return (1.f - eased) * wave;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

template <class F>
bool TweenSystem::Guarded(const char* what, F&& call) {
  parentFrame_.parent = nullptr;
  try {
    call();
    return true;
  } catch (...) {
    world_.GetLog().Write(std::string("Error in ") + what + ": " + DescribeError(std::current_exception()));
    return false;
  }
}

TweenHandle TweenSystem::Start(TweenRequest request) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    callbacks_.emplace_back();
  }
  Record& r = records_[slot];
  uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.transform = request.transform;
  r.life = request.life.get();
  r.to = request.end;
  r.duration = std::max(request.duration, 0.f);
  r.kind = request.kind;
  r.active = true;
  if (request.kind == TweenKind::Jump || request.kind == TweenKind::LocalJump) {
    r.power = request.power;
    r.count = std::max(request.count, 1);
  } else if (request.kind == TweenKind::PunchScale) {
    r.power = std::clamp(request.power, 0.f, 1.f);
    r.count = std::max(request.count, 1);
  }

  Callbacks& c = callbacks_[slot];
  c.life = std::move(request.life);
  c.read = std::move(request.read);
  c.write = std::move(request.write);
  c.onComplete = nullptr;

  order_.push_back({slot, generation});
  ++activeCount_;
  return TweenHandle(this, slot, generation);
}

TweenSystem::Record* TweenSystem::Find(uint32_t slot, uint32_t generation) {
  if (slot >= records_.size()) return nullptr;
  Record& r = records_[slot];
  return r.active && r.generation == generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(uint32_t slot, uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

void TweenSystem::Free(uint32_t slot) {
  Record& r = records_[slot];
  if (!r.active) return;
  r.active = false;
  ++r.generation;
  Callbacks& c = callbacks_[slot];
  c.life.reset();
  c.read = nullptr;
  c.write = nullptr;
  c.onComplete = nullptr;
  freeSlots_.push_back(slot);
  --activeCount_;
  ++freedSinceDrop_;
}

void TweenSystem::KillTweensOf(const Transform& target) {
  for (const Entry& e : order_) {
    if (const Record* r = Find(e.slot, e.generation); r && r->transform == &target) Free(e.slot);
  }
}

void TweenSystem::TweenPhase(float deltaTime) {
  // Objects may have been destroyed and made anew since the last phase.
  parentFrame_.parent = nullptr;
  // Tweens started by completions during this phase sit past `count` and wait for the next one.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry e = order_[i];
    if (Find(e.slot, e.generation)) Advance(e.slot, deltaTime);
  }
  if (freedSinceDrop_ > 0) DropDeadEntries();
}

void TweenSystem::DropDeadEntries() {
  auto dead = [this](const Entry& e) { return Find(e.slot, e.generation) == nullptr; };
  order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
  freedSinceDrop_ = 0;
}

void TweenSystem::Advance(uint32_t slot, float deltaTime) {
  {
    Record& r = records_[slot];
    if (r.life && !r.life->alive) {
      Free(slot);
      return;
    }
    if (!r.started) {
      r.delay -= deltaTime;
      if (r.delay > kSlack) return;
      deltaTime = std::max(-r.delay, 0.f);
      r.delay = 0.f;
      r.started = true;
      if (!TakeStartValue(slot)) return;
    }
  }

  Record& r = records_[slot];
  r.elapsed += deltaTime;
  bool finished = false;
  while (r.elapsed + kSlack >= r.duration) {
    bool lastLoop = r.loops >= 0 && r.loopsDone + 1 >= r.loops;
    if (lastLoop) {
      finished = true;
      break;
    }
    // A frame that ends right on a loop's end shows that end; the next loop begins with the next
    // frame. A zero-length tween that loops forever rests there.
    if (r.duration <= 0.f || r.elapsed <= r.duration + kSlack) break;
    ++r.loopsDone;
    r.elapsed -= r.duration;
  }

  float progress = finished || r.duration <= 0.f ? 1.f : std::clamp(r.elapsed / r.duration, 0.f, 1.f);
  if (r.loopKind == LoopKind::Yoyo && (r.loopsDone & 1) != 0) progress = 1.f - progress;
  if (!Apply(slot, progress)) return;
  if (finished) Complete(slot);
}

bool TweenSystem::TakeStartValue(uint32_t slot) {
  Record& r = records_[slot];
  Transform* t = r.transform;
  switch (r.kind) {
    case TweenKind::Move:
    case TweenKind::Jump:
      r.from = Vector4(t->Position(), 0.f);
      return true;
    case TweenKind::LocalMove:
    case TweenKind::LocalJump:
      r.from = Vector4(t->LocalPosition(), 0.f);
      return true;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
      Quaternion from = r.kind == TweenKind::Rotate ? t->Rotation() : t->LocalRotation();
      Quaternion to = ToRotation(r.to);
      // q and -q are one rotation; turning toward the one nearer the start is the short way round.
      if (glm::dot(from, to) < 0.f) {
        to = -to;
        r.to = -r.to;
      }
      r.from = FromRotation(from);
      const Quaternion turn = glm::conjugate(from) * to;
      const Vector3 axis(turn.x, turn.y, turn.z);
      const float sine = glm::length(axis);
      if (turn.w > kNearlySameCosine || sine <= 0.f) {
        r.turnAngle = 0.f;
      } else {
        r.turnAngle = std::atan2(sine, turn.w);
        r.turnAxis = axis / sine;
      }
      return true;
    }
    case TweenKind::Scale:
    case TweenKind::PunchScale:
      r.from = Vector4(t->LocalScale(), 0.f);
      return true;
    case TweenKind::Value: {
      const uint32_t generation = r.generation;
      // Held outside the slot while it runs: a reading that kills its own tween, or starts one in
      // this slot, must not destroy the call under way.
      std::function<float()> read = std::move(callbacks_[slot].read);
      float value = 0.f;
      bool ok = Guarded("a tween's value reading", [&] {
        if (read) value = read();
      });
      // The reading may have killed this tween, or started others and moved the records.
      Record* again = Find(slot, generation);
      if (!again) return false;
      callbacks_[slot].read = std::move(read);
      if (!ok) {
        Free(slot);
        return false;
      }
      again->from.x = value;
      return true;
    }
  }
  return true;
}

inline void TweenSystem::PlaceInWorld(Transform& t, const Vector3& world) {
  const Transform* parent = t.Parent();
  if (!parent || parent->Parent()) {
    t.SetPosition(world);
    return;
  }
  ParentFrame& f = parentFrame_;
  // A root parent's placement is its local values, so its own changes are all that can move it.
  if (f.parent != parent || parent->LastChange() > f.at) {
    f.parent = parent;
    f.at = parent->ChangeCount();
    f.inverse = glm::conjugate(parent->LocalRotation());
    f.position = parent->LocalPosition();
    f.scale = parent->LocalScale();
    f.unitScale = f.scale.x == 1.f && f.scale.y == 1.f && f.scale.z == 1.f;
  }
  // The same sums, in the same order, as Transform::SetPosition makes for a root parent.
  Vector3 local = f.inverse * (world - f.position);
  if (!f.unitScale) {
    auto div = [](float a, float b) {
      const float q = a / (b == 0.f ? 1.f : b);
      return b == 0.f ? 0.f : q;
    };
    local = {div(local.x, f.scale.x), div(local.y, f.scale.y), div(local.z, f.scale.z)};
  }
  // Writing what is already there is no change: a still object stays measured.
  if (local != t.LocalPosition()) t.SetLocalPosition(local);
}

inline void TweenSystem::Place(Record& r, float progress) {
  Transform* t = r.transform;
  float eased = Eased(r.ease, progress);
  Vector3 from(r.from);
  Vector3 to(r.to);
  switch (r.kind) {
    case TweenKind::Move:
      PlaceInWorld(*t, Mix(from, to, eased));
      return;
    case TweenKind::LocalMove:
      t->SetLocalPosition(Mix(from, to, eased));
      return;
    case TweenKind::Rotate:
      t->SetRotation(TurnUnclamped(ToRotation(r.from), ToRotation(r.to), r.turnAxis, r.turnAngle, eased));
      return;
    case TweenKind::LocalRotate:
      if (eased == 1.f || r.turnAngle == 0.f) {
        t->SetLocalRotation(
            TurnUnclamped(ToRotation(r.from), ToRotation(r.to), r.turnAxis, r.turnAngle, eased));
      } else {
        t->SetLocalUnitRotation(Renormalised(
            TurnUnclamped(ToRotation(r.from), ToRotation(r.to), r.turnAxis, r.turnAngle, eased)));
      }
      return;
    case TweenKind::Scale:
      t->SetLocalScale(Mix(from, to, eased));
      return;
    case TweenKind::PunchScale:
      t->SetLocalScale(from + to * PunchSwing(eased, r.count, r.power));
      return;
    case TweenKind::Jump:
      PlaceInWorld(*t, Hopped(from, to, eased, progress, r.power, r.count));
      return;
    case TweenKind::LocalJump:
      t->SetLocalPosition(Hopped(from, to, eased, progress, r.power, r.count));
      return;
    case TweenKind::Value:
      return;
  }
}

bool TweenSystem::Apply(uint32_t slot, float progress) {
  Record& r = records_[slot];
  if (r.kind == TweenKind::Value) return ApplyValue(slot, progress);
  Place(r, progress);
  return true;
}

bool TweenSystem::ApplyValue(uint32_t slot, float progress) {
  Record& r = records_[slot];
  const float eased = Eased(r.ease, progress);
  const uint32_t generation = r.generation;
  const float value = r.from.x * (1.f - eased) + r.to.x * eased;
  // Held outside the slot while it runs, as the reading is.
  std::function<void(float)> write = std::move(callbacks_[slot].write);
  bool ok = Guarded("a tween's value writing", [&] {
    if (write) write(value);
  });
  // The writing may have killed this tween, or started others and moved the records.
  if (!Find(slot, generation)) return false;
  callbacks_[slot].write = std::move(write);
  if (!ok) Free(slot);
  return ok;
}

void TweenSystem::Complete(uint32_t slot) {
  // Freed before the call, so the completion sees its tween as over and may start new ones in its
  // slot or kill any other.
  std::function<void()> onComplete = std::move(callbacks_[slot].onComplete);
  Free(slot);
  if (onComplete) Guarded("a tween's completion", onComplete);
}

}  // namespace engine
