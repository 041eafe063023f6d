#pragma once
// A service that lives beside the scene objects of a world (physics, tweens, navigation, drawing data)
// and is driven at its phases of the frame.
namespace engine {

class SceneObject;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Once per fixed physics step, before the components' physics-step hooks.
  virtual void PhysicsStep(float /*fixedStep*/) {}
  // In the tween phase, after tasks.
  virtual void TweenPhase(float /*deltaTime*/) {}
  // After a scene has been built and its objects created.
  virtual void SceneLoaded(int /*sceneIndex*/) {}
};

}  // namespace engine
