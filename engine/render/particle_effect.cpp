/*
 * Runs a particle pool whose first live_ entries are alive. Each frame ages and moves those first,
 * then emits what the rate owes, so particles emitted in that step keep their starting place until
 * the next frame. Stop ends emission while ageing goes on; disabling also drops the live
 * particles.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Frame times are float sums: a lifetime of 1 s must end on the 50th frame of 0.02 s, not the 51st.
constexpr float kTimeSlack = 1e-5f;

}  // namespace

void ParticleEffect::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  playTime_ = 0.f;
  owed_ = 0.f;
  if (burstCount > 0) EmitFromEffect(burstCount);
}

void ParticleEffect::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleEffect::Clear() {
  live_ = 0;
}

bool ParticleEffect::Emit(const Vector3& position, const Quaternion& rotation) {
  // Fitted here too, so that emitting works before AtCreation or right after maxParticles changes.
  FitPool();
  if (live_ >= pool_.size()) return false;
  Particle& p = pool_[live_++];
  p.position = position;
  p.rotation = rotation;
  p.velocity = Rotate(rotation, kForward) * startSpeed;
  p.color = startColor;
  p.size = startSize;
  p.age = 0.f;
  return true;
}

void ParticleEffect::AtCreation() {
  FitPool();
}

void ParticleEffect::WhenEnabled() {
  if (playWhenEnabled) Play();
}

void ParticleEffect::WhenDisabled() {
  Stop();
  Clear();
}

void ParticleEffect::EachFrame() {
  const float dt = GetWorld().GetClock().DeltaTime();
  FitPool();
  Age(dt);
  if (emitting_) {
    playTime_ += dt;
    owed_ += std::max(emissionRate, 0.f) * dt;
    // At 10 per second and frames of 0.02 s, owed_ grows by 0.2, so one particle is due every
    // fifth frame. The slack may leave owed_ a hair below 0, which later frames make up.
    const int due = static_cast<int>(std::floor(owed_ + kTimeSlack));
    if (due > 0) {
      owed_ -= static_cast<float>(due);
      EmitFromEffect(due);
    }
    // Checked after emission, so the frame that reaches the duration still emits its share.
    if (!looping && playTime_ + kTimeSlack >= duration) emitting_ = false;
  }
  // Until the last particle dies playing_ stays true, and a Play call in that time does nothing.
  if (playing_ && !emitting_ && live_ == 0) playing_ = false;
}

void ParticleEffect::FitPool() {
  const size_t wanted = static_cast<size_t>(std::max(maxParticles, 0));
  if (pool_.size() == wanted) return;
  pool_.resize(wanted);
  live_ = std::min(live_, wanted);
}

void ParticleEffect::Age(float deltaTime) {
  const bool fades = colorOverLifetime.has_value() && lifetime > 0.f;
  size_t i = 0;
  while (i < live_) {
    Particle& p = pool_[i];
    p.age += deltaTime;
    if (p.age + kTimeSlack >= lifetime) {
      // Swap the last live particle into this place; order in the pool carries no meaning.
      p = pool_[--live_];
      // i stays put so that the particle moved in here is aged this frame as well.
      continue;
    }
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    if (fades) {
      const Color over = colorOverLifetime->Evaluate(p.age / lifetime);
      p.color = {startColor.r * over.r, startColor.g * over.g, startColor.b * over.b, startColor.a * over.a};
    }
    ++i;
  }
}

void ParticleEffect::EmitFromEffect(int count) {
  const Transform& t = GetTransform();
  const Vector3 origin = t.Position();
  const Quaternion facing = t.Rotation();
  Random& random = GetWorld().GetRandom();
  for (int n = 0; n < count; ++n) {
    Quaternion direction = facing;
    if (spreadAngle > 0.f) {
      const float around = random.Range(0.f, 360.f);
      const float away = random.Range(0.f, spreadAngle);
      // Applied right to left: tilt away from the forward axis, spin about that axis, then turn to
      // the effect's facing.
      direction = facing * RotationAboutAxis(kForward, around) * RotationAboutAxis(kRight, away);
    }
    // Once the pool is full the rest of the count is dropped, not owed.
    if (!Emit(origin, direction)) return;
  }
}

}  // namespace engine
