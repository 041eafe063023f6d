// Store fuzzing: the game starts on mutated stores (values of the wrong kind, absurd values, flipped
// bytes, other programs' schemas) and plays a few seconds. It must reach the salon and report no
// error but a save it could not make; under the sanitizer build, nothing it reads may run into
// undefined behaviour or a leak. A fixed batch runs with every test run; a long one on demand:
//   SALON_FUZZ_RUNS=2000 SALON_FUZZ_SEED=17 build-sanitize/tests/salon_tests --gtest_filter='StoreFuzz.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/game_content.h"
#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform_temp_folder.h"
#include "tests/support/store_mutations.h"
#include "tests/support/test_world.h"

namespace {

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(StoreFuzz, TheGameStartsAndPlaysOnEveryMutatedStore) {
  const uint32_t first = FromEnvironment("SALON_FUZZ_SEED", 1);
  const uint32_t runs = FromEnvironment("SALON_FUZZ_RUNS", 40);
  for (uint32_t seed = first; seed < first + runs; ++seed) {
    engine::testing_support::TempFolder folder;
    const std::string path = folder.File("preferences.sqlite");
    const std::string mutation = salon_test::MakeMutatedStore(path, seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + mutation);
    std::string message;
    auto store = engine::SqlitePreferences::Open(path, &message);
    ASSERT_NE(store, nullptr) << message;

    salon_test::TestWorld tw(1.f / 60.f, seed, std::move(store));
    content::InstallGame(tw.World());
    tw->LoadScene(content::kBootScene);
    tw.RunSeconds(3.0);
    EXPECT_EQ(tw->ActiveSceneName(), "Salon");
    for (const std::string& error : tw.Errors().Messages()) {
      EXPECT_NE(error.find("could not save"), std::string::npos) << error;
    }
  }
}

}  // namespace
