#pragma once
// What the desk zones and the upgrades ask of a grooming desk's machine, whatever its kind.
namespace engine {
class SceneObject;
}  // namespace engine

class IMachineController {
 public:
  virtual ~IMachineController() = default;

  virtual void StartWashing() = 0;
  virtual void Press_Finished() = 0;
  // A desk speed level was bought.
  virtual void MachineUpgradeAnim() = 0;
  // Dresses an animal's body holder with this desk's look, for rebuilt piles and the wash.
  virtual void WashingEffects(engine::SceneObject& childObje) = 0;
};
