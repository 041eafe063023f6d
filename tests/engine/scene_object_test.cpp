/*
 * Checks the scene object tree: parent and child lists, world and local placement, component
 * look-ups, activation, and finding objects by name, path or tag. The tests build small trees in a
 * TestWorld, change a parent, flag, name or transform, and compare what the objects and the world
 * then report. Look-up results are compared as lists of names or greetings, so order is checked
 * along with content. Activation runs through many of the tests, because an object counts as
 * active only when its own flag and those of all its ancestors are on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/engine/hook_journal.h"
#include "tests/support/test_world.h"

namespace {

using engine::Quaternion;
using engine::RotationFromEuler;
using engine::SceneObject;
using engine::Vector3;
using salon_test::HookJournal;
using salon_test::HookRecorder;
using salon_test::Lines;
using salon_test::TestWorld;

// Turns pointers into names so that a mismatch prints readable text. The entries must not be null.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> names;
  for (const SceneObject* o : objects) names.push_back(o->Name());
  return names;
}

// Hierarchy

TEST(SceneObjectHierarchy, ChildrenKeepTheirOrderAndReparentingMovesBetweenLists) {
  TestWorld tw;
  auto& root = tw->CreateObject("root");
  auto& a = tw->CreateObject("a", &root);
  auto& b = tw->CreateObject("b", &root);
  auto& c = tw->CreateObject("c", &root);
  EXPECT_EQ(NamesOf(root.Children()), (Lines{"a", "b", "c"}));
  EXPECT_EQ(&root.Child(1), &b);
  EXPECT_EQ(c.SiblingIndex(), 2u);
  EXPECT_EQ(b.Parent(), &root);

  auto& other = tw->CreateObject("other");
  auto& d = tw->CreateObject("d", &other);
  // A moved child goes to the end of its new parent's list, so a lands behind d, and the siblings
  // it left close up.
  a.SetParent(&other);
  EXPECT_EQ(NamesOf(root.Children()), (Lines{"b", "c"}));
  EXPECT_EQ(NamesOf(other.Children()), (Lines{"d", "a"}));
  EXPECT_EQ(a.SiblingIndex(), 1u);
  EXPECT_EQ(d.SiblingIndex(), 0u);
  EXPECT_TRUE(a.IsInside(other));
  EXPECT_FALSE(a.IsInside(root));

  // A null parent makes the object a root again. It was created before "other", so it is listed
  // before it although it became a root last.
  a.SetParent(nullptr);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(NamesOf(other.Children()), (Lines{"d"}));
  EXPECT_EQ(NamesOf(tw->Roots()), (Lines{"root", "a", "other"}));  // in creation order
}

TEST(SceneObjectHierarchy, RefusesCyclesAndMissingChildren) {
  TestWorld tw;
  auto& root = tw->CreateObject("root");
  auto& child = tw->CreateObject("child", &root);
  auto& grandchild = tw->CreateObject("grandchild", &child);
  // The grandchild lies below root, so this would close a loop. The checks after it show that
  // neither side of the link was changed before the throw.
  EXPECT_THROW(root.SetParent(&grandchild), std::invalid_argument);
  EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
  // A refused re-parenting leaves the hierarchy as it was.
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(grandchild.ChildCount(), 0u);
  // Root has one child, so index 1 is the first one past the end.
  EXPECT_THROW(root.Child(1), std::out_of_range);
}

// Re-parenting and placement

struct Placement {
  Vector3 position;
  // Angles in degrees about x, y and z.
  Vector3 euler;
  Vector3 scale;
};

struct ReparentCase {
  const char* label;
  Placement parent;
  Placement child;  // world placement before re-parenting (the child starts at the root)
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
  *os << c.label;
}

class Reparenting : public ::testing::TestWithParam<ReparentCase> {
 protected:
  // Meant for objects that are still roots, where the local scale set here is also the world
  // scale.
  static void Place(SceneObject& o, const Placement& p) {
    o.GetTransform().SetPositionAndRotation(p.position, RotationFromEuler(p.euler));
    o.GetTransform().SetLocalScale(p.scale);
  }
};

// Compares within 1e-4, because placements go through float rotations and divisions. The text in
// what tells the calls apart, since a failure is reported at the line in this helper.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_TRUE(engine::ApproximatelyEqual(actual, expected, 1e-4f))
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// SetParent recomputes the local values so that the world ones stay put. In the "Turned" case the
// parent faces the world's right, so a child at world (0, 0, 5) gets local position (-5, 0, 0) and
// a local turn of 30 - 90 = -60 degrees.
TEST_P(Reparenting, KeepsTheWorldPlacementByDefault) {
  const ReparentCase& c = GetParam();
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  auto& child = tw->CreateObject("child");
  Place(parent, c.parent);
  Place(child, c.child);
  const Vector3 position = child.GetTransform().Position();
  const Quaternion rotation = child.GetTransform().Rotation();
  const Vector3 scale = child.GetTransform().LossyScale();

  child.SetParent(&parent);
  ExpectNear(child.GetTransform().Position(), position, "world position under the parent");
  EXPECT_TRUE(engine::RotationsMatch(child.GetTransform().Rotation(), rotation));
  ExpectNear(child.GetTransform().LossyScale(), scale, "world scale under the parent");

  child.SetParent(nullptr);
  ExpectNear(child.GetTransform().Position(), position, "world position back at the root");
  // At the root there is no parent to go through, so local and world position must agree again.
  ExpectNear(child.GetTransform().LocalPosition(), position, "local position at the root");
  EXPECT_TRUE(engine::RotationsMatch(child.GetTransform().Rotation(), rotation));
}

TEST_P(Reparenting, KeepsTheLocalValuesWhenAsked) {
  const ReparentCase& c = GetParam();
  TestWorld tw;
  auto& parent = tw->CreateObject("parent");
  auto& child = tw->CreateObject("child");
  Place(parent, c.parent);
  Place(child, c.child);
  const Vector3 local = child.GetTransform().LocalPosition();
  const Quaternion localRotation = child.GetTransform().LocalRotation();

  // With false the local values are kept and the world placement changes instead. In the "Scaled"
  // case a child at (3, 1, 0) under a parent of scale 2 ends up at world (6, 2, 0).
  child.SetParent(&parent, false);
  ExpectNear(child.GetTransform().LocalPosition(), local, "local position");
  EXPECT_TRUE(engine::RotationsMatch(child.GetTransform().LocalRotation(), localRotation));
  ExpectNear(child.GetTransform().LocalScale(), c.child.scale, "local scale");
  // The world placement now goes through the parent.
  ExpectNear(child.GetTransform().Position(), parent.GetTransform().PointToWorld(local), "world position");
}

// The parent with uneven scale is paired with unrotated objects. A turned child under such a
// parent would be sheared, and a position, a rotation and one scale vector cannot express that
// exactly.
INSTANTIATE_TEST_SUITE_P(
    Placements, Reparenting,
    ::testing::Values(
        ReparentCase{"Moved", {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}, {{4, 0, -2}, {0, 0, 0}, {1, 1, 1}}},
        ReparentCase{"Turned", {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{0, 0, 5}, {0, 30, 0}, {1, 1, 1}}},
        ReparentCase{"Scaled", {{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}, {{3, 1, 0}, {0, 0, 0}, {1, 1, 1}}},
        ReparentCase{
            "UnevenlyScaled", {{0, 0, 0}, {0, 0, 0}, {2, 4, 0.5f}}, {{1, 1, 1}, {0, 0, 0}, {3, 1, 2}}},
        ReparentCase{
            "Everything", {{-3, 1, 7}, {10, 45, 0}, {2, 2, 2}}, {{5, 2, -1}, {0, -60, 20}, {1, 1, 1}}}),
    [](const ::testing::TestParamInfo<ReparentCase>& info) { return std::string(info.param.label); });

TEST(SceneObjectPlacement, WorldValuesFollowEveryParent) {
  TestWorld tw;
  auto& a = tw->CreateObject("a");
  auto& b = tw->CreateObject("b", &a);
  auto& c = tw->CreateObject("c", &b);
  a.GetTransform().SetLocalPosition({10, 0, 0});
  a.GetTransform().SetLocalEulerAngles({0, 90, 0});
  b.GetTransform().SetLocalPosition({0, 0, 2});  // along a's forward, which is the world's right
  b.GetTransform().SetLocalScale({3, 3, 3});
  c.GetTransform().SetLocalPosition({0, 1, 0});
  // From a at x = 10, two units along its forward give x = 12. For c, the local height of 1 is
  // multiplied by b's scale of 3, which gives (12, 3, 0).
  ExpectNear(b.GetTransform().Position(), {12, 0, 0}, "b");
  ExpectNear(c.GetTransform().Position(), {12, 3, 0}, "c");
  ExpectNear(c.GetTransform().Forward(), engine::kRight, "c's forward");

  // Setting a world position has to be converted back through b's scale and a's turn before it is
  // stored as a local one.
  c.GetTransform().SetPosition({0, 0, 0});
  ExpectNear(c.GetTransform().Position(), {0, 0, 0}, "c placed in the world");
  // Moving a parent carries the whole subtree.
  a.GetTransform().Translate({0, 5, 0});
  ExpectNear(c.GetTransform().Position(), {0, 5, 0}, "c after moving a");
}

// Look-ups

class Greeter {
 public:
  virtual ~Greeter() = default;
  [[nodiscard]] virtual std::string Greeting() const = 0;
};

// The word tells one Dog from another in the expected lists, where most are named after their
// object.
class Dog : public engine::Component, public Greeter {
 public:
  explicit Dog(std::string word = "woof") : word_(std::move(word)) {}
  std::string Greeting() const override { return word_; }

 private:
  std::string word_;
};

// Every Cat gives the same greeting, so tests that must know which one was found compare pointers.
class Cat : public engine::Component, public Greeter {
 public:
  std::string Greeting() const override { return "meow"; }
};

// Has no greeting, so look-ups by Greeter must pass over it.
class Plain : public engine::Component {};

// root
//   a            (Plain)
//     a1         Dog "a1"
//     a2         Dog "a2"
//   b            Dog "b", Cat
//     b1         Cat
// A missing component reads as "none" rather than crashing the test.
std::string GreetingOf(const Greeter* found) {
  return found ? found->Greeting() : "none";
}

// Keeps the order of the look-up. Unlike GreetingOf it expects no null entries.
std::vector<std::string> GreetingsOf(const std::vector<Greeter*>& found) {
  std::vector<std::string> out;
  for (const Greeter* g : found) out.push_back(g->Greeting());
  return out;
}

class LookUps : public ::testing::Test {
 protected:
  LookUps()
      : root(tw->CreateObject("root")),
        a(tw->CreateObject("a", &root)),
        a1(tw->CreateObject("a1", &a)),
        a2(tw->CreateObject("a2", &a)),
        b(tw->CreateObject("b", &root)),
        b1(tw->CreateObject("b1", &b)) {
    a.AddComponent<Plain>();
    a1.AddComponent<Dog>("a1");
    a2.AddComponent<Dog>("a2");
    // Dog is added before Cat, and the tests rely on that order when they ask b for its first
    // Greeter.
    b.AddComponent<Dog>("b");
    b.AddComponent<Cat>();
    b1.AddComponent<Cat>();
  }

  // The world must stay the first member, and each parent must come before its children. Members
  // are initialized in declaration order, and each reference is bound to an object created through
  // the ones above it.
  TestWorld tw;
  SceneObject& root;
  SceneObject& a;
  SceneObject& a1;
  SceneObject& a2;
  SceneObject& b;
  SceneObject& b1;
};

TEST_F(LookUps, OnTheObjectItselfByClassOrInterfaceInComponentOrder) {
  EXPECT_EQ(GreetingOf(b.Find<Dog>()), "b");
  // Compares with the second entry of the component list, which ties the look-up to the order in
  // which components were added.
  EXPECT_EQ(b.Find<Cat>(), b.Components()[1].get());
  EXPECT_EQ(GreetingOf(b.Find<Greeter>()), "b");  // the first component that has the interface
  EXPECT_EQ(GreetingsOf(b.FindAll<Greeter>()), (Lines{"b", "meow"}));
  EXPECT_EQ(a.Find<Greeter>(), nullptr);
  EXPECT_EQ(root.Find<Dog>(), nullptr);  // children are not searched
  // Plain is a Component, so the base type finds it although nothing on this object is a Greeter.
  EXPECT_NE(a.Find<engine::Component>(), nullptr);
}

TEST_F(LookUps, InDescendantsTheObjectFirstThenDepthFirstInChildOrder) {
  // Depth first: a's children come before b, although b is nearer to the root.
  EXPECT_EQ(GreetingOf(root.FindInDescendants<Dog>()), "a1");
  EXPECT_EQ(GreetingOf(root.FindInDescendants<Greeter>()), "a1");
  EXPECT_EQ(root.FindInDescendants<Cat>(), b.Find<Cat>());
  // The first "meow" comes from b itself and the second from its child b1.
  EXPECT_EQ(GreetingsOf(root.FindAllInDescendants<Greeter>()), (Lines{"a1", "a2", "b", "meow", "meow"}));
  // The object's own component wins over its children's.
  EXPECT_EQ(b.FindInDescendants<Cat>(), b.Find<Cat>());
  EXPECT_EQ(b1.FindInDescendants<Dog>(), nullptr);
}

// Switching off a hides a1 and a2 as well, although their own flags stay on. Passing true brings
// them back into the search.
TEST_F(LookUps, InDescendantsSkipsInactiveObjectsUnlessAsked) {
  a.SetActiveSelf(false);
  EXPECT_EQ(GreetingOf(root.FindInDescendants<Dog>()), "b");
  EXPECT_EQ(GreetingOf(root.FindInDescendants<Dog>(true)), "a1");
  EXPECT_EQ(GreetingsOf(root.FindAllInDescendants<Greeter>()), (Lines{"b", "meow", "meow"}));
  EXPECT_EQ(a.FindInDescendants<Dog>(), nullptr);  // itself inactive
  EXPECT_EQ(GreetingOf(a.FindInDescendants<Dog>(true)), "a1");
}

// The object itself is asked before its parents: b1 has its own Cat, but for a Dog the search goes
// up to b.
TEST_F(LookUps, InAncestorsTheObjectFirstThenTheNearestParent) {
  EXPECT_EQ(b1.FindInAncestors<Cat>(), b1.Find<Cat>());
  EXPECT_EQ(GreetingOf(b1.FindInAncestors<Dog>()), "b");
  EXPECT_EQ(a1.FindInAncestors<Plain>(), a.Find<Plain>());
  EXPECT_EQ(GreetingOf(a1.FindInAncestors<Greeter>()), "a1");
  EXPECT_EQ(a.FindInAncestors<Greeter>(), nullptr);  // siblings and children are not ancestors
}

TEST_F(LookUps, WorldWideLookUpsSkipInactiveObjectsUnlessAsked) {
  b.SetActiveSelf(false);
  // Neither Cat is found, because b1 is inactive along with its parent b.
  EXPECT_EQ(tw->FindFirst<Cat>(), nullptr);
  EXPECT_EQ(tw->FindFirst<Cat>(true), b.Find<Cat>());
  EXPECT_EQ(GreetingsOf(tw->FindEvery<Greeter>()), (Lines{"a1", "a2"}));
}

TEST_F(LookUps, WorldWideLookUpsIntoABufferOrByAConditionKeepTheSameOrder) {
  // Seven entries against five matches, so entries left over from before the call would show. The
  // buffer's element type decides what is looked for.
  std::vector<Greeter*> buffer{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  tw->FindEvery(buffer);
  EXPECT_EQ(GreetingsOf(buffer), (Lines{"a1", "a2", "b", "meow", "meow"})) << "the buffer is cleared first";
  b.SetActiveSelf(false);
  tw->FindEvery(buffer);
  EXPECT_EQ(GreetingsOf(buffer), (Lines{"a1", "a2"}));
  tw->FindEvery(buffer, true);
  EXPECT_EQ(buffer.size(), 5u);

  auto saysMeow = [](const Greeter& g) { return g.Greeting() == "meow"; };
  // Only Cats say "meow", and both are below or on the inactive b, so the condition has no active
  // component to match.
  EXPECT_EQ(tw->FindFirstWhere<Greeter>(saysMeow), nullptr);
  EXPECT_EQ(tw->FindFirstWhere<Greeter>(saysMeow, true), b.Find<Cat>());
  b.SetActiveSelf(true);
  // In tree order a1's Dog comes first and fails the condition, so the next one, a2's, is
  // returned.
  EXPECT_EQ(GreetingOf(tw->FindFirstWhere<Dog>([](const Dog& d) { return d.Greeting() != "a1"; })), "a2");
}

// Activation

struct ActivationCase {
  bool parentActive;
  bool childActive;
  // The expected result under an active grandparent: true only when both flags above are true.
  bool childInHierarchy;
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
  *os << "parent " << (c.parentActive ? "on" : "off") << ", child " << (c.childActive ? "on" : "off");
}

class Activation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(Activation, ActiveInTheHierarchyOnlyWhenEveryAncestorIsActive) {
  const ActivationCase& c = GetParam();
  TestWorld tw;
  auto& grandparent = tw->CreateObject("grandparent");
  auto& parent = tw->CreateObject("parent", &grandparent);
  auto& child = tw->CreateObject("child", &parent);
  parent.SetActiveSelf(c.parentActive);
  child.SetActiveSelf(c.childActive);
  EXPECT_EQ(child.ActiveSelf(), c.childActive);
  EXPECT_EQ(child.ActiveWithParents(), c.childInHierarchy);
  EXPECT_EQ(parent.ActiveSelf(), c.parentActive);
  EXPECT_TRUE(grandparent.ActiveWithParents());

  // Turns the top of the tree off and on again. The children's own flags must survive this, since
  // they decide what becomes active when the grandparent returns.
  grandparent.SetActiveSelf(false);
  EXPECT_FALSE(child.ActiveWithParents());
  EXPECT_EQ(child.ActiveSelf(), c.childActive);  // its own flag is untouched
  grandparent.SetActiveSelf(true);
  EXPECT_EQ(child.ActiveWithParents(), c.childInHierarchy);
}

// All four combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Flags, Activation,
                         ::testing::Values(ActivationCase{true, true, true},
                                           ActivationCase{true, false, false},
                                           ActivationCase{false, true, false},
                                           ActivationCase{false, false, false}));

TEST(SceneObjectActivation, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  HookJournal journal;  // outlives the world, whose teardown still writes to it
  TestWorld tw;
  auto& hidden = tw->CreateObject("hidden");
  hidden.SetActiveSelf(false);
  auto& o = tw->CreateObject("o");
  o.AddComponent<HookRecorder>(journal, "o");
  tw.RunFrames(1);
  // Remembers where the journal stands after the first frame, so the hooks of creation and
  // start-up stay out of the comparison.
  const size_t mark = journal.lines.size();

  o.SetParent(&hidden);
  EXPECT_TRUE(o.ActiveSelf());
  EXPECT_FALSE(o.ActiveWithParents());
  o.SetParent(nullptr);
  EXPECT_TRUE(o.ActiveWithParents());
  // The full list is compared, so a repeated hook or one in the wrong order would fail too.
  EXPECT_EQ(journal.Since(mark), (Lines{"o:disable", "o:enable"}));
}

// Names, tags and paths

TEST(SceneObjectNames, FindChildTakesANameOrAPathOfDirectChildren) {
  TestWorld tw;
  auto& root = tw->CreateObject("Root");
  auto& body = tw->CreateObject("Body", &root);
  auto& hand = tw->CreateObject("Hand", &body);
  auto& ring = tw->CreateObject("Ring", &hand);
  auto& second = tw->CreateObject("Body", &root);  // a later namesake
  // Gives the second Body a Ring of its own. "Body/Ring" would reach it if the search went back to
  // try later namesakes, so the null expected below shows that it does not.
  tw->CreateObject("Ring", &second);

  struct Case {
    const char* path;
    SceneObject* expected;
  };
  const Case cases[] = {
      {"Body", &body},
      {"Body/Hand", &hand},
      {"Body/Hand/Ring", &ring},
      {"Hand", nullptr},       // a grandchild is not a direct child
      {"Body/Ring", nullptr},  // the path follows the first namesake
      {"Body/Hand/Nail", nullptr},
      {"", nullptr},
      {"body", nullptr},  // names match exactly
  };
  for (const Case& c : cases) EXPECT_EQ(root.FindChild(c.path), c.expected) << "path '" << c.path << "'";
  // The path starts at the object it is called on, so Ring is a direct child from here.
  EXPECT_EQ(hand.FindChild("Ring"), &ring);
}

TEST(SceneObjectNames, WorldFindsByNameAndByTag) {
  TestWorld tw;
  auto& a = tw->CreateObject("Desk");
  auto& b = tw->CreateObject("Desk");
  auto& c = tw->CreateObject("Pad", &b);
  EXPECT_EQ(a.Tag(), "Untagged");
  b.SetTag("Station");
  c.SetTag("Station");
  EXPECT_TRUE(c.HasTag("Station"));
  EXPECT_EQ(tw->FindObject("Desk"), &a);  // the first of that name
  EXPECT_EQ(tw->FindObject("Pad"), &c);
  EXPECT_EQ(tw->FindObject("Nothing"), nullptr);
  EXPECT_EQ(tw->FindObjectsWithTag("Station"), (std::vector<SceneObject*>{&b, &c}));
  // Also makes its child c inactive, so the tag search comes back empty although c's own flag is
  // still on.
  b.SetActiveSelf(false);
  EXPECT_TRUE(tw->FindObjectsWithTag("Station").empty());
  EXPECT_EQ(tw->FindObject("Pad"), &c);  // inactive objects are found by name

  // After the rename the name search passes over a and reaches b, which it finds although b is
  // inactive.
  a.SetName("Counter");
  EXPECT_EQ(tw->FindObject("Desk"), &b);
  // The child goes with its parent, so after the next frame neither "Desk" nor "Pad" can be found.
  tw->Destroy(b);
  tw.RunFrames(1);
  EXPECT_EQ(tw->FindObject("Desk"), nullptr);
  EXPECT_EQ(tw->FindObject("Pad"), nullptr);
}

}  // namespace
