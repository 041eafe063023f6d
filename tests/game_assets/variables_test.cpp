/*
 * Checks the arithmetic of the numeric variables, the scaling of the vector variables and the
 * value a variable holds after its library is enabled. Most of the arithmetic is table driven: a
 * row names an operation, a fresh variable receives a start value, the operation runs, and the
 * result is compared with a literal or with the result of the plain-value overload. The argument
 * forms, plain value, variable, constant reference and linked reference, have to agree with one
 * another. The typed tests at the end build their own libraries, because for them the moment of
 * enabling matters.
 */
#include "game_assets/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/data_asset.h"
#include "game_assets/references.h"

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
// A float has a 24-bit significand, so from 2^24 = 16777216 upwards not every int has an exact
// float. The rows built on this constant show where a division goes through float.
constexpr int k2To24 = 1 << 24;

// A variable holding a value, made through a library as the game makes them.
class VariablesTest : public ::testing::Test {
 protected:
  // Enabling comes before any variable exists, so the tests of this fixture create theirs in a
  // library that is already enabled.
  VariablesTest() { library.EnableAll(); }

  // Creates a new variable on each call, even though the name repeats. Tests hold several of these
  // references at once and rely on them being separate variables.
  IntVariable& Int(int value) {
    auto& v = library.Create<IntVariable>("int");
    v.SetValue(value);
    return v;
  }
  FloatVariable& Float(float value) {
    auto& v = library.Create<FloatVariable>("float");
    v.SetValue(value);
    return v;
  }

  engine::AssetLibrary library;
};

struct IntCase {
  const char* what;
  int held;
  // The parameter type selects the overload taking a plain int, since &IntVariable::Devide alone
  // would name all the overloads.
  void (IntVariable::*operation)(int);
  int argument;
  int expected;
};

TEST_F(VariablesTest, IntArithmetic) {
  // Some rows worked through: 2^24 + 3 = 16777219 lies halfway between the floats 16777218 and
  // 16777220 and goes to 16777220, the one with the even significand. Twice the largest int is
  // 4294967294, which is -2 modulo 2^32. 0 minus the smallest int is 2^31, which wraps back to the
  // smallest. The largest int becomes 2^31 as a float, one more than an int can hold, so the
  // result is clamped before it is stored.
  const IntCase cases[] = {
      {"7 / 2 truncates", 7, &IntVariable::Devide, 2, 3},
      {"-7 / 2 truncates toward zero", -7, &IntVariable::Devide, 2, -3},
      {"-7 / -2", -7, &IntVariable::Devide, -2, 3},
      {"division by zero gives 0", 7, &IntVariable::Devide, 0, 0},
      {"smallest int / -1 stays the smallest", kMin, &IntVariable::Devide, -1, kMin},
      {"smallest int / 1 is exact as a float", kMin, &IntVariable::Devide, 1, kMin},
      {"2^24 + 1 passes through a float", k2To24 + 1, &IntVariable::Devide, 1, k2To24},
      {"2^24 + 3 rounds half to even", k2To24 + 3, &IntVariable::Devide, 1, k2To24 + 4},
      {"-(2^24 + 1) passes through a float", -(k2To24 + 1), &IntVariable::Devide, 1, -k2To24},
      {"largest int rounds to 2^31 and is clamped", kMax, &IntVariable::Devide, 1, kMax},
      {"largest + 1 wraps to the smallest", kMax, &IntVariable::Increase, 1, kMin},
      {"smallest - 1 wraps to the largest", kMin, &IntVariable::Decrease, 1, kMax},
      {"decreasing by the smallest wraps", 0, &IntVariable::Decrease, kMin, kMin},
      {"product wraps", kMax, &IntVariable::Multiply, 2, -2},
      {"smallest * -1 wraps to itself", kMin, &IntVariable::Multiply, -1, kMin},
      {"plain sum", -5, &IntVariable::Increase, 3, -2},
      {"plain product", -4, &IntVariable::Multiply, 6, -24},
  };
  for (const IntCase& tc : cases) {
    // A fresh variable per row keeps the result of one operation out of the next.
    IntVariable& v = Int(tc.held);
    (v.*tc.operation)(tc.argument);
    EXPECT_EQ(v.Value(), tc.expected) << tc.what;
  }
}

// Every operation must read its argument the same way whether it is a plain value, a variable or a
// reference (holding a constant or linked to a variable).
TEST_F(VariablesTest, IntArgumentFormsAgree) {
  // The same operation in its three argument forms. The lambdas fix which overload is called, and
  // a new operation needs all three to be covered.
  struct Operation {
    const char* name;
    std::function<void(IntVariable&, int)> plain;
    std::function<void(IntVariable&, const IntVariable&)> variable;
    std::function<void(IntVariable&, const IntReference&)> reference;
  };
  const Operation operations[] = {
      {"SetValue", [](IntVariable& v, int a) { v.SetValue(a); },
       [](IntVariable& v, const IntVariable& a) { v.SetValue(a); },
       [](IntVariable& v, const IntReference& a) { v.SetValue(a); }},
      {"Increase", [](IntVariable& v, int a) { v.Increase(a); },
       [](IntVariable& v, const IntVariable& a) { v.Increase(a); },
       [](IntVariable& v, const IntReference& a) { v.Increase(a); }},
      {"Decrease", [](IntVariable& v, int a) { v.Decrease(a); },
       [](IntVariable& v, const IntVariable& a) { v.Decrease(a); },
       [](IntVariable& v, const IntReference& a) { v.Decrease(a); }},
      {"Multiply", [](IntVariable& v, int a) { v.Multiply(a); },
       [](IntVariable& v, const IntVariable& a) { v.Multiply(a); },
       [](IntVariable& v, const IntReference& a) { v.Multiply(a); }},
      {"Devide", [](IntVariable& v, int a) { v.Devide(a); },
       [](IntVariable& v, const IntVariable& a) { v.Devide(a); },
       [](IntVariable& v, const IntReference& a) { v.Devide(a); }},
  };
  for (const Operation& op : operations) {
    // 20 and 3 give a different result for each operation: 3, 23, 17, 60 and 6 in table order. A
    // form that ran the wrong operation would therefore show up.
    IntVariable& expected = Int(20);
    op.plain(expected, 3);

    IntVariable& argument = Int(3);
    IntVariable& byVariable = Int(20);
    op.variable(byVariable, argument);
    IntVariable& byConstant = Int(20);
    op.reference(byConstant, IntReference(3));
    IntReference linked;
    // A reference reads its Variable only when UseConstant is false. Without this line the link
    // set below would be ignored and the reference's constant used.
    linked.UseConstant = false;
    linked.Variable = &argument;
    IntVariable& byLink = Int(20);
    op.reference(byLink, linked);

    EXPECT_EQ(byVariable.Value(), expected.Value()) << op.name;
    EXPECT_EQ(byConstant.Value(), expected.Value()) << op.name;
    EXPECT_EQ(byLink.Value(), expected.Value()) << op.name;
    EXPECT_EQ(argument.Value(), 3) << op.name << " must not change its argument";
  }
}

TEST_F(VariablesTest, FloatArgumentFormsAgree) {
  struct Operation {
    const char* name;
    std::function<void(FloatVariable&, float)> plain;
    std::function<void(FloatVariable&, const FloatVariable&)> variable;
    std::function<void(FloatVariable&, const FloatReference&)> reference;
    // A literal here, unlike in the int test, so the plain form is checked as well. 10 and 4 were
    // combined so that the results, 10 / 4 = 2.5 among them, are exact in float and can be
    // compared with EXPECT_EQ.
    float expected;
  };
  const Operation operations[] = {
      {"SetValue", [](FloatVariable& v, float a) { v.SetValue(a); },
       [](FloatVariable& v, const FloatVariable& a) { v.SetValue(a); },
       [](FloatVariable& v, const FloatReference& a) { v.SetValue(a); }, 4.f},
      {"Increase", [](FloatVariable& v, float a) { v.Increase(a); },
       [](FloatVariable& v, const FloatVariable& a) { v.Increase(a); },
       [](FloatVariable& v, const FloatReference& a) { v.Increase(a); }, 14.f},
      {"Decrease", [](FloatVariable& v, float a) { v.Decrease(a); },
       [](FloatVariable& v, const FloatVariable& a) { v.Decrease(a); },
       [](FloatVariable& v, const FloatReference& a) { v.Decrease(a); }, 6.f},
      {"Multiply", [](FloatVariable& v, float a) { v.Multiply(a); },
       [](FloatVariable& v, const FloatVariable& a) { v.Multiply(a); },
       [](FloatVariable& v, const FloatReference& a) { v.Multiply(a); }, 40.f},
      {"Devide", [](FloatVariable& v, float a) { v.Devide(a); },
       [](FloatVariable& v, const FloatVariable& a) { v.Devide(a); },
       [](FloatVariable& v, const FloatReference& a) { v.Devide(a); }, 2.5f},
  };
  for (const Operation& op : operations) {
    FloatVariable& plain = Float(10.f);
    op.plain(plain, 4.f);
    FloatVariable& argument = Float(4.f);
    FloatVariable& byVariable = Float(10.f);
    op.variable(byVariable, argument);
    FloatVariable& byConstant = Float(10.f);
    op.reference(byConstant, FloatReference(4.f));
    FloatReference linked;
    linked.UseConstant = false;
    linked.Variable = &argument;
    FloatVariable& byLink = Float(10.f);
    op.reference(byLink, linked);

    EXPECT_EQ(plain.Value(), op.expected) << op.name;
    EXPECT_EQ(byVariable.Value(), op.expected) << op.name;
    EXPECT_EQ(byConstant.Value(), op.expected) << op.name;
    EXPECT_EQ(byLink.Value(), op.expected) << op.name;
  }
}

// Float division has no special case for a zero divisor, whereas the int version returns 0 for 7 /
// 0. The last check needs isnan because NaN never compares equal, not even to itself.
TEST_F(VariablesTest, FloatDivisionByZeroFollowsIeee) {
  FloatVariable& one = Float(1.f);
  one.Devide(0.f);
  EXPECT_EQ(one.Value(), std::numeric_limits<float>::infinity());
  FloatVariable& minusOne = Float(-1.f);
  minusOne.Devide(0.f);
  EXPECT_EQ(minusOne.Value(), -std::numeric_limits<float>::infinity());
  FloatVariable& zero = Float(0.f);
  zero.Devide(0.f);
  EXPECT_TRUE(std::isnan(zero.Value()));
}

TEST_F(VariablesTest, FloatArithmeticIsSinglePrecision) {
  // 2^24 + 1 has no float: a double accumulator would keep the 1.
  FloatVariable& v = Float(16777216.f);
  // The sum 16777217 lies halfway between the floats 16777216 and 16777218 and rounds to the even
  // one, 16777216. The subtraction that follows then leaves exactly 0.
  v.Increase(1.f);
  v.Decrease(16777216.f);
  EXPECT_EQ(v.Value(), 0.f);
}

TEST_F(VariablesTest, BoolSetAndToggle) {
  auto& flag = library.Create<BoolVariable>("flag");
  // A new flag starts out false, so the first toggle has to give true.
  flag.ToggleValue();
  EXPECT_TRUE(flag.Value());
  flag.ToggleValue();
  EXPECT_FALSE(flag.Value()) << "toggling twice restores the value";

  auto& source = library.Create<BoolVariable>("source");
  source.SetValue(true);
  flag.SetValue(source);
  EXPECT_TRUE(flag.Value());
  // Puts the flag back to false before the linked reference is tried. Otherwise the last check
  // would pass on the true left over from source.
  flag.SetValue(BoolReference(false));
  EXPECT_FALSE(flag.Value());
  BoolReference linked;
  linked.UseConstant = false;
  linked.Variable = &source;
  flag.SetValue(linked);
  EXPECT_TRUE(flag.Value());
}

TEST_F(VariablesTest, Vector2ScaleByEveryFactorForm) {
  auto& intFactor = library.Create<IntVariable>("three");
  intFactor.SetValue(3);
  auto& floatFactor = library.Create<FloatVariable>("threeF");
  floatFactor.SetValue(3.f);
  // Both links point at the local factors above, and some of the lambdas below capture by
  // reference, so the table must not outlive this test.
  IntReference intLink;
  intLink.UseConstant = false;
  intLink.Variable = &intFactor;
  FloatReference floatLink;
  floatLink.UseConstant = false;
  floatLink.Variable = &floatFactor;

  struct Case {
    const char* what;
    std::function<void(Vector2Variable&)> scale;
  };
  // The literal's type picks the overload: 3.f takes the float one and 3 the int one. All rows
  // must turn (1.5, -2) into (4.5, -6), which float holds exactly.
  const Case cases[] = {
      {"float", [](Vector2Variable& v) { v.Scale(3.f); }},
      {"int", [](Vector2Variable& v) { v.Scale(3); }},
      {"FloatVariable", [&](Vector2Variable& v) { v.Scale(floatFactor); }},
      {"FloatReference constant", [](Vector2Variable& v) { v.Scale(FloatReference(3.f)); }},
      {"FloatReference linked", [&](Vector2Variable& v) { v.Scale(floatLink); }},
      {"IntVariable", [&](Vector2Variable& v) { v.Scale(intFactor); }},
      {"IntReference constant", [](Vector2Variable& v) { v.Scale(IntReference(3)); }},
      {"IntReference linked", [&](Vector2Variable& v) { v.Scale(intLink); }},
  };
  for (const Case& tc : cases) {
    auto& v = library.Create<Vector2Variable>("v2");
    v.SetValue(engine::Vector2(1.5f, -2.f));
    tc.scale(v);
    EXPECT_EQ(v.Value(), engine::Vector2(4.5f, -6.f)) << tc.what;
  }
}

TEST_F(VariablesTest, Vector3ScaleAndSet) {
  auto& v = library.Create<Vector3Variable>("v3");
  v.SetValue(engine::Vector3(1.f, 2.f, 3.f));
  // An int factor applies to all three components: (1, 2, 3) becomes (2, 4, 6). The SetValue after
  // it replaces that result instead of adding to it.
  v.Scale(2);
  EXPECT_EQ(v.Value(), engine::Vector3(2.f, 4.f, 6.f));
  v.SetValue(engine::Vector3(4.f, 5.f, 6.f));
  EXPECT_EQ(v.Value(), engine::Vector3(4.f, 5.f, 6.f));

  auto& other = library.Create<Vector3Variable>("other");
  other.SetValue(v);
  // Scales the copy by a negative fraction: 4 * -0.5 = -2. That v keeps (4, 5, 6) shows SetValue
  // took over the value and made no link between the two variables.
  other.Scale(FloatReference(-0.5f));
  EXPECT_EQ(other.Value(), engine::Vector3(-2.f, -2.5f, -3.f));
  EXPECT_EQ(v.Value(), engine::Vector3(4.f, 5.f, 6.f));
}

TEST_F(VariablesTest, IntFactorIsConvertedToFloatBeforeScaling) {
  // 2^24 + 1 is not a float, so the factor itself is rounded before it multiplies.
  auto& v = library.Create<Vector2Variable>("v2");
  v.SetValue(engine::Vector2(1.f, 0.5f));
  // The factor 16777217 becomes 16777216 on conversion, so 0.5 turns into 8388608.
  v.Scale(k2To24 + 1);
  EXPECT_EQ(v.Value(), engine::Vector2(16777216.f, 8388608.f));
}

// The reset on load, for each of the five variable types.
template <class V>
struct ResetSample;
// The primary template is only declared, so a type added to VariableTypes without its own
// specialization does not compile. Initial has to differ from Played and from the type's zero
// value, or the reset tests could not tell a reset from a kept or untouched value. For bool that
// leaves true as the one possible Initial.
template <>
struct ResetSample<BoolVariable> {
  static bool Initial() { return true; }
  static bool Played() { return false; }
};
template <>
struct ResetSample<FloatVariable> {
  static float Initial() { return 10.f; }
  static float Played() { return 15.f; }
};
template <>
struct ResetSample<IntVariable> {
  static int Initial() { return 10; }
  static int Played() { return 15; }
};
template <>
struct ResetSample<Vector2Variable> {
  static engine::Vector2 Initial() { return {1.f, 2.f}; }
  static engine::Vector2 Played() { return {3.f, 4.f}; }
};
template <>
struct ResetSample<Vector3Variable> {
  static engine::Vector3 Initial() { return {1.f, 2.f, 3.f}; }
  static engine::Vector3 Played() { return {4.f, 5.f, 6.f}; }
};

// Empty because the tests need nothing but the type. Each builds its own library and decides
// itself whether variables are created before or after enabling.
template <class V>
class ResetOnLoadTest : public ::testing::Test {};
using VariableTypes =
    ::testing::Types<BoolVariable, FloatVariable, IntVariable, Vector2Variable, Vector3Variable>;
TYPED_TEST_SUITE(ResetOnLoadTest, VariableTypes);

TYPED_TEST(ResetOnLoadTest, ResettableVariableStartsEveryGameAtItsInitialValue) {
  using S = ResetSample<TypeParam>;
  engine::AssetLibrary library;
  // The arguments after the name are the reset flag and the initial value. The variable has to
  // exist before EnableAll here, as enabling is the load that applies the initial value.
  auto& v = library.Create<TypeParam>("resettable", true, S::Initial());
  library.EnableAll();
  EXPECT_EQ(v.Value(), S::Initial());
  v.SetValue(S::Played());
  // Disabling and enabling again stands for the next game. For int the value goes 10, 15, then
  // back to 10.
  library.DisableAll();
  library.EnableAll();
  EXPECT_EQ(v.Value(), S::Initial());
}

TYPED_TEST(ResetOnLoadTest, OtherVariableStartsAtZeroAndKeepsItsValue) {
  using S = ResetSample<TypeParam>;
  using T = decltype(S::Initial());
  engine::AssetLibrary library;
  // With the flag off, the initial value passed here has no effect: an int created with 10 reads 0
  // after loading, and the 15 set later survives the next disable and enable.
  auto& v = library.Create<TypeParam>("kept", false, S::Initial());
  library.EnableAll();
  EXPECT_EQ(v.Value(), T{}) << "a fresh load starts at the type's zero value";
  v.SetValue(S::Played());
  library.DisableAll();
  library.EnableAll();
  EXPECT_EQ(v.Value(), S::Played());
}

TYPED_TEST(ResetOnLoadTest, ResettableVariableCreatedDuringPlayStartsAtItsInitialValue) {
  using S = ResetSample<TypeParam>;
  engine::AssetLibrary library;
  // The order is reversed here. No further EnableAll follows, so Create itself has to bring the
  // variable to its initial value in a library that is already enabled.
  library.EnableAll();
  auto& v = library.Create<TypeParam>("late", true, S::Initial());
  EXPECT_EQ(v.Value(), S::Initial());
}

}  // namespace
