// The log of preference writes: records come back whole and in order, a torn record ends the log
// there, and clearing drops everything at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/preferences_log.h"
#include "tests/engine/platform_temp_folder.h"

namespace engine {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Turns each record into one line, "order key value", so that a whole log can be compared at once.
// A record with no value, such as a removal, adds nothing after the key. Floats go through
// std::to_string, which prints six decimals, so 0.3f becomes "0.300000".
std::vector<std::string> Records(const PreferencesLog& log) {
  std::vector<std::string> out;
  log.Read([&](uint64_t order, std::string_view key, const PreferenceChange& change, bool removeAll) {
    std::string line = std::to_string(order) + " " + std::string(key);
    if (removeAll) line += " everything";
    if (const int* value = std::get_if<int>(&change)) line += " " + std::to_string(*value);
    if (const float* value = std::get_if<float>(&change)) line += " " + std::to_string(*value);
    if (const std::string* value = std::get_if<std::string>(&change)) line += " '" + *value + "'";
    out.push_back(line);
  });
  return out;
}

class PreferencesLogTest : public testing::Test {
 protected:
  TempFolder folder;
  // Initialised from folder, so it must stay declared after it.
  std::string path = folder.File("preferences.sqlite-log0");
};

TEST_F(PreferencesLogTest, RecordsComeBackInOrderAfterTheFileIsOpenedAgain) {
  {
    PreferencesLog log;
    std::string error;
    ASSERT_TRUE(log.Open(path, &error)) << error;
    log.Append(1, "score", 40);
    log.Append(2, "speedUpgrade", 0.3f);
    log.Append(3, "TutorialStep", std::string("cashier"));
    log.Append(4, "Level", std::monostate{});
    // This record has an empty key, which is why the expected text "5  everything" has two spaces.
    log.AppendRemoveEverything(5);
  }
  PreferencesLog again;
  std::string error;
  ASSERT_TRUE(again.Open(path, &error)) << error;
  EXPECT_EQ(Records(again), (std::vector<std::string>{"1 score 40", "2 speedUpgrade 0.300000", "3 TutorialStep 'cashier'",
                                                      "4 Level", "5  everything"}));
  // Appending goes on after what was there.
  again.Append(6, "score", 41);
  EXPECT_EQ(Records(again).back(), "6 score 41");
}

TEST_F(PreferencesLogTest, ATornRecordEndsTheLogBeforeIt) {
  {
    PreferencesLog log;
    std::string error;
    ASSERT_TRUE(log.Open(path, &error));
    log.Append(1, "score", 1);
    log.Append(2, "score", 2);
    log.Append(3, "score", 3);
  }
  // The second record's value byte: 16 bytes of header, the first record (29 + 5 + 4 bytes), then 33
  // bytes into the second.
  std::string bytes = ReadBytes(path);
  // Flips a single bit at index 88, so the file keeps its length and only the content is damaged.
  // The third record is untouched, yet it must not come back either: reading stops at the first
  // bad record instead of skipping it.
  bytes[16 + 38 + 34] ^= 0x40;
  WriteBytes(path, bytes);
  PreferencesLog log;
  std::string error;
  ASSERT_TRUE(log.Open(path, &error));
  EXPECT_EQ(Records(log), (std::vector<std::string>{"1 score 1"}));
}

TEST_F(PreferencesLogTest, ClearingDropsEverythingAndTheLogIsUsedAgain) {
  PreferencesLog log;
  std::string error;
  ASSERT_TRUE(log.Open(path, &error));
  log.Append(1, "score", 1);
  log.Append(2, "Level", 3);
  log.Clear();
  EXPECT_TRUE(log.Empty());
  EXPECT_TRUE(Records(log).empty());
  // Order 1 is used again after Clear. Only the new record may come back, with nothing left over
  // from the two before it.
  log.Append(1, "score", 9);
  EXPECT_EQ(Records(log), (std::vector<std::string>{"1 score 9"}));
}

TEST_F(PreferencesLogTest, AFullLogRefusesTheRecordThatDoesNotFit) {
  PreferencesLog log;
  std::string error;
  ASSERT_TRUE(log.Open(path, &error));
  const std::string big(4096, 'x');
  uint64_t order = 0;
  // The order goes up even for the append that fails, so when the loop ends, order is the number
  // of the refused record. If that were 251, 250 records would have been kept, which is the order
  // - 1 checked below.
  while (log.Append(++order, "big", big)) {
  }
  const size_t kept = Records(log).size();
  EXPECT_GT(kept, 200u);
  EXPECT_EQ(kept, order - 1);
  // A refusal must not close the log: a record small enough for the space that is left is still
  // accepted.
  EXPECT_TRUE(log.Append(++order, "k", 1)) << "a small record still fits beside the big ones";
}

}  // namespace
}  // namespace engine
