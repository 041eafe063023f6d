/*
 * Raises events and checks that a VariableSetter writes the payload into the variable paired with
 * the event. The fixture's library creates the events, the variables and the setter, and a test
 * fills the setter's pair lists before enabling the library, because enabling is when the pairs
 * are read. From then on a raise runs through the listener registered for a pair to the variable,
 * and the count on gameEvent shows how many listeners an event has. Disabling the setter takes its
 * listeners off again, and enabling it reads the pairs anew.
 */
#include "game_assets/variable_setter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/data_asset.h"

namespace {

using EventScripts::GameAssets::GameEvents::IntEvent;

// The events, variables and setter of one game, all in one library as content builds them.
class VariableSetterTest : public ::testing::Test {
 protected:
  template <class T>
  T& Make(const char* name) {
    return library.Create<T>(name);
  }

  // Must stay above setter: members are initialised in declaration order, and setter's initialiser
  // already calls library.Create.
  engine::AssetLibrary library;
  VariableSetter& setter = library.Create<VariableSetter>("setter");
};

TEST_F(VariableSetterTest, PairWithoutVariableRegistersAHarmlessListener) {
  auto& event = Make<FloatEvent>("speed");
  // The event alone decides whether a listener is registered, so the count is 1 although the
  // payload has no variable to go to.
  setter.floatVariableSetters = {{nullptr, &event}};
  library.EnableAll();
  EXPECT_EQ(event.gameEvent.Count(), 1u);
  EXPECT_NO_THROW(event.Raise(2.5f));
}

// A pair without an event is skipped, and skipping it must not cost the pairs after it theirs.
TEST_F(VariableSetterTest, PairWithoutEventRegistersNothing) {
  auto& orphan = Make<IntVariable>("orphan");
  auto& count = Make<IntVariable>("count");
  auto& event = Make<IntEvent>("counted");
  // The pair without an event stands first on purpose: a loop that stopped there would never reach
  // count, which would then stay 0 instead of 4.
  setter.intVariableSetters = {{&orphan, nullptr}, {&count, &event}};
  library.EnableAll();
  EXPECT_EQ(event.gameEvent.Count(), 1u) << "only the pair with an event listens";
  event.Raise(4);
  EXPECT_EQ(count.Value(), 4);
  EXPECT_EQ(orphan.Value(), 0);
  library.DisableAll();
  EXPECT_TRUE(event.gameEvent.Empty());
}

TEST_F(VariableSetterTest, TwoPairsOnOneEventAreBothServed) {
  auto& event = Make<FloatEvent>("speed");
  auto& first = Make<FloatVariable>("first");
  auto& second = Make<FloatVariable>("second");
  // Two pairs on the same event give two separate listeners, so the count is 2 and one raise fills
  // both variables.
  setter.floatVariableSetters = {{&first, &event}, {&second, &event}};
  library.EnableAll();
  event.Raise(2.5f);
  EXPECT_EQ(first.Value(), 2.5f);
  EXPECT_EQ(second.Value(), 2.5f);
  EXPECT_EQ(event.gameEvent.Count(), 2u);
}

TEST_F(VariableSetterTest, TwoEventsOnOneVariableLastRaiseWins) {
  auto& left = Make<IntEvent>("left");
  auto& right = Make<IntEvent>("right");
  auto& variable = Make<IntVariable>("count");
  setter.intVariableSetters = {{&variable, &left}, {&variable, &right}};
  library.EnableAll();
  // right is raised first although its pair comes second. The 1 left by the later raise of left
  // shows that raise order decides, not pair order.
  right.Raise(2);
  left.Raise(1);
  EXPECT_EQ(variable.Value(), 1);
  right.Raise(2);
  EXPECT_EQ(variable.Value(), 2);
}

TEST_F(VariableSetterTest, IntEventDefinedBeforehandSetsTheDefinedValue) {
  auto& event = Make<IntEvent>("level");
  // With defineBeforehand set, the event passes on alreadyDefinedValue, so the listener receives 7
  // and the raised 3 is dropped.
  event.defineBeforehand = true;
  event.alreadyDefinedValue = 7;
  auto& variable = Make<IntVariable>("count");
  setter.intVariableSetters = {{&variable, &event}};
  library.EnableAll();
  event.Raise(3);
  EXPECT_EQ(variable.Value(), 7);
}

TEST_F(VariableSetterTest, EveryKindCopiesItsPayload) {
  auto& intEvent = Make<IntEvent>("i");
  auto& floatEvent = Make<FloatEvent>("f");
  auto& boolEvent = Make<BoolEvent>("b");
  auto& vector2Event = Make<Vector2Event>("v2");
  auto& vector3Event = Make<Vector3Event>("v3");
  auto& intVariable = Make<IntVariable>("i");
  auto& floatVariable = Make<FloatVariable>("f");
  auto& boolVariable = Make<BoolVariable>("b");
  auto& vector2Variable = Make<Vector2Variable>("v2");
  auto& vector3Variable = Make<Vector3Variable>("v3");
  setter.intVariableSetters = {{&intVariable, &intEvent}};
  setter.floatVariableSetters = {{&floatVariable, &floatEvent}};
  setter.boolVariableSetters = {{&boolVariable, &boolEvent}};
  setter.vector2VariableSetters = {{&vector2Variable, &vector2Event}};
  setter.vector3VariableSetters = {{&vector3Variable, &vector3Event}};
  library.EnableAll();
  intEvent.Raise(-4);
  floatEvent.Raise(0.25f);
  boolEvent.Raise(true);
  vector2Event.Raise({1.f, -1.f});
  vector3Event.Raise({1.f, 2.f, 3.f});
  EXPECT_EQ(intVariable.Value(), -4);
  EXPECT_EQ(floatVariable.Value(), 0.25f);
  EXPECT_TRUE(boolVariable.Value());
  EXPECT_EQ(vector2Variable.Value(), engine::Vector2(1.f, -1.f));
  EXPECT_EQ(vector3Variable.Value(), engine::Vector3(1.f, 2.f, 3.f));
}

TEST_F(VariableSetterTest, DisablingRemovesOnlyItsOwnListenersAndReEnablingAddsEachOnce) {
  auto& event = Make<FloatEvent>("speed");
  auto& variable = Make<FloatVariable>("speedValue");
  std::vector<std::string> heard;
  int before = 0;
  int after = 0;
  event.AddListener(FloatEvent::Listener::Of(&before, "hear", [&](float) { heard.push_back("before"); }));
  // The same pair is listed twice and still yields two listeners. With one plain listener added
  // before enabling and one after it, the event holds 1 + 2 + 1 = 4.
  setter.floatVariableSetters = {{&variable, &event}, {&variable, &event}};
  library.EnableAll();
  event.AddListener(FloatEvent::Listener::Of(&after, "hear", [&](float) { heard.push_back("after"); }));
  ASSERT_EQ(event.gameEvent.Count(), 4u);

  // The setter's two listeners sit between the plain ones, so this removes from the middle: 4 - 2
  // = 2 remain, still heard in the order they were added.
  library.Disable(setter);
  event.Raise(9.f);
  EXPECT_EQ(variable.Value(), 0.f) << "a disabled setter copies nothing";
  EXPECT_EQ(heard, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(event.gameEvent.Count(), 2u);

  library.Enable(setter);
  EXPECT_EQ(event.gameEvent.Count(), 4u);
  // A second round catches listeners that a disable left behind, since they would push the count
  // above 4.
  library.Disable(setter);
  library.Enable(setter);
  EXPECT_EQ(event.gameEvent.Count(), 4u) << "each binding once, however often enabled";
  event.Raise(1.5f);
  EXPECT_EQ(variable.Value(), 1.5f);
}

TEST_F(VariableSetterTest, PairsAreReadWhenEnabledOnly) {
  auto& event = Make<IntEvent>("level");
  auto& oldTarget = Make<IntVariable>("old");
  auto& newTarget = Make<IntVariable>("new");
  setter.intVariableSetters = {{&oldTarget, &event}};
  library.EnableAll();
  // Changes the pair after its listener was registered. The listener keeps the variable it was
  // given on enabling, so 5 still goes to oldTarget.
  setter.intVariableSetters[0].intVariable = &newTarget;
  event.Raise(5);
  EXPECT_EQ(oldTarget.Value(), 5);
  EXPECT_EQ(newTarget.Value(), 0);

  // Re-registering is what makes the edited pair count: 6 reaches newTarget, and oldTarget stays
  // at 5.
  library.Disable(setter);
  library.Enable(setter);
  event.Raise(6);
  EXPECT_EQ(oldTarget.Value(), 5);
  EXPECT_EQ(newTarget.Value(), 6);
}

// The setter is created before its events here; enabling in creation order must not lose it.
TEST_F(VariableSetterTest, SetterCreatedBeforeItsEventsStillBinds) {
  auto& event = Make<BoolEvent>("open");
  auto& variable = Make<BoolVariable>("isOpen");
  setter.boolVariableSetters = {{&variable, &event}};
  library.EnableAll();
  event.Raise(true);
  EXPECT_TRUE(variable.Value());
}

}  // namespace
