#include "game_assets/variables.h"

#include <cstdint>
#include <limits>

#include "game_assets/references.h"

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Signed overflow is undefined, so wrapping arithmetic is done on the unsigned representation;
// converting back is modular since C++20.
int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int WrapSubtract(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
int WrapMultiply(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

int IntQuotient(int dividend, int divider) {
  if (divider == 0) return 0;
  if (dividend == kIntMin && divider == -1) return kIntMin;
  const int q = dividend / divider;
  // The quotient comes back at single precision: exact up to 2^24, rounded to the nearest float
  // (ties to even) beyond. Near the top of the range that rounds up to 2^31, one past the largest
  // int; nothing rounds below the smallest int, which is itself a float.
  const float f = static_cast<float>(q);
  if (f >= 2147483648.f) return kIntMax;
  return static_cast<int>(f);
}

}  // namespace

void BoolVariable::SetValue(bool amount) {
  savedValue = amount;
}
void BoolVariable::SetValue(const BoolVariable& amount) {
  savedValue = amount.Value();
}
void BoolVariable::SetValue(const BoolReference& amount) {
  savedValue = amount.Value();
}
void BoolVariable::ToggleValue() {
  savedValue = !savedValue;
}

void FloatVariable::SetValue(float amount) {
  savedValue = amount;
}
void FloatVariable::SetValue(const FloatVariable& amount) {
  SetValue(amount.Value());
}
void FloatVariable::SetValue(const FloatReference& amount) {
  SetValue(amount.Value());
}
void FloatVariable::Increase(float amount) {
  savedValue += amount;
}
void FloatVariable::Increase(const FloatVariable& amount) {
  Increase(amount.Value());
}
void FloatVariable::Increase(const FloatReference& amount) {
  Increase(amount.Value());
}
void FloatVariable::Decrease(float amount) {
  savedValue -= amount;
}
void FloatVariable::Decrease(const FloatVariable& amount) {
  Decrease(amount.Value());
}
void FloatVariable::Decrease(const FloatReference& amount) {
  Decrease(amount.Value());
}
void FloatVariable::Multiply(float multiplier) {
  savedValue *= multiplier;
}
void FloatVariable::Multiply(const FloatVariable& multiplier) {
  Multiply(multiplier.Value());
}
void FloatVariable::Multiply(const FloatReference& multiplier) {
  Multiply(multiplier.Value());
}
void FloatVariable::Devide(float divider) {
  savedValue /= divider;
}
void FloatVariable::Devide(const FloatVariable& divider) {
  Devide(divider.Value());
}
void FloatVariable::Devide(const FloatReference& divider) {
  Devide(divider.Value());
}

void IntVariable::SetValue(int amount) {
  savedValue = amount;
}
void IntVariable::SetValue(const IntVariable& amount) {
  SetValue(amount.Value());
}
void IntVariable::SetValue(const IntReference& amount) {
  SetValue(amount.Value());
}
void IntVariable::Increase(int amount) {
  savedValue = WrapAdd(savedValue, amount);
}
void IntVariable::Increase(const IntVariable& amount) {
  Increase(amount.Value());
}
void IntVariable::Increase(const IntReference& amount) {
  Increase(amount.Value());
}
void IntVariable::Decrease(int amount) {
  savedValue = WrapSubtract(savedValue, amount);
}
void IntVariable::Decrease(const IntVariable& amount) {
  Decrease(amount.Value());
}
void IntVariable::Decrease(const IntReference& amount) {
  Decrease(amount.Value());
}
void IntVariable::Multiply(int multiplier) {
  savedValue = WrapMultiply(savedValue, multiplier);
}
void IntVariable::Multiply(const IntVariable& multiplier) {
  Multiply(multiplier.Value());
}
void IntVariable::Multiply(const IntReference& multiplier) {
  Multiply(multiplier.Value());
}
void IntVariable::Devide(int divider) {
  savedValue = IntQuotient(savedValue, divider);
}
void IntVariable::Devide(const IntVariable& divider) {
  Devide(divider.Value());
}
void IntVariable::Devide(const IntReference& divider) {
  Devide(divider.Value());
}

void Vector2Variable::SetValue(engine::Vector2 amount) {
  savedValue = amount;
}
void Vector2Variable::SetValue(const Vector2Variable& amount) {
  SetValue(amount.Value());
}
void Vector2Variable::Scale(float multiplier) {
  savedValue *= multiplier;
}
void Vector2Variable::Scale(int multiplier) {
  Scale(static_cast<float>(multiplier));
}
void Vector2Variable::Scale(const FloatVariable& multiplier) {
  Scale(multiplier.Value());
}
void Vector2Variable::Scale(const FloatReference& multiplier) {
  Scale(multiplier.Value());
}
void Vector2Variable::Scale(const IntVariable& multiplier) {
  Scale(multiplier.Value());
}
void Vector2Variable::Scale(const IntReference& multiplier) {
  Scale(multiplier.Value());
}

void Vector3Variable::SetValue(engine::Vector3 amount) {
  savedValue = amount;
}
void Vector3Variable::SetValue(const Vector3Variable& amount) {
  SetValue(amount.Value());
}
void Vector3Variable::Scale(float multiplier) {
  savedValue *= multiplier;
}
void Vector3Variable::Scale(int multiplier) {
  Scale(static_cast<float>(multiplier));
}
void Vector3Variable::Scale(const FloatVariable& multiplier) {
  Scale(multiplier.Value());
}
void Vector3Variable::Scale(const FloatReference& multiplier) {
  Scale(multiplier.Value());
}
void Vector3Variable::Scale(const IntVariable& multiplier) {
  Scale(multiplier.Value());
}
void Vector3Variable::Scale(const IntReference& multiplier) {
  Scale(multiplier.Value());
}
