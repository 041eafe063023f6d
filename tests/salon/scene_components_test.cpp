/*
 * Runs the salon's scene components in a small test world and checks the transforms, materials,
 * particles and queues they leave behind. Each fixture owns its world and keeps references or
 * pointers to objects living in it. Most tests set state directly, run one or more frames so that
 * the component can react, and then read the result. Taps and pool calls take effect at once, so
 * those tests read the result without running a frame in between.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "salon/scene/billboard_text.h"
#include "salon/scene/look_at_camera.h"
#include "salon/scene/lookat_camera.h"
#include "salon/scene/particle_count_slider.h"
#include "salon/scene/pool_system.h"
#include "salon/scene/ringbuffer_foot_steps.h"
#include "salon/scene/rotate_around.h"
#include "tests/support/scene_fixtures.h"
#include "tests/support/test_world.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Leaves room for float rounding in composed rotations, yet is a hundredth of the 0.01 by which
// the footprint steps pass their limit.
constexpr float kTight = 1e-4f;

// Billboards: a label at (2, 1, 3) and the main camera, moved between frames.
class Billboards : public ::testing::Test {
 protected:
  Billboards() : camera(salon_test::CreateMainCamera(world.World(), {0.f, 10.f, -8.f}, {50.f, 0.f, 0.f})) {
    label.GetTransform().SetPosition({2.f, 1.f, 3.f});
  }

  // The label itself stays where it is. The one frame is what lets its component see the new
  // camera pose, so the label's axes must be read after this call, not before.
  void MoveCamera(const Vector3& at, const Vector3& degrees) {
    camera.GetTransform().SetPosition(at);
    camera.GetTransform().SetEulerAngles(degrees);
    world.RunFrames(1);
  }

  // Must stay the first member: members are initialised in declaration order, and both the camera
  // and the label are created from this world.
  salon_test::TestWorld world;
  engine::Camera& camera;
  SceneObject& label = world->CreateObject("Label");
};

// The camera's angles stay zero throughout, so only its position can explain the label's turn.
// From the label at (2, 1, 3) the first direction is (-2, 9, -11). None of the three is vertical,
// where a level right axis would not be defined by the direction.
TEST_F(Billboards, BillboardTextPointsAtTheCameraWithWorldUpKeptUp) {
  label.AddComponent<BillboardText>();
  for (const Vector3& at : {Vector3(0.f, 10.f, -8.f), Vector3(12.f, 3.f, 3.f), Vector3(-5.f, 6.f, 9.f)}) {
    MoveCamera(at, {0.f, 0.f, 0.f});
    const engine::Transform& t = label.GetTransform();
    EXPECT_TRUE(engine::ApproximatelyEqual(t.Forward(), glm::normalize(at - t.Position()), kTight)) << at.x;
    // Turned only about world up and sideways: its right axis stays level.
    EXPECT_NEAR(t.Right().y, 0.f, kTight) << at.x;
    // A label hanging upside down would also have a level right axis; this rules it out.
    EXPECT_GT(t.Up().y, 0.f) << at.x;
  }
}

// The two view-parallel classes are one behaviour under two names.
struct ViewParallel {
  const char* name;
  // Adds the component under test. A callable is needed because the two classes are separate
  // types, while the cases of one suite share a single parameter type.
  std::function<void(SceneObject&)> attach;
};
// Found by argument-dependent lookup, so it has to stay in the same namespace as the struct.
void PrintTo(const ViewParallel& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class ViewParallelBillboard : public Billboards, public ::testing::WithParamInterface<ViewParallel> {};

TEST_P(ViewParallelBillboard, StaysParallelToTheViewPlaneAsTheCameraMovesAndTurns) {
  GetParam().attach(label);
  // Pairs of camera position and Euler angles. The last one rolls the camera by 15 degrees, so a
  // label that kept world up would fail the check of the up axis.
  const Vector3 views[][2] = {{{0.f, 10.f, -8.f}, {50.f, 0.f, 0.f}},
                              {{9.f, 4.f, 1.f}, {20.f, 270.f, 0.f}},
                              {{-3.f, 2.f, 8.f}, {10.f, 160.f, 15.f}}};
  for (const auto& view : views) {
    MoveCamera(view[0], view[1]);
    const engine::Transform& t = label.GetTransform();
    // The label faces against the camera's view direction, wherever the camera stands. That
    // differs from pointing at the camera's position, as the text billboard does.
    EXPECT_TRUE(engine::ApproximatelyEqual(t.Forward(), -camera.Forward(), kTight)) << view[1].y;
    EXPECT_TRUE(engine::ApproximatelyEqual(t.Up(), camera.Up(), kTight)) << view[1].y;
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scene, ViewParallelBillboard,
    ::testing::Values(ViewParallel{"LookatCamera", [](SceneObject& o) { o.AddComponent<LookatCamera>(); }},
                      ViewParallel{"LookAtCamera", [](SceneObject& o) { o.AddComponent<LookAtCamera>(); }}),
    [](const ::testing::TestParamInfo<ViewParallel>& info) { return std::string(info.param.name); });

// The spinner: each step turns 30 x rotateSpeed x the frame's time about one local axis.
struct Spin {
  const char* name;
  // A float that selects the axis: 0 is x, 1 is y and 2 is z. The cases with 1.5 and 3 expect no
  // turn at all, so the value is not rounded to a nearby axis.
  float rotateAxis;
  float frameTime;
  int frames;
  Vector3 localAxis;
  // The total over all the frames, not per step: six steps of 0.5 make 3, four steps of 1.5 make
  // 6.
  float degrees;
};
void PrintTo(const Spin& c, std::ostream* out) { *out << c.name; }

class Spinner : public ::testing::TestWithParam<Spin> {};

TEST_P(Spinner, TurnsAboutItsOwnAxisByTheFramesTime) {
  const Spin& spin = GetParam();
  salon_test::TestWorld world(spin.frameTime);
  SceneObject& object = world->CreateObject("Spinner");
  // Tilted first, so that a local axis differs from the world's.
  const engine::Quaternion tilt = engine::RotationFromEuler({30.f, 45.f, 10.f});
  object.GetTransform().SetLocalRotation(tilt);
  auto& spinner = object.AddComponent<RotateAround>();
  spinner.rotateSpeed = 1.f;
  spinner.rotateAxis = spin.rotateAxis;
  world.RunFrames(spin.frames);
  // Multiplying on the right applies the turn in the tilted object's own frame. With the factors
  // swapped it would be a turn about the world's axis. For the cases of 0 degrees this is simply
  // the tilt.
  const engine::Quaternion expected = tilt * engine::RotationAboutAxis(spin.localAxis, spin.degrees);
  EXPECT_TRUE(engine::RotationsMatch(object.GetTransform().LocalRotation(), expected))
      << engine::AngleBetween(object.GetTransform().LocalRotation(), tilt) << " degrees turned";
}

// At 1/60 s a frame the 0.02 s wait ends every second frame: 12 frames make steps at frames 1, 3,
// ..., 11, six of 0.5 degrees. At 0.05 s a frame every frame steps, by 1.5 degrees.
INSTANTIATE_TEST_SUITE_P(
    Scene, Spinner,
    ::testing::Values(Spin{"AboutX", 0.f, 1.f / 60.f, 12, engine::kRight, 3.f},
                      Spin{"AboutY", 1.f, 1.f / 60.f, 12, engine::kUp, 3.f},
                      Spin{"AboutZ", 2.f, 1.f / 60.f, 12, engine::kForward, 3.f},
                      Spin{"SlowFramesTurnFurther", 1.f, 0.05f, 4, engine::kUp, 6.f},
                      Spin{"BetweenAxesNever", 1.5f, 1.f / 60.f, 12, engine::kUp, 0.f},
                      Spin{"UnknownAxisNever", 3.f, 1.f / 60.f, 12, engine::kUp, 0.f}),
    [](const ::testing::TestParamInfo<Spin>& info) { return std::string(info.param.name); });

// A plain test that does not use the fixture class above. The parameterised cases are registered
// under Scene/Spinner, so the two kinds do not mix in one suite.
TEST(Spinner, StopsWithItsObject) {
  salon_test::TestWorld world;
  SceneObject& object = world->CreateObject("Spinner");
  auto& spinner = object.AddComponent<RotateAround>();
  spinner.rotateSpeed = 1.f;
  spinner.rotateAxis = 1.f;
  world.RunFrames(3);
  // Deactivated, not destroyed, so the rotation can still be read after the further frames.
  object.SetActiveSelf(false);
  const engine::Quaternion stopped = object.GetTransform().LocalRotation();
  world.RunFrames(5);
  EXPECT_TRUE(engine::RotationsMatch(object.GetTransform().LocalRotation(), stopped, 1e-6f));
}

// The gauge over an effect of at most ten particles, green when empty and red when full.
class ParticleGauge : public ::testing::Test {
 protected:
  ParticleGauge() {
    SceneObject& prints = world->CreateObject("Prints");
    effect = &prints.AddComponent<engine::ParticleEffect>();
    // Makes each live particle worth a tenth of the gauge.
    effect->maxParticles = 10;
    // Far longer than the few frames a test runs, so no particle expires and the counts add up
    // from one emission to the next.
    effect->lifetime = 100.f;
    effect->startSpeed = 0.f;
    // Added outside a template, it played at once: only the test's own particles count.
    effect->Stop();
    SceneObject& gauge = world->CreateObject("Gauge");
    slider = &gauge.AddComponent<engine::Slider>();
    image = &gauge.AddComponent<engine::Image>();
    auto& counter = gauge.AddComponent<ParticleCountSlider>();
    counter.gradient = engine::Gradient({{engine::Color::Green(), 0.f}, {engine::Color::Red(), 1.f}}, {});
    counter.slider = engine::HandleTo(slider);
    counter.capacityImage = engine::HandleTo(image);
    counter.system = engine::HandleTo(effect);
    // Kept so that tests can work out the expected colour from the same gradient the gauge uses.
    gradient = counter.gradient;
  }

  // Emits on top of what is already alive; the frame afterwards lets the gauge read the new count.
  void EmitAndShow(int count) {
    for (int i = 0; i < count; ++i) effect->Emit(Vector3(0.f), engine::IdentityRotation());
    world.RunFrames(1);
  }

  salon_test::TestWorld world;
  engine::ParticleEffect* effect = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* image = nullptr;
  engine::Gradient gradient;
};

TEST_F(ParticleGauge, ShowsTheShareOfLiveParticlesInValueAndColour) {
  // The first number is what each pass adds, not the total. The live counts run 0, 3, 10 and again
  // 10, since the last five find the effect full, giving shares of 0, 0.3, 1 and 1. The first
  // element fixes the pair type for the braced ones after it.
  for (const auto& [emitted, share] : {std::pair{0, 0.f}, {3, 0.3f}, {7, 1.f}, {5, 1.f}}) {
    EmitAndShow(emitted);
    EXPECT_FLOAT_EQ(slider->Value(), share) << emitted;
    EXPECT_EQ(image->color, gradient.Evaluate(share)) << emitted;
  }
  effect->Clear();
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 0.f);
  EXPECT_EQ(image->color, engine::Color::Green());
}

TEST_F(ParticleGauge, AnEffectThatHoldsNothingReadsEmpty) {
  // Live count over maximum would be 0 / 0 here, which is not a number; the gauge must show 0 and
  // green instead.
  effect->maxParticles = 0;
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 0.f);
  EXPECT_EQ(image->color, engine::Color::Green());
}

// A footprint emitter on a walker: its prints' effect is a child that keeps every print.
class Footprints : public ::testing::Test {
 protected:
  // Builds a complete walker and returns its emitter. The collider is what a tap's ray hits, the
  // renderer carries the walker's own look, and the four materials have different names because
  // the tests tell looks apart by name.
  RingbufferFootSteps& Walker(const char* name, const Vector3& at) {
    SceneObject& walker = world->CreateObject(name);
    walker.GetTransform().SetPosition(at);
    walker.AddComponent<engine::MeshRenderer>();
    walker.AddComponent<engine::BoxCollider>(Vector3(1.f));
    auto& effect = world->CreateObject("Prints", &walker).AddComponent<engine::ParticleEffect>();
    effect.maxParticles = 50;
    effect.lifetime = 100.f;
    // Without speed a print stays where it was emitted, so its position can be checked after the
    // walker has moved on.
    effect.startSpeed = 0.f;
    effect.Stop();
    auto& steps = walker.AddComponent<RingbufferFootSteps>();
    steps.system = engine::HandleTo(&effect);
    steps.activeMat = engine::Material::Make("active");
    steps.selectedMat = engine::Material::Make("selected");
    steps.activeParticleMat = engine::Material::Make("activePrints");
    steps.selectedParticleMat = engine::Material::Make("selectedPrints");
    return steps;
  }

  // Jumps straight to the place, then gives the emitter one frame to notice. A jump of 2 therefore
  // leaves one print, not one for each unit passed.
  void WalkTo(RingbufferFootSteps& steps, const Vector3& at) {
    steps.GetTransform().SetPosition(at);
    world.RunFrames(1);
  }

  // The ray starts 5 above the walker and points straight down. Press and release use the same ray
  // with no frame between them, and callers check the materials right afterwards.
  void Tap(RingbufferFootSteps& steps) {
    const engine::Ray down{steps.GetTransform().Position() + Vector3(0.f, 5.f, 0.f), Vector3(0.f, -1.f, 0.f)};
    auto& physics = world->Use<engine::PhysicsWorld>();
    physics.PointerPressed(down);
    physics.PointerReleased(down);
  }

  static const std::string& OwnMaterial(RingbufferFootSteps& steps) {
    return steps.Object().Find<engine::MeshRenderer>()->SharedMaterial()->name;
  }
  static const std::string& PrintsMaterial(RingbufferFootSteps& steps) { return steps.system->SharedMaterial()->name; }

  salon_test::TestWorld world;
};

// Distance counts from the last print, not from the start. With a delta of 1, z = 1 gives nothing
// and 1.01 gives the right print; 1.5 is only 0.49 further, and 2.02 is 1.01 further, which gives
// the left print.
TEST_F(Footprints, PrintsFollowThePathRightThenLeftOnceItHasGoneFurtherThanDelta) {
  RingbufferFootSteps& steps = Walker("Walker", Vector3(0.f));
  world.RunFrames(1);
  WalkTo(steps, {0.f, 0.f, 1.f});
  EXPECT_EQ(steps.system->LiveCount(), 0) << "exactly delta away is not further";
  WalkTo(steps, {0.f, 0.f, 1.01f});
  WalkTo(steps, {0.f, 0.f, 1.5f});
  WalkTo(steps, {0.f, 0.f, 2.02f});
  ASSERT_EQ(steps.system->LiveCount(), 2);
  // Facing +z, right is +x.
  EXPECT_TRUE(engine::ApproximatelyEqual(steps.system->Particles()[0].position, Vector3(0.5f, 0.f, 1.01f), kTight));
  // The first print above is still at z = 1.01, although the walker that its effect hangs from has
  // gone on to 2.02.
  EXPECT_TRUE(engine::ApproximatelyEqual(steps.system->Particles()[1].position, Vector3(-0.5f, 0.f, 2.02f), kTight));
}

TEST_F(Footprints, APrintLiesBesideTheWalkersFacingAndTakesItsYaw) {
  RingbufferFootSteps& steps = Walker("Walker", Vector3(0.f));
  world.RunFrames(1);
  // Turned without a frame of its own, so the emitter meets the new facing and the new position
  // together.
  steps.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  WalkTo(steps, {2.f, 0.f, 0.f});
  ASSERT_EQ(steps.system->LiveCount(), 1);
  const engine::Particle& print = steps.system->Particles()[0];
  // Facing +x, its right is -z.
  EXPECT_TRUE(engine::ApproximatelyEqual(print.position, Vector3(2.f, 0.f, -0.5f), kTight));
  EXPECT_TRUE(engine::RotationsMatch(print.rotation, engine::RotationFromEuler({0.f, 90.f, 0.f})));
}

TEST_F(Footprints, ATapSelectsOneEmitterAndGivesTheOtherItsActiveLookBack) {
  RingbufferFootSteps& first = Walker("First", Vector3(0.f));
  // Five units apart, so that the downward ray of one tap does not reach the other walker.
  RingbufferFootSteps& second = Walker("Second", Vector3(5.f, 0.f, 0.f));
  world.RunFrames(1);
  Tap(first);
  // The selection is a static member, shared by all emitters; that is how a tap on one can reset
  // another.
  EXPECT_EQ(RingbufferFootSteps::selectedSystem, engine::HandleTo(&first));
  EXPECT_EQ(OwnMaterial(first), "selected");
  EXPECT_EQ(PrintsMaterial(first), "selectedPrints");
  // Tapped again: nothing changes, even a look set meanwhile.
  first.system->SetSharedMaterial(engine::Material::Make("meanwhile"));
  Tap(first);
  EXPECT_EQ(PrintsMaterial(first), "meanwhile");
  Tap(second);
  EXPECT_EQ(RingbufferFootSteps::selectedSystem, engine::HandleTo(&second));
  EXPECT_EQ(OwnMaterial(first), "active");
  // Losing the selection assigns the emitter's own active material. It does not bring back an
  // earlier look, so "meanwhile" is overwritten.
  EXPECT_EQ(PrintsMaterial(first), "activePrints");
  EXPECT_EQ(OwnMaterial(second), "selected");
  EXPECT_EQ(PrintsMaterial(second), "selectedPrints");
}

// A pool system built as a scene would carry it: its pools are set before its creation.
class Pools : public ::testing::Test {
 protected:
  // The pools are filled in inside the builder because the copies are made before CreateCopy
  // returns: tests count the children without running a frame. Pools assigned afterwards would
  // come too late for that set-up. The list is moved from, so the builder can serve only one call.
  PoolSystem& CreatePools(std::vector<PoolSystem::Pool> pools) {
    PoolSystem* made = nullptr;
    world->CreateCopy([&](engine::World& w) -> SceneObject& {
      SceneObject& object = w.CreateObject("Pools");
      made = &object.AddComponent<PoolSystem>();
      made->pools = std::move(pools);
      return object;
    });
    return *made;
  }
  // The size is the number of copies made in advance, not an upper limit, since a pool whose
  // objects are all in use grows.
  static PoolSystem::Pool Packages(int size) { return {"Package", salon_test::PackageTemplate(), size}; }

  salon_test::TestWorld world;
  SceneObject& shelf = world->CreateObject("Shelf");
};

TEST_F(Pools, CopiesWaitInactiveUnderThePoolAndComeOutInTurn) {
  PoolSystem& pools = CreatePools({Packages(2)});
  ASSERT_EQ(pools.Object().ChildCount(), 2u);
  SceneObject& head = pools.Object().Child(0);
  SceneObject& next = pools.Object().Child(1);
  EXPECT_FALSE(head.ActiveSelf());
  EXPECT_FALSE(next.ActiveSelf());

  // Moved away from the origin so that the two ways of re-parenting differ: keeping the local
  // position would put the package at x = 3, keeping the world position leaves it at 0.
  shelf.GetTransform().SetPosition({3.f, 0.f, 0.f});
  EXPECT_EQ(pools.SpawnFromPool("Package", &shelf.GetTransform()), &head);
  EXPECT_TRUE(head.ActiveWithParents());
  EXPECT_EQ(head.Parent(), &shelf);
  // Re-parented where it stood.
  EXPECT_TRUE(engine::ApproximatelyEqual(head.GetTransform().Position(), Vector3(0.f), kTight));
  const auto& queue = pools.poolDictionary.at("Package");
  ASSERT_EQ(queue.size(), 2u);
  // A spawned object goes to the back of its queue at once, while still in use, so the queue keeps
  // its length of 2.
  EXPECT_EQ(queue.back(), head.GetHandle());

  // The head is now the other one; after it, the first again once it has been put away.
  EXPECT_EQ(pools.SpawnFromPool("Package", nullptr), &next);
  EXPECT_EQ(next.Parent(), nullptr);
  // Being inactive is what makes an object available again. It is still a child of the shelf here,
  // and needs no return to the pool's object.
  head.SetActiveSelf(false);
  EXPECT_EQ(pools.SpawnFromPool("Package", &shelf.GetTransform()), &head);
}

// After two calls the queue holds both packages, both active. The third call drops them and adds a
// new copy, so one entry remains.
TEST_F(Pools, ObjectsStillInUseLeaveThePoolAndADryPoolGrows) {
  PoolSystem& pools = CreatePools({Packages(2)});
  SceneObject* first = pools.SpawnFromPool("Package", &shelf.GetTransform());
  SceneObject* second = pools.SpawnFromPool("Package", &shelf.GetTransform());
  // Both still in use: they leave the pool, and a new copy comes out.
  SceneObject* third = pools.SpawnFromPool("Package", &shelf.GetTransform());
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_TRUE(third->ActiveWithParents());
  EXPECT_EQ(pools.poolDictionary.at("Package").size(), 1u);
  // Growing is silent, unlike asking for an unknown tag.
  EXPECT_EQ(world.Log().Lines().size(), 0u);
}

TEST_F(Pools, AnUnknownTagWritesTheMissingPoolLineAndGivesNothing) {
  PoolSystem& pools = CreatePools({Packages(1)});
  EXPECT_EQ(pools.SpawnFromPool("Money", &shelf.GetTransform()), nullptr);
  // Compares the whole log, so a second line would fail the test as well.
  EXPECT_EQ(world.Log().Lines(), (std::vector<std::string>{"Pool with tag Money does not exist"}));
}

TEST_F(Pools, ASecondPoolOfOneTagStopsTheSetUpThere) {
  PoolSystem& pools =
      CreatePools({Packages(1), Packages(2), {"Money", salon_test::PackageTemplate(), 1}});
  // Only the first entry took effect: the repeated tag ended the set-up, so "Money", listed after
  // it, has no pool. The pool system itself is still created and returned.
  EXPECT_EQ(pools.poolDictionary.size(), 1u);
  // One copy from the first entry; the two of the repeated entry were not added to it.
  EXPECT_EQ(pools.poolDictionary.at("Package").size(), 1u);
  EXPECT_TRUE(world.Log().Contains("Package has already been added"));
}

TEST_F(Pools, TheFirstPoolSystemIsTheInstance) {
  PoolSystem& first = CreatePools({Packages(1)});
  // Created only to show that a later pool system does not replace the instance.
  CreatePools({Packages(1)});
  EXPECT_EQ(PoolSystem::instance, engine::HandleTo(&first));
}

}  // namespace
