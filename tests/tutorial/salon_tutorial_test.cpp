// The salon's own tutorial, as the content authors it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "salon/customers/clean_line_controller.h"
#include "salon/customers/get_item_on_floor.h"
#include "salon/customers/get_item_on_floor_first_area.h"
#include "salon/economy/buy_place.h"
#include "salon/economy/money_manager.h"
#include "salon/economy/place_after_bought.h"
#include "salon/economy/sell_area_controller.h"
#include "salon/stations/add_material_to_machine.h"
#include "salon/stations/custom_machine.h"
#include "salon/stations/get_material_from_machine.h"
#include "salon/stations/nail_trimming_machines.h"
#include "tests/support/test_world.h"
#include "tests/support/tutorial_fixtures.h"
#include "tutorial/tutorial_controller.h"

namespace {

using EventScripts::GameAssets::GameEvents::VoidEvent;

// Runs against the installed game content and its first salon scene instead of a scene built by
// hand, so a change in the authored content alone can break these tests.
class SalonTutorial : public ::testing::Test {
 protected:
  SalonTutorial() {
    content::InstallGame(world.World());
    world->LoadScene(content::kFirstSalonScene);
    // The lookup has to come after the load, because the controller is part of the scene. Without
    // one the pointer stays null, which the first test asserts before it follows it.
    controller = world->FindFirst<salon_test::TutorialSteps>();
  }

  // Every milestone asset a component of the salon raises.
  std::set<const VoidEvent*> RaisedMilestones() {
    // Assets are gathered by address, so a step matches only when it refers to the very same event
    // object; an equal name would not help. A new kind of component that raises milestones needs
    // its own loop here, or steps that follow it will fail the test.
    std::set<const VoidEvent*> raised;
    for (auto* c : world->FindEvery<GetItemOnFloorFirstArea>(true)) raised.insert(c->playerGetAnimal);
    for (auto* c : world->FindEvery<GetItemOnFloor>(true)) raised.insert(c->getCleanAnimalEvent);
    for (auto* c : world->FindEvery<CleanLineController>(true)) raised.insert(c->bringAnimalEvent);
    for (auto* c : world->FindEvery<SellAreaController>(true)) raised.insert(c->cashierFinished);
    for (auto* c : world->FindEvery<MoneyManager>(true)) raised.insert(c->moneyTakenVE);
    for (auto* c : world->FindEvery<AddMaterialToMachine>(true)) raised.insert(c->addAnimalToTable);
    for (auto* c : world->FindEvery<CustomMachine>(true)) raised.insert(c->makeMachineWork);
    for (auto* c : world->FindEvery<GetMaterialFromMachine>(true)) raised.insert(c->getTheCutted);
    for (auto* c : world->FindEvery<NailTrimmingMachines>(true)) raised.insert(c->_tutorial_ProgressCheck);
    // A component whose event field is unassigned contributes a null pointer. Dropping it makes a
    // step with a null followEvent fail the lookup instead of matching such a component.
    raised.erase(nullptr);
    return raised;
  }

  salon_test::TestWorld world;
  salon_test::TutorialSteps* controller = nullptr;
};

// A step that follows an asset nobody raises would hold a new player there for good.
TEST_F(SalonTutorial, EveryStepEndsOnAMilestoneOfTheSalonOrOnTheReveal) {
  ASSERT_NE(controller, nullptr);
  const std::set<const VoidEvent*> raised = RaisedMilestones();
  // The steps are the children of the controller's first child. The emptiness check matters
  // because the loop below would pass without testing anything.
  const auto& children = controller->Object().Child(0).Children();
  ASSERT_FALSE(children.empty());
  for (size_t i = 0; i < children.size(); ++i) {
    auto* step = children[i]->Find<salon_test::EventStep>();
    ASSERT_NE(step, nullptr) << children[i]->Name();
    SCOPED_TRACE(step->Object().Name());
    // Ids have to equal the child positions 0, 1, 2 and so on, so the authored order and the
    // running order agree and leave no gap.
    EXPECT_EQ(step->Id(), static_cast<int>(i));
    ASSERT_TRUE(step->destinationObj);
    if (step->isBuyPlace) {
      auto* reveal = step->destinationObj->Object().Find<PlaceAfterBought>();
      ASSERT_NE(reveal, nullptr);
      EXPECT_TRUE(step->isWait);
      // A buy step ends when its pad's place appears, so the object it waits for must be the one
      // the pad's reveal activates.
      EXPECT_EQ(step->WaitSituationObject.Raw(), reveal->placeActivate.Raw());
      // The balance has to exceed the threshold. A player who pays the last coin has 0, and 0
      // passes only a negative threshold.
      EXPECT_LT(step->moneyNeedForContinou, 0);
    } else {
      EXPECT_TRUE(raised.count(step->followEvent)) << "follows an asset no component of the salon raises";
    }
  }
}

// A hint's key is its object's name, in the one store every other key shares.
TEST_F(SalonTutorial, HintNamesCollideWithNoOtherKey) {
  // These keys are listed by hand; a fixed key introduced elsewhere is covered only once it is
  // added here.
  std::set<std::string> taken = {"Level",
                                 "LoopCount",
                                 "score",
                                 "speedUpgrade",
                                 "upgradeSpeed",
                                 "maxCollectedLevel",
                                 "maxCollected",
                                 "incomeUpgradeLevel",
                                 "incomeUpgrade",
                                 "CashierOpen",
                                 "firstMoneyCreate",
                                 "haircutAIBuyableControl",
                                 "dryingAIBuyableControl",
                                 "TutorialStep",
                                 "TutorialIsCompleted"};
  for (BuyPlace* pad : world->FindEvery<BuyPlace>(true)) {
    // A pad takes up two keys, its save name and the same name with the price suffix, and a hint
    // may use neither.
    taken.insert(pad->SaveName());
    taken.insert(pad->SaveName() + BuyPlace::kPriceLeftSuffix);
  }
  const std::vector<TutorialController*> hints = world->FindEvery<TutorialController>(true);
  ASSERT_FALSE(hints.empty());
  for (TutorialController* hint : hints) {
    const std::string& key = hint->Object().Name();
    EXPECT_FALSE(taken.count(key)) << key;
    // Desks and money areas form keys from object names: no other object may carry this one.
    EXPECT_EQ(world->FindObject(key), &hint->Object()) << key;
    // Adding the key after its own check makes a second hint of the same name find it taken.
    taken.insert(key);
  }
}

}  // namespace
