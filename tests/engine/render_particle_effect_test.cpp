/*
 * Drives a particle effect through simulated frames and reads back its live count, playing state
 * and particles. Particles enter either by a direct Emit call or through Play, which releases the
 * burst at once and then emits at the set rate; both routes are bounded by maxParticles. The frame
 * counts rest on a step of 0.02 s, so lifetimes and rates are chosen to make births and deaths
 * fall on known frames. The fixture silences each effect first, and a test sets its values before
 * it calls Play or Emit.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/particle_effect.h"
#include "tests/support/test_world.h"

namespace {

using engine::ParticleEffect;
using engine::Vector3;

class ParticleEffectTest : public ::testing::Test {
 protected:
  // An effect that does nothing until told, so each test states what it runs.
  ParticleEffect& MakeEffect(int maxParticles, float lifetime) {
    auto& object = tw->CreateObject("vfx");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.playWhenEnabled = false;
    // Adding the component to an active object can start it before the flag above is cleared, so
    // the flag alone would not be enough.
    effect.Stop();
    effect.maxParticles = maxParticles;
    effect.lifetime = lifetime;
    effect.emissionRate = 0.f;
    return effect;
  }

  salon_test::TestWorld tw;
};

TEST_F(ParticleEffectTest, EmittingIntoAFullPoolDropsTheParticle) {
  ParticleEffect& effect = MakeEffect(5, 10.f);
  int accepted = 0;
  for (int i = 0; i < 8; ++i)
    accepted += effect.Emit({0.f, 0.f, float(i)}, engine::IdentityRotation()) ? 1 : 0;
  EXPECT_EQ(accepted, 5);
  EXPECT_EQ(effect.LiveCount(), 5);
  EXPECT_EQ(effect.MaxCount(), 5);
}

TEST_F(ParticleEffectTest, SteadyEmissionNeverExceedsTheMaximum) {
  ParticleEffect& effect = MakeEffect(3, 10.f);
  // 500 a second is 10 particles in a 0.02 s frame, more than the pool holds, and the 10 s
  // lifetime outlasts the 0.6 s run, so no death makes room.
  effect.emissionRate = 500.f;
  effect.Play();
  for (int frame = 0; frame < 30; ++frame) {
    tw.RunFrames(1);
    ASSERT_LE(effect.LiveCount(), effect.MaxCount());
  }
  EXPECT_EQ(effect.LiveCount(), 3);
}

struct LifetimeCase {
  float lifetime;
  int framesAlive;  // at 0.02 s a frame
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << c.lifetime << " s"; }

class ParticleLifetime : public ParticleEffectTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ParticleLifetime, AParticleDiesOnTheFrameItsLifetimeIsReached) {
  const LifetimeCase c = GetParam();
  ParticleEffect& effect = MakeEffect(10, c.lifetime);
  effect.Emit({0.f, 0.f, 0.f}, engine::IdentityRotation());
  // Stops one frame short of the death. For a lifetime of 0.03 s that is at age 0.02; the second
  // frame brings it to 0.04, past the limit. When framesAlive is 1, no frame runs here.
  tw.RunFrames(c.framesAlive - 1);
  EXPECT_EQ(effect.LiveCount(), 1);
  tw.RunFrames(1);
  EXPECT_EQ(effect.LiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(FixedFrames, ParticleLifetime,
                         ::testing::Values(LifetimeCase{0.02f, 1}, LifetimeCase{0.1f, 5},
                                           LifetimeCase{1.f, 50}, LifetimeCase{0.5f, 25},
                                           LifetimeCase{0.03f, 2}));

TEST_F(ParticleEffectTest, TheOldestDieFirstAndTheRestLiveOn) {
  ParticleEffect& effect = MakeEffect(10, 0.1f);
  effect.Emit({1.f, 0.f, 0.f}, engine::IdentityRotation());
  tw.RunFrames(2);
  effect.Emit({2.f, 0.f, 0.f}, engine::IdentityRotation());
  effect.Emit({3.f, 0.f, 0.f}, engine::IdentityRotation());
  // The first particle has now lived 2 + 3 frames, or 0.1 s, which is its lifetime; the other two
  // are at 3 frames, or 0.06 s.
  tw.RunFrames(3);
  ASSERT_EQ(effect.LiveCount(), 2);
  for (const engine::Particle& p : effect.Particles()) EXPECT_NEAR(p.age, 0.06f, 1e-5f);
  tw.RunFrames(2);
  EXPECT_EQ(effect.LiveCount(), 0);
}

TEST_F(ParticleEffectTest, APlayingEffectEmitsAtItsRate) {
  ParticleEffect& effect = MakeEffect(100, 10.f);
  // At 10 a second a frame earns a fifth of a particle, so the fraction has to be carried from
  // frame to frame to reach 10 after one second.
  effect.emissionRate = 10.f;
  effect.Play();
  tw.RunSeconds(1.0);
  EXPECT_EQ(effect.LiveCount(), 10);
  tw.RunSeconds(0.5);
  EXPECT_EQ(effect.LiveCount(), 15);
}

TEST_F(ParticleEffectTest, StoppingEndsEmissionAndTheLiveParticlesFinishTheirLives) {
  ParticleEffect& effect = MakeEffect(100, 0.2f);
  effect.emissionRate = 50.f;
  effect.Play();
  tw.RunFrames(10);
  EXPECT_TRUE(effect.IsPlaying());
  const int live = effect.LiveCount();
  EXPECT_GT(live, 0);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  // One particle a frame with a life of ten frames leaves a spread of ages. This frame takes the
  // oldest without a replacement, and ten more outlast the youngest.
  tw.RunFrames(1);
  EXPECT_LT(effect.LiveCount(), live);
  EXPECT_GT(effect.LiveCount(), 0);
  tw.RunFrames(10);
  EXPECT_EQ(effect.LiveCount(), 0);
}

TEST_F(ParticleEffectTest, AOneShotEffectStopsPlayingOnceItsLastParticleDies) {
  ParticleEffect& effect = MakeEffect(100, 0.1f);
  effect.looping = false;
  effect.duration = 0.2f;
  effect.burstCount = 4;
  effect.emissionRate = 0.f;
  effect.Play();
  EXPECT_EQ(effect.LiveCount(), 4);
  // Five frames end the particles' 0.1 s and five more end the effect's 0.2 s, so having no live
  // particles is not by itself enough to stop a one-shot effect.
  tw.RunFrames(5);
  EXPECT_EQ(effect.LiveCount(), 0);
  EXPECT_TRUE(effect.IsPlaying());  // its 0.2 s are not over
  tw.RunFrames(5);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, PlayingAgainWhilePlayingChangesNothing) {
  ParticleEffect& effect = MakeEffect(100, 10.f);
  effect.burstCount = 3;
  effect.Play();
  effect.Play();
  EXPECT_EQ(effect.LiveCount(), 3);
}

TEST_F(ParticleEffectTest, AnEmittedParticleMovesAlongItsRotation) {
  ParticleEffect& effect = MakeEffect(10, 10.f);
  effect.startSpeed = 2.f;
  const engine::Quaternion yaw90 = engine::RotationFromEuler({0.f, 90.f, 0.f});
  effect.Emit({0.f, 1.f, 0.f}, yaw90);
  tw.RunSeconds(1.0);
  ASSERT_EQ(effect.LiveCount(), 1);
  const engine::Particle& p = effect.Particles()[0];
  EXPECT_TRUE(engine::ApproximatelyEqual(p.position, Vector3(2.f, 1.f, 0.f), 1e-4f));
  EXPECT_TRUE(engine::RotationsMatch(p.rotation, yaw90));
}

TEST_F(ParticleEffectTest, EffectParticlesLeaveFromTheObjectAlongItsForwardAxis) {
  ParticleEffect& effect = MakeEffect(10, 10.f);
  effect.Object().GetTransform().SetPosition({5.f, 0.f, 0.f});
  effect.Object().GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  effect.burstCount = 1;
  effect.startSpeed = 1.f;
  // Play releases the burst at once from the object's current place and heading, so the transform
  // has to be set first. From x = 5, a speed of 1 for 1 s gives 6.
  effect.Play();
  tw.RunSeconds(1.0);
  EXPECT_TRUE(engine::ApproximatelyEqual(effect.Particles()[0].position, Vector3(6.f, 0.f, 0.f), 1e-4f));
}

TEST_F(ParticleEffectTest, ARunningEffectKeepsItsPool) {
  ParticleEffect& effect = MakeEffect(50, 0.3f);
  effect.emissionRate = 100.f;
  effect.Play();
  tw.RunFrames(1);
  // 100 a second living 0.3 s settles near 30 particles, within the pool of 50. About 200 more
  // pass through in the next 100 frames, and the unchanged address shows that the storage was not
  // reallocated.
  const engine::Particle* pool = effect.Particles().data();
  tw.RunFrames(100);
  EXPECT_EQ(effect.Particles().data(), pool);
}

TEST_F(ParticleEffectTest, DeactivatingTheObjectClearsTheEffect) {
  ParticleEffect& effect = MakeEffect(10, 10.f);
  effect.burstCount = 5;
  effect.Play();
  // No frame runs after this, so the particles must go at once, unlike Stop, which lets them live
  // out their time.
  effect.Object().SetActiveSelf(false);
  EXPECT_EQ(effect.LiveCount(), 0);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST(ParticleEffectDefaults, AnEffectPlaysWhenEnabled) {
  salon_test::TestWorld tw;
  auto& object = tw->CreateObject("smoke");
  object.SetActiveSelf(false);
  auto& effect = object.AddComponent<ParticleEffect>();
  EXPECT_FALSE(effect.IsPlaying());
  object.SetActiveSelf(true);
  EXPECT_TRUE(effect.IsPlaying());
}

TEST(ParticleEffectColour, ColourOverLifetimeTintsTheStartColour) {
  salon_test::TestWorld tw;
  auto& effect = tw->CreateObject("fade").AddComponent<ParticleEffect>();
  effect.Stop();
  effect.lifetime = 1.f;
  effect.startColor = engine::Color{1.f, 0.5f, 1.f, 1.f};
  effect.colorOverLifetime = engine::Gradient({{engine::Color::White(), 0.f}}, {{1.f, 0.f}, {0.f, 1.f}});
  effect.Emit({0.f, 0.f, 0.f}, engine::IdentityRotation());
  // Halfway through life, alpha has gone from 1 to 0.5, and the green is the white key's 1 times
  // the start colour's 0.5.
  tw.RunSeconds(0.5);
  const engine::Color c = effect.Particles()[0].color;
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

}  // namespace
