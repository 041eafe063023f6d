// The game is deterministic: the same seed and the same input give the same state, frame for frame,
// run after run; the summary's hash shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/game_program.h"
#include "app/state_hash.h"
#include "salon/customers/customer_controller.h"
#include "tests/support/scripted_session.h"
#include "tests/support/test_world.h"

namespace {

struct Played {
  uint64_t hash = 0;
  size_t customers = 0;
  std::string summary;
};

// A minute of the scripted game, with customers coming and the player walking.
Played Play(uint32_t seed) {
  salon_test::TestWorld tw(salon_test::ScriptedSession::kFrameTime, seed);
  salon_test::ScriptedSession session(tw.World());
  while (session.Frames() < 60 * 60) session.Step();
  return {salon_app::StateHash(tw.World()), tw->FindEvery<CustomerController>().size(), salon_app::Summary(tw.World())};
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameStateHash) {
  const Played first = Play(7);
  ASSERT_GT(first.customers, 0u) << "the run must have customers on the road to say anything";
  EXPECT_EQ(Play(7).hash, first.hash);
  EXPECT_EQ(Play(7).hash, first.hash);
  // The hash sees the game: another seed sends other customers with other animals.
  EXPECT_NE(Play(8).hash, first.hash);
}

TEST(Determinism, TheSummaryPrintsTheStateHash) {
  const Played played = Play(7);
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(played.hash));
  EXPECT_NE(played.summary.find(std::string("state hash: ") + hex + "\n"), std::string::npos) << played.summary;
}

}  // namespace
