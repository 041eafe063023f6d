/*
 * Checks how an Animator keeps named parameters of a fixed kind: booleans, floats and triggers.
 * The fixture gives each test a new world with one Animator and four declared parameters. The
 * tests write through the setters, in some cases let frames run, and read back through the
 * getters, so that defaults, kind mismatches and unknown names are all seen from the caller's
 * side.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/animator.h"
#include "tests/support/test_world.h"

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : animator(tw->CreateObject("model").AddComponent<engine::Animator>()) {
    animator.DeclareBool("isWalking");
    animator.DeclareBool("isIdle", true);
    animator.DeclareFloat("anim_speed", 1.f);
    animator.DeclareTrigger("upgrade");
  }

  // Must stay above animator: members are initialised in declaration order, and animator's
  // initialiser creates its object through tw.
  salon_test::TestWorld tw;
  engine::Animator& animator;
};

TEST_F(AnimatorTest, DeclaredDefaultsHoldUntilSet) {
  EXPECT_FALSE(animator.GetBool("isWalking"));
  EXPECT_TRUE(animator.GetBool("isIdle"));
  EXPECT_FLOAT_EQ(animator.GetFloat("anim_speed"), 1.f);
  EXPECT_FALSE(animator.IsTriggerSet("upgrade"));
}

TEST_F(AnimatorTest, ValuesStayAcrossFrames) {
  animator.SetBool("isWalking", true);
  animator.SetBool("isIdle", false);
  animator.SetFloat("anim_speed", 3.5f);
  tw.RunFrames(10);
  EXPECT_TRUE(animator.GetBool("isWalking"));
  EXPECT_FALSE(animator.GetBool("isIdle"));
  EXPECT_FLOAT_EQ(animator.GetFloat("anim_speed"), 3.5f);
}

TEST_F(AnimatorTest, UndeclaredNamesAreRecordedWithTheKindOfTheCallAndLogNothing) {
  // Counted before the calls, so that lines the world has already logged do not matter.
  const size_t linesBefore = tw.Log().Lines().size();
  animator.SetBool("isCarrying", true);
  animator.SetFloat("blend", 0.25f);
  animator.SetTrigger("open");
  EXPECT_TRUE(animator.GetBool("isCarrying"));
  EXPECT_FLOAT_EQ(animator.GetFloat("blend"), 0.25f);
  EXPECT_TRUE(animator.IsTriggerSet("open"));
  EXPECT_EQ(animator.Parameters().at("isCarrying").kind, engine::Animator::Kind::Bool);
  EXPECT_EQ(animator.Parameters().at("open").kind, engine::Animator::Kind::Trigger);
  EXPECT_EQ(tw.Log().Lines().size(), linesBefore);
}

TEST_F(AnimatorTest, ACallOfAnotherKindLeavesTheParameterAlone) {
  // Each call names a parameter declared as another kind. A getter of the wrong kind gives its
  // rest value too: anim_speed holds 1, yet GetBool reads it as false.
  animator.SetFloat("isWalking", 1.f);
  animator.SetTrigger("isWalking");
  animator.SetBool("anim_speed", true);
  animator.SetBool("upgrade", true);
  EXPECT_FALSE(animator.GetBool("isWalking"));
  EXPECT_FLOAT_EQ(animator.GetFloat("isWalking"), 0.f);
  EXPECT_FALSE(animator.IsTriggerSet("isWalking"));
  EXPECT_FLOAT_EQ(animator.GetFloat("anim_speed"), 1.f);
  EXPECT_FALSE(animator.GetBool("anim_speed"));
  EXPECT_FALSE(animator.IsTriggerSet("upgrade"));
  EXPECT_EQ(animator.Parameters().at("isWalking").kind, engine::Animator::Kind::Bool);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilTakenOrReset) {
  animator.SetTrigger("upgrade");
  tw.RunFrames(3);
  EXPECT_TRUE(animator.IsTriggerSet("upgrade"));
  // Taking the trigger clears it, so the first call returns true and the second false.
  EXPECT_TRUE(animator.ConsumeTrigger("upgrade"));
  EXPECT_FALSE(animator.IsTriggerSet("upgrade"));
  EXPECT_FALSE(animator.ConsumeTrigger("upgrade"));

  animator.SetTrigger("upgrade");
  animator.ResetTrigger("upgrade");
  EXPECT_FALSE(animator.IsTriggerSet("upgrade"));
  EXPECT_FALSE(animator.ConsumeTrigger("upgrade"));
}

TEST_F(AnimatorTest, SettingATriggerTwiceBeforeItIsTakenCountsBoth) {
  animator.SetTrigger("upgrade");
  animator.SetTrigger("upgrade");
  // The count is of SetTrigger calls and taking the trigger does not lower it. The set state is no
  // queue: two sets give one successful take.
  EXPECT_EQ(animator.TimesTriggered("upgrade"), 2);
  EXPECT_TRUE(animator.ConsumeTrigger("upgrade"));
  EXPECT_FALSE(animator.ConsumeTrigger("upgrade"));
  EXPECT_EQ(animator.TimesTriggered("upgrade"), 2);
}

TEST_F(AnimatorTest, UnknownNamesReadAsRest) {
  EXPECT_FALSE(animator.GetBool("nothing"));
  EXPECT_FLOAT_EQ(animator.GetFloat("nothing"), 0.f);
  EXPECT_FALSE(animator.IsTriggerSet("nothing"));
  EXPECT_FALSE(animator.ConsumeTrigger("nothing"));
  // The reads above must not have declared the name.
  EXPECT_FALSE(animator.Has("nothing"));
}

}  // namespace
