/*
 * Checks the shared Events actions through Follower components that write their id to a log when
 * called. The actions are static and outlast each test, so a listener still registered when its
 * world ends would show up in the next test. The fixture's log is therefore the record of who was
 * called and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "salon/events.h"
#include "tests/support/test_world.h"

namespace {

using Log = std::vector<std::string>;

// A listener written the way the salon's components follow the hub: registered while enabled.
class Follower : public engine::Component {
 public:
  Follower(Log& log, std::string id, engine::Delegate<>& action) : log_(log), id_(std::move(id)), action_(action) {}
  bool fail = false;

 protected:
  // WhenDisabled builds a new callback from the same object and method, so removal depends on
  // callbacks comparing equal by target, not on keeping the one that was added.
  void WhenEnabled() override { action_.Add(engine::Callback<>::Of(this, &Follower::Heard)); }
  void WhenDisabled() override { action_.Remove(engine::Callback<>::Of(this, &Follower::Heard)); }

 private:
  void Heard() {
    // Logged before the throw, so a failing listener still appears in the log.
    log_.push_back(id_);
    if (fail) throw std::runtime_error(id_ + " failed");
  }

  Log& log_;
  std::string id_;
  engine::Delegate<>& action_;
};

class EventsHub : public ::testing::Test {
 protected:
  Follower& Listen(const std::string& id, engine::Delegate<>& action = Events::AnimalDropped) {
    return world->CreateObject(id).AddComponent<Follower>(log, id, action);
  }
  Log Raise(engine::Delegate<>& action = Events::AnimalDropped) {
    log.clear();
    action.Raise();
    return log;
  }

  Log log;
  // Declared after log and so destroyed first: the followers hold a reference to log and must go
  // before it.
  salon_test::TestWorld world;
};

TEST_F(EventsHub, EveryActionStartsEmptyAndRaisingItDoesNothing) {
  for (engine::Delegate<>* action : {&Events::MaterialStackedEvent, &Events::AnimalDropped, &Events::CarAnimalDropped,
                                     &Events::OpenAIHelpersHairCut, &Events::OpenAIDryArea}) {
    EXPECT_TRUE(action->Empty());
    EXPECT_TRUE(Raise(*action).empty());
  }
}

TEST_F(EventsHub, DisablingLeavesTheOrderAndEnablingAgainJoinsAtTheEnd) {
  Follower& a = Listen("A");
  Listen("B");
  Listen("C");
  EXPECT_EQ(Raise(), (Log{"A", "B", "C"}));
  a.SetEnabled(false);
  EXPECT_EQ(Raise(), (Log{"B", "C"}));
  a.SetEnabled(true);
  EXPECT_EQ(Raise(), (Log{"B", "C", "A"}));
  // Deactivating the object unregisters the component too, though the component itself is still
  // enabled.
  a.Object().SetActiveSelf(false);
  EXPECT_EQ(Raise(), (Log{"B", "C"}));
}

TEST_F(EventsHub, ActionsAreSeparate) {
  Listen("person", Events::AnimalDropped);
  Listen("car", Events::CarAnimalDropped);
  EXPECT_EQ(Raise(Events::CarAnimalDropped), Log{"car"});
  EXPECT_EQ(Raise(Events::AnimalDropped), Log{"person"});
}

TEST_F(EventsHub, AnErrorReachesTheRaiserAndStopsTheLaterHandlers) {
  Listen("A");
  Listen("B").fail = true;
  Listen("C");
  log.clear();
  // Raised directly, because the Raise helper would be left by the exception before returning its
  // log.
  EXPECT_THROW(Events::AnimalDropped.Raise(), std::runtime_error);
  EXPECT_EQ(log, (Log{"A", "B"}));
}

// The hub outlives scenes and worlds; listeners destroyed with their scene leave nothing behind.
TEST_F(EventsHub, DestroyedListenersLeaveTheHub) {
  {
    salon_test::TestWorld other;
    other->CreateObject("Gone").AddComponent<Follower>(log, "gone", Events::AnimalDropped);
    Listen("stays");
    EXPECT_EQ(Raise(), (Log{"gone", "stays"}));
  }
  EXPECT_EQ(Raise(), Log{"stays"});
  // Destroy is given one frame to take effect before the action is checked.
  world->Destroy(*world->FindObject("stays"));
  world.RunFrames(1);
  EXPECT_TRUE(Events::AnimalDropped.Empty());
}

}  // namespace
