#pragma once
// Values that a field holds either as a constant or as a link to a shared variable asset.
#include <stdexcept>

#include "engine/core/vector.h"
#include "game_assets/variables.h"

// The shared shape of the five references below. The variable is not owned: assets outlive the
// fields that point at them.
template <class T, class V>
class ValueReference {
 public:
  ValueReference() = default;
  explicit ValueReference(T value) : ConstantValue(value) {}

  // Read at each access, so a linked variable's later changes show through. Reading a link that
  // points at nothing throws std::logic_error.
  [[nodiscard]] T Value() const {
    if (UseConstant) return ConstantValue;
    if (Variable == nullptr) throw std::logic_error("reference reads a variable that is not set");
    return Variable->Value();
  }
  operator T() const { return Value(); }

  bool UseConstant = true;
  T ConstantValue{};
  V* Variable = nullptr;
};

class BoolReference : public ValueReference<bool, BoolVariable> {
 public:
  using ValueReference::ValueReference;
};

class FloatReference : public ValueReference<float, FloatVariable> {
 public:
  using ValueReference::ValueReference;
};

class IntReference : public ValueReference<int, IntVariable> {
 public:
  using ValueReference::ValueReference;
};

class Vector2Reference : public ValueReference<engine::Vector2, Vector2Variable> {
 public:
  using ValueReference::ValueReference;
};

class Vector3Reference : public ValueReference<engine::Vector3, Vector3Variable> {
 public:
  using ValueReference::ValueReference;
};
