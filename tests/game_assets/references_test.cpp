/*
 * Checks references that read either their own constant or a shared variable asset, as the
 * UseConstant flag decides. Each test runs once for every value type, with sample values taken
 * from Kind and a variable created in a library that belongs to the fixture.
 */
#include "game_assets/references.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/data_asset.h"

namespace {

// Ties a reference type to its variable type and two sample values. A and B must differ, or a test
// could not tell the constant from the variable. Having no body here makes a missing
// specialization a compile error.
template <class R>
struct Kind;
template <>
struct Kind<BoolReference> {
  using Variable = BoolVariable;
  static bool A() { return true; }
  static bool B() { return false; }
};
template <>
struct Kind<FloatReference> {
  using Variable = FloatVariable;
  static float A() { return 2.5f; }
  static float B() { return -7.f; }
};
template <>
struct Kind<IntReference> {
  using Variable = IntVariable;
  static int A() { return 42; }
  static int B() { return -3; }
};
template <>
struct Kind<Vector2Reference> {
  using Variable = Vector2Variable;
  static engine::Vector2 A() { return {1.f, 2.f}; }
  static engine::Vector2 B() { return {-3.f, 0.5f}; }
};
template <>
struct Kind<Vector3Reference> {
  using Variable = Vector3Variable;
  static engine::Vector3 A() { return {1.f, 2.f, 3.f}; }
  static engine::Vector3 B() { return {0.f, -1.f, 9.f}; }
};

template <class R>
class ReferenceTest : public ::testing::Test {
 protected:
  using K = Kind<R>;
  using T = decltype(K::A());

  engine::AssetLibrary library;
  // Created through library, which must stay declared above it so that it is built first.
  typename K::Variable& variable = library.Create<typename K::Variable>("shared");
};

using References =
    ::testing::Types<BoolReference, FloatReference, IntReference, Vector2Reference, Vector3Reference>;
TYPED_TEST_SUITE(ReferenceTest, References);

TYPED_TEST(ReferenceTest, NewReferenceIsTheZeroConstant) {
  using T = typename TestFixture::T;
  TypeParam reference;
  EXPECT_TRUE(reference.UseConstant);
  EXPECT_EQ(reference.Variable, nullptr);
  // T{} is the zero of each type: false, 0 or a vector of zeros.
  EXPECT_EQ(reference.Value(), T{});
}

TYPED_TEST(ReferenceTest, ConstantIgnoresItsVariable) {
  using K = typename TestFixture::K;
  using T = typename TestFixture::T;
  TypeParam reference(K::A());
  this->variable.SetValue(K::B());
  // The link is set but the flag still says constant, so A is read although the variable holds B.
  reference.Variable = &this->variable;
  EXPECT_EQ(reference.Value(), K::A());
  const T converted = reference;
  EXPECT_EQ(converted, K::A());
}

TYPED_TEST(ReferenceTest, LinkedReferenceFollowsLaterChanges) {
  using K = typename TestFixture::K;
  using T = typename TestFixture::T;
  TypeParam reference(K::A());
  reference.UseConstant = false;
  reference.Variable = &this->variable;
  this->variable.SetValue(K::B());
  EXPECT_EQ(reference.Value(), K::B());
  // Changes the variable after the link was made and read once. A reference that cached B would
  // fail below.
  this->variable.SetValue(K::A());
  const T converted = reference;
  EXPECT_EQ(converted, K::A()) << "read at each access, not when linked";
}

TYPED_TEST(ReferenceTest, LinkToNothingThrowsInsteadOfReadingGarbage) {
  TypeParam reference;
  reference.UseConstant = false;
  // The default constant is still there, but the read must throw and not fall back to it. The cast
  // to void marks the result as deliberately unused.
  EXPECT_THROW((void)reference.Value(), std::logic_error);
}

}  // namespace
