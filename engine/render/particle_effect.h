#pragma once
// A particle effect: while playing it emits particles from its object along its forward axis at a
// steady rate; it can also emit single particles anywhere. Particles live in world space for a fixed
// lifetime in a pool of maxParticles made once, so a running effect allocates nothing per frame.
// When the pool is full, new particles are dropped. The material of slot 0 draws the particles.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/color.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

struct Particle {
  Vector3 position{0.f};
  Vector3 velocity{0.f};
  Quaternion rotation = IdentityRotation();
  Color color;
  float size = 1.f;
  // Seconds since emission.
  float age = 0.f;
};

class ParticleEffect : public Renderer {
 public:
  ParticleEffect() { castsShadow = false; }

  int maxParticles = 100;
  // Particles per second while playing.
  float emissionRate = 10.f;
  // Particles emitted at once by each Play of a stopped effect.
  int burstCount = 0;
  // Seconds each particle lives.
  float lifetime = 1.f;
  // World units per second along the emission direction.
  float startSpeed = 1.f;
  float startSize = 0.5f;
  Color startColor;
  // Multiplies startColor over a particle's life (t = age / lifetime), when set.
  std::optional<Gradient> colorOverLifetime;
  // Half-angle in degrees of the cone around the forward axis that emission directions fall in.
  float spreadAngle = 0.f;
  // World units per second squared, applied to every particle.
  Vector3 gravity{0.f};
  // A looping effect emits until stopped; another emits for `duration` seconds, then stops once its
  // last particle has died.
  bool looping = true;
  float duration = 1.f;
  bool playWhenEnabled = true;

  // Starts emitting; an effect already playing carries on unchanged.
  void Play();
  // Stops emitting; particles alive finish their lives.
  void Stop();
  // Kills every particle at once.
  void Clear();
  [[nodiscard]] bool IsPlaying() const { return playing_; }

  // One particle at a world position, moving along the rotation's forward axis at startSpeed; works
  // whether or not the effect plays. False when the pool is full.
  bool Emit(const Vector3& position, const Quaternion& rotation);

  [[nodiscard]] int LiveCount() const { return static_cast<int>(live_); }
  [[nodiscard]] int MaxCount() const { return maxParticles; }
  [[nodiscard]] std::span<const Particle> Particles() const { return {pool_.data(), live_}; }

 protected:
  void AtCreation() override;
  void WhenEnabled() override;
  void EachFrame() override;
  void WhenDisabled() override;

 private:
  // Keeps the pool at maxParticles, allocating only when that number changed.
  void FitPool();
  void Age(float deltaTime);
  void EmitFromEffect(int count);

  std::vector<Particle> pool_;
  // The first live_ entries of the pool are alive.
  size_t live_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  float playTime_ = 0.f;
  // Fractional particles carried to the next frame.
  float owed_ = 0.f;
};

}  // namespace engine
