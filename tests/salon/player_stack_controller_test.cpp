/*
 * Exercises PlayerStackController by changing its carried list from outside and raising
 * Events::MaterialStackedEvent, as the game's zones do. The controller is told only that something
 * changed, and works out the badge, carry animation, effect and cages from the list as it then
 * stands. CreatePlayer must come first, since the other helpers use the stack pointer it sets, and
 * a frame must run before the capacity is known.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "salon/animal_controller.h"
#include "salon/events.h"
#include "salon/level/ui_manager.h"
#include "salon/stack/player_stack_controller.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vector3;

// Above the highest capacity tested, 25. Load indexes the slots by the current count, so it can be
// called at most this many times without an Unload.
constexpr int kSlots = 30;

// The player character with its back slots 0.5 apart upward, its animator, the progression-2 effect,
// and the heads-up display's full-stack badge. Animals are plain templates of the shared shape.
class CarriedStack : public ::testing::Test {
 protected:
  PlayerStackController& CreatePlayer() {
    engine::SceneObject& hud = world->CreateObject("Canvas");
    badge = &world->CreateObject("MaxUI", &hud);
    // Hidden to begin with, so a visible badge can only come from the stack's own handling. The
    // effect and the cages below start hidden for the same reason.
    badge->SetActiveSelf(false);
    hud.AddComponent<UIManager>().maxUI = badge->GetHandle();

    engine::SceneObject& root = world->CreateCopy([&](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& player = w.CreateObject("Player");
      player.SetTag("Player");
      w.CreateObject("Model", &player).AddComponent<engine::Animator>();
      engine::SceneObject& back = w.CreateObject("Back", &player);
      auto& stack = player.AddComponent<PlayerStackController>();
      for (int i = 0; i < kSlots; ++i) {
        engine::SceneObject& slot = w.CreateObject("Slot" + std::to_string(i), &back);
        slot.GetTransform().SetLocalPosition(Vector3(0.f, 0.5f * static_cast<float>(i), 0.f));
        stack.stackTransform.push_back(engine::HandleTo(&slot.GetTransform()));
      }
      engine::SceneObject& effect = w.CreateObject("Vfx", &player);
      effect.SetActiveSelf(false);
      stack.vfxAnim = effect.GetHandle();
      return player;
    });
    stack = root.Find<PlayerStackController>();
    return *stack;
  }

  // The cage must stay the first child of the first child, since the tests reach it as
  // Child(0).Child(0).
  engine::SceneObject& CreateAnimal(int progression) {
    return world->CreateCopy([&](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& root = w.CreateObject("Animal");
      engine::SceneObject& body = w.CreateObject("Body", &root);
      w.CreateObject("Cage", &body).SetActiveSelf(false);
      root.AddComponent<AnimalController>()._animalProgression = progression;
      return root;
    });
  }

  // Loads as the zones do: slot n (the count before), append, raise.
  engine::SceneObject& Load(int progression = 0) {
    engine::SceneObject& animal = CreateAnimal(progression);
    const size_t n = stack->StackedMaterialList().size();
    animal.SetParent(&stack->StackTransforms()[n]->Object(), false);
    stack->StackedMaterialList().push_back(animal.GetHandle());
    Events::MaterialStackedEvent.Raise();
    return animal;
  }

  // Removes only the handle. The animal stays in the world under its old slot, and the ones above
  // it are not moved until StackPositionHandler is called.
  void Unload(size_t index) {
    auto& items = stack->StackedMaterialList();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    Events::MaterialStackedEvent.Raise();
  }

  bool Carrying() const { return stack->anim->GetBool("isCarrying"); }
  const std::vector<int>& Vibrations() { return world.Vibrations().Requests(); }

  salon_test::TestWorld world;
  PlayerStackController* stack = nullptr;
  engine::SceneObject* badge = nullptr;
};

TEST_F(CarriedStack, CapacityIsZeroUntilStartSoTheStackCountsAsFull) {
  CreatePlayer();
  EXPECT_EQ(stack->maxStackCount, 0);
  // Nothing is carried yet, but a count of 0 already reaches a capacity of 0.
  EXPECT_TRUE(stack->CheckMaxCarryCount());
  world.RunFrames(1);
  EXPECT_EQ(stack->maxStackCount, 20);
  EXPECT_FALSE(stack->CheckMaxCarryCount());
}

TEST_F(CarriedStack, TheTwentiethItemFillsTheStackAndShowsTheBadge) {
  CreatePlayer();
  world.RunFrames(1);
  for (int i = 0; i < 19; ++i) Load();
  EXPECT_FALSE(stack->CheckMaxCarryCount());
  EXPECT_FALSE(badge->ActiveSelf());
  Load();
  EXPECT_TRUE(stack->CheckMaxCarryCount());
  EXPECT_TRUE(badge->ActiveSelf());
  // Back to 19 of 20, so the badge hides again.
  Unload(5);
  EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(CarriedStack, BoughtSlotsRaiseTheCapacityAtStartOrWhenUpdated) {
  // Saved before the first frame, so it is counted at start: 20 + 3 = 23. The later write of 5
  // changes nothing until MaxStackCountUpdated reads it and gives 25.
  world.Prefs().WriteInt("maxCollected", 3);
  CreatePlayer();
  world.RunFrames(1);
  EXPECT_EQ(stack->maxStackCount, 23);
  world.Prefs().WriteInt("maxCollected", 5);
  EXPECT_EQ(stack->maxStackCount, 23);
  stack->MaxStackCountUpdated();
  EXPECT_EQ(stack->maxStackCount, 25);
}

TEST_F(CarriedStack, EveryChangeVibratesAndEmptyingResetsTheLook) {
  CreatePlayer();
  world.RunFrames(1);
  Load(2);
  Load(0);
  EXPECT_TRUE(Carrying());
  EXPECT_TRUE(stack->vfxAnim->ActiveSelf());
  // Two loads and two unloads make four changes, each asking for one vibration of 10, including
  // the one that empties the list.
  Unload(1);
  Unload(0);
  EXPECT_EQ(Vibrations(), (std::vector<int>{10, 10, 10, 10}));
  EXPECT_FALSE(Carrying());
  EXPECT_FALSE(stack->vfxAnim->ActiveSelf());
  EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(CarriedStack, TheEffectFollowsAnyCarriedAnimalOfProgressionTwo) {
  CreatePlayer();
  world.RunFrames(1);
  Load(1);
  EXPECT_FALSE(stack->vfxAnim->ActiveSelf());
  Load(2);
  Load(3);
  EXPECT_TRUE(stack->vfxAnim->ActiveSelf());
  // Handed over: the change that takes it off hides the effect.
  Unload(1);
  EXPECT_FALSE(stack->vfxAnim->ActiveSelf());
}

TEST_F(CarriedStack, EveryCarriedAnimalShowsItsCage) {
  CreatePlayer();
  world.RunFrames(1);
  engine::SceneObject& first = Load();
  // Hidden by hand so that the next load has to show it again, which proves that each change goes
  // over the whole list and not just the newest animal.
  first.Child(0).Child(0).SetActiveSelf(false);
  engine::SceneObject& second = Load();
  EXPECT_TRUE(first.Child(0).Child(0).ActiveSelf());
  EXPECT_TRUE(second.Child(0).Child(0).ActiveSelf());
}

// The truck's packages ride the same stack without being animals.
TEST_F(CarriedStack, ItemsThatAreNotAnimalsAreSkipped) {
  CreatePlayer();
  world.RunFrames(1);
  Load(2);
  engine::SceneObject& package = world->CreateObject("Package");
  // The package has no AnimalController and no children, so the handler must check for the
  // component before reaching for a cage. The animal below it still keeps the effect on.
  stack->StackedMaterialList().push_back(package.GetHandle());
  EXPECT_NO_THROW(Events::MaterialStackedEvent.Raise());
  EXPECT_TRUE(stack->vfxAnim->ActiveSelf());
  EXPECT_TRUE(Carrying());
}

TEST_F(CarriedStack, RemovingFromTheMiddleSlidesTheUpperItemsDown) {
  CreatePlayer();
  world.RunFrames(1);
  std::vector<engine::SceneObject*> items;
  for (int i = 0; i < 5; ++i) items.push_back(&Load());
  const Vector3 slot2 = stack->stackTransform[2]->Position();
  const Vector3 slot3 = stack->stackTransform[3]->Position();
  const Vector3 item4Before = items[4]->GetTransform().Position();
  // With item 2 gone, items 3 and 4 now sit at list indices 2 and 3, so each has to drop one slot,
  // 0.5 down.
  Unload(2);
  stack->StackPositionHandler();
  // Re-parented at once, keeping the world position; then a 0.1 s slide to the slot's origin.
  EXPECT_EQ(items[3]->Parent(), &stack->stackTransform[2]->Object());
  EXPECT_EQ(items[4]->Parent(), &stack->stackTransform[3]->Object());
  EXPECT_TRUE(engine::ApproximatelyEqual(items[4]->GetTransform().Position(), item4Before));
  // Two frames are shorter than the slide, so the item must still be on its way.
  world.RunFrames(2);
  EXPECT_FALSE(engine::ApproximatelyEqual(items[4]->GetTransform().Position(), slot3));
  world.RunSeconds(0.1);
  EXPECT_TRUE(engine::ApproximatelyEqual(items[3]->GetTransform().Position(), slot2));
  EXPECT_TRUE(engine::ApproximatelyEqual(items[4]->GetTransform().Position(), slot3));
  EXPECT_EQ(items[0]->Parent(), &stack->stackTransform[0]->Object());
  EXPECT_EQ(items[1]->Parent(), &stack->stackTransform[1]->Object());
}

TEST_F(CarriedStack, ADisabledStackNoLongerFollowsTheEvent) {
  CreatePlayer();
  world.RunFrames(1);
  stack->SetEnabled(false);
  EXPECT_TRUE(Events::MaterialStackedEvent.Empty());
  // The list still grows while the stack is disabled, but nothing reacts. After enabling, the next
  // raise finds the animal in the list, so carrying turns on with a single vibration and the
  // missed change is not replayed.
  Load();
  EXPECT_TRUE(Vibrations().empty());
  EXPECT_FALSE(Carrying());
  stack->SetEnabled(true);
  Events::MaterialStackedEvent.Raise();
  EXPECT_EQ(Vibrations(), std::vector<int>{10});
  EXPECT_TRUE(Carrying());
}

}  // namespace
