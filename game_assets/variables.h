#pragma once
// The five variable assets and the operations that change their values.
#include <string_view>

#include "engine/core/vector.h"
#include "game_assets/game_variable.h"

class BoolReference;
class FloatReference;
class IntReference;

// A shared flag.
class BoolVariable : public ValueVariable<bool> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameVariables/BoolVariable";
  static constexpr std::string_view kDefaultName = "NewBoolVariable";

  explicit BoolVariable(bool useInitialValue = false, bool initialValue = false)
      : ValueVariable(useInitialValue, initialValue) {}

  void SetValue(bool amount);
  void SetValue(const BoolVariable& amount);
  void SetValue(const BoolReference& amount);
  void ToggleValue();
};

// A shared float with single-precision IEEE arithmetic: a zero divider gives an infinity, or NaN for 0 / 0.
class FloatVariable : public ValueVariable<float> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameVariables/FloatVariable";
  static constexpr std::string_view kDefaultName = "NewFloatVariable";

  explicit FloatVariable(bool useInitialValue = false, float initialValue = 0.f)
      : ValueVariable(useInitialValue, initialValue) {}

  void SetValue(float amount);
  void SetValue(const FloatVariable& amount);
  void SetValue(const FloatReference& amount);
  void Increase(float amount);
  void Increase(const FloatVariable& amount);
  void Increase(const FloatReference& amount);
  void Decrease(float amount);
  void Decrease(const FloatVariable& amount);
  void Decrease(const FloatReference& amount);
  void Multiply(float multiplier);
  void Multiply(const FloatVariable& multiplier);
  void Multiply(const FloatReference& multiplier);
  void Devide(float divider);
  void Devide(const FloatVariable& divider);
  void Devide(const FloatReference& divider);
};

// A shared int with 32-bit two's-complement arithmetic: sums, differences and products wrap around silently.
class IntVariable : public ValueVariable<int> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameVariables/IntVariable";
  static constexpr std::string_view kDefaultName = "NewIntVariable";

  explicit IntVariable(bool useInitialValue = false, int initialValue = 0)
      : ValueVariable(useInitialValue, initialValue) {}

  void SetValue(int amount);
  void SetValue(const IntVariable& amount);
  void SetValue(const IntReference& amount);
  void Increase(int amount);
  void Increase(const IntVariable& amount);
  void Increase(const IntReference& amount);
  void Decrease(int amount);
  void Decrease(const IntVariable& amount);
  void Decrease(const IntReference& amount);
  void Multiply(int multiplier);
  void Multiply(const IntVariable& multiplier);
  void Multiply(const IntReference& multiplier);
  // The truncated quotient, passed through a 32-bit float; a zero divider gives 0 and the
  // smallest int divided by -1 stays the smallest int.
  void Devide(int divider);
  void Devide(const IntVariable& divider);
  void Devide(const IntReference& divider);
};

// A shared 2D vector; an int factor is turned into a float before it scales the components.
class Vector2Variable : public ValueVariable<engine::Vector2> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameVariables/Vector2Variable";
  static constexpr std::string_view kDefaultName = "NewVector2Variable";

  explicit Vector2Variable(bool useInitialValue = false, engine::Vector2 initialValue = {})
      : ValueVariable(useInitialValue, initialValue) {}

  void SetValue(engine::Vector2 amount);
  void SetValue(const Vector2Variable& amount);
  void Scale(float multiplier);
  void Scale(int multiplier);
  void Scale(const FloatVariable& multiplier);
  void Scale(const FloatReference& multiplier);
  void Scale(const IntVariable& multiplier);
  void Scale(const IntReference& multiplier);
};

// A shared 3D vector; an int factor is turned into a float before it scales the components.
class Vector3Variable : public ValueVariable<engine::Vector3> {
 public:
  static constexpr std::string_view kMenuPath = "GameAssets/GameVariables/Vector3Variable";
  static constexpr std::string_view kDefaultName = "NewVector3Variable";

  explicit Vector3Variable(bool useInitialValue = false, engine::Vector3 initialValue = {})
      : ValueVariable(useInitialValue, initialValue) {}

  void SetValue(engine::Vector3 amount);
  void SetValue(const Vector3Variable& amount);
  void Scale(float multiplier);
  void Scale(int multiplier);
  void Scale(const FloatVariable& multiplier);
  void Scale(const FloatReference& multiplier);
  void Scale(const IntVariable& multiplier);
  void Scale(const IntReference& multiplier);
};
