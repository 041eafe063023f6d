// The behaviours every preferences store shares, run against each store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/memory_preferences.h"
#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform_temp_folder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

struct MemoryStore {
  std::unique_ptr<Preferences> Make() { return std::make_unique<MemoryPreferences>(); }
};

// Owns the folder that holds the database file, so it has to outlive the store made from it.
struct SqliteStore {
  TempFolder folder;
  std::unique_ptr<Preferences> Make() {
    std::string message;
    auto store = SqlitePreferences::Open(folder.File("preferences.sqlite"), &message);
    EXPECT_EQ(message, "");
    return store;
  }
};

// Runs each test body once per store type, with a new store every time. Members are destroyed in
// reverse order, so prefs goes before the store object and, for SQLite, before its folder.
// Swapping the two declarations would also call Make on an object not yet constructed.
template <class Store>
class PreferencesTest : public testing::Test {
 protected:
  Store store;
  std::unique_ptr<Preferences> prefs = store.Make();
};

// Gives the type part of each test name, as in PreferencesTest/Memory, in place of a bare index.
struct StoreNames {
  template <class T>
  static std::string GetName(int) {
    if constexpr (std::is_same_v<T, MemoryStore>) return "Memory";
    return "Sqlite";
  }
};

using Stores = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferencesTest, Stores, StoreNames);

enum class Kind { Int, Float, String };

// One written value of one kind, and how each read sees it.
struct Written {
  Kind kind;
  int intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
};

Written Int(int value) {
  return {Kind::Int, value, 0.f, ""};
}
Written Float(float value) {
  return {Kind::Float, 0, value, ""};
}
Written String(std::string value) {
  return {Kind::String, 0, 0.f, std::move(value)};
}

// Calls the one write method that matches the value's kind; the other members of Written are
// ignored.
void Write(Preferences& prefs, const std::string& key, const Written& value) {
  switch (value.kind) {
    case Kind::Int:
      prefs.WriteInt(key, value.intValue);
      break;
    case Kind::Float:
      prefs.WriteFloat(key, value.floatValue);
      break;
    case Kind::String:
      prefs.WriteString(key, value.stringValue);
      break;
  }
}

// Reads `key` with each kind, using fallbacks no test writes, and checks that only the written
// kind answers with the value.
void ExpectOnly(const Preferences& prefs, const std::string& key, const Written& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(prefs.Has(key));
  // Reading with the wrong kind must give the fallback, so a stored Int(12) reads as 12 here, as
  // -77.5 through ReadFloat and as "fallback" through ReadString.
  EXPECT_EQ(prefs.ReadInt(key, -77), value.kind == Kind::Int ? value.intValue : -77);
  EXPECT_EQ(prefs.ReadFloat(key, -77.5f), value.kind == Kind::Float ? value.floatValue : -77.5f);
  EXPECT_EQ(prefs.ReadString(key, "fallback"), value.kind == Kind::String ? value.stringValue : "fallback");
}

TYPED_TEST(PreferencesTest, MissingKeysGiveTheFallback) {
  // The members of a template base class are only found through this->, so each test takes a local
  // reference first.
  Preferences& prefs = *this->prefs;
  prefs.WriteInt("score", 5);
  // Near misses of the stored key: other case, a trailing space, a missing last letter and the
  // empty key. A store that trims, folds case or matches prefixes would find "score" through one
  // of them.
  for (std::string key : {"Score", "score ", "scor", "", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(prefs.Has(key));
    EXPECT_EQ(prefs.ReadInt(key), 0);
    EXPECT_EQ(prefs.ReadInt(key, 12), 12);
    EXPECT_EQ(prefs.ReadFloat(key), 0.f);
    EXPECT_EQ(prefs.ReadFloat(key, 1.5f), 1.5f);
    EXPECT_EQ(prefs.ReadString(key), "");
    EXPECT_EQ(prefs.ReadString(key, "none"), "none");
  }
}

// The same number stored as each kind must not be converted into the others on a read.
TYPED_TEST(PreferencesTest, AReadOfAnotherKindGivesTheFallback) {
  Preferences& prefs = *this->prefs;
  const std::vector<std::pair<std::string, Written>> cases = {
      {"int", Int(12)},
      {"float", Float(12.f)},
      {"whole float", Float(3.f)},
      {"string of digits", String("12")},
      {"string of a float", String("2.5")},
  };
  // Everything is written before anything is read, so a write that disturbed another key would
  // show up.
  for (const auto& [key, value] : cases) Write(prefs, key, value);
  for (const auto& [key, value] : cases) ExpectOnly(prefs, key, value);
}

// Zero, 0.0 and "" are values like any other: the key alone marks a fact as done.
TYPED_TEST(PreferencesTest, ZeroAndEmptyValuesStillMakeTheKeyExist) {
  Preferences& prefs = *this->prefs;
  const std::vector<std::pair<std::string, Written>> cases = {
      {"bought", Int(0)}, {"speedUpgrade", Float(0.f)}, {"shown", String("")}};
  for (const auto& [key, value] : cases) Write(prefs, key, value);
  for (const auto& [key, value] : cases) ExpectOnly(prefs, key, value);
}

TYPED_TEST(PreferencesTest, OverwritingWithAnotherKindReplacesTheValue) {
  Preferences& prefs = *this->prefs;
  // Neighbours always differ in kind, and the six steps cover every change from one kind to
  // another. A store that left the old value behind under its old kind would fail in ExpectOnly.
  const std::vector<Written> sequence = {Int(3),        String("three"), Float(3.5f), Int(-4),
                                         Float(-0.25f), String("last"),  Int(9)};
  for (const Written& value : sequence) {
    Write(prefs, "key", value);
    ExpectOnly(prefs, "key", value);
  }
}

TYPED_TEST(PreferencesTest, ValuesComeBackExactly) {
  Preferences& prefs = *this->prefs;
  const float inf = std::numeric_limits<float>::infinity();
  // Covers the limits of each kind and text that is easily damaged on the way to disk. The length
  // 12 keeps the zero byte and "after" in the string, since building it from the literal alone
  // would stop at "before". The long text is 1,048,576 characters.
  const std::vector<std::pair<std::string, Written>> cases = {
      {"int min", Int(std::numeric_limits<int>::min())},
      {"int max", Int(std::numeric_limits<int>::max())},
      {"minus one", Int(-1)},
      {"a tenth", Float(0.1f)},
      {"float max", Float(std::numeric_limits<float>::max())},
      {"denormal", Float(std::numeric_limits<float>::denorm_min())},
      {"infinity", Float(inf)},
      {"minus infinity", Float(-inf)},
      {"quotes", String("it's \"quoted\" \\ '' ;")},
      {"nul inside", String(std::string("before\0after", 12))},
      {"unicode", String("Kuaför \xF0\x9F\x90\xB6 şampuan")},
      {"newlines", String("one\ntwo\r\nthree\t")},
      {"long", String(std::string(1 << 20, 'x'))},
  };
  for (const auto& [key, value] : cases) Write(prefs, key, value);
  for (const auto& [key, value] : cases) ExpectOnly(prefs, key, value);
}

// Tested apart from the other values because NaN never equals itself, so the EXPECT_EQ in
// ExpectOnly would fail even for a correct store.
TYPED_TEST(PreferencesTest, NotANumberStaysNotANumber) {
  this->prefs->WriteFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(this->prefs->ReadFloat("nan", 1.f)));
  EXPECT_EQ(this->prefs->ReadInt("nan", 7), 7);
}

// The other two keys are a prefix and an extension of the removed one, so removal must match the
// whole key. Removing an absent key does nothing, and a removed key can be written again, even
// with another kind.
TYPED_TEST(PreferencesTest, RemoveDropsOnlyThatKey) {
  Preferences& prefs = *this->prefs;
  prefs.WriteInt("HairCut1", 1);
  prefs.WriteInt("HairCut10", 10);
  prefs.WriteString("HairCut", "prefix");
  prefs.Remove("HairCut1");
  prefs.Remove("not there");
  EXPECT_FALSE(prefs.Has("HairCut1"));
  EXPECT_EQ(prefs.ReadInt("HairCut1", -1), -1);
  EXPECT_EQ(prefs.ReadInt("HairCut10"), 10);
  EXPECT_EQ(prefs.ReadString("HairCut"), "prefix");
  prefs.WriteFloat("HairCut1", 2.f);
  EXPECT_EQ(prefs.ReadFloat("HairCut1"), 2.f);
}

TYPED_TEST(PreferencesTest, RemoveAllEmptiesTheStoreWhichKeepsWorking) {
  Preferences& prefs = *this->prefs;
  prefs.WriteInt("a", 1);
  prefs.WriteFloat("b", 2.f);
  prefs.WriteString("c", "3");
  prefs.RemoveAll();
  for (std::string key : {"a", "b", "c"}) EXPECT_FALSE(prefs.Has(key)) << key;
  // Clearing a store that is already empty must be harmless too.
  prefs.RemoveAll();
  prefs.WriteInt("a", 4);
  EXPECT_EQ(prefs.ReadInt("a"), 4);
}

// Keys are data, never part of a query: quotes and SQL in a key must neither fail nor run.
const std::vector<std::string>& AwkwardKeys() {
  // Built once and returned by reference. The order matters to the test below, which removes every
  // second key: the pairs that differ only in case, in a trailing space or after a zero byte sit
  // next to each other, so one of each pair is removed while the other must stay. The lengths 10
  // and 9 keep the text after the zero byte.
  static const std::vector<std::string> keys = {
      "",
      "it's",
      "\"double\"",
      "'); DROP TABLE preferences; --",
      "\" OR 1=1 --",
      "x' OR key LIKE '%",
      "%_*?[]",
      "Kapı \xF0\x9F\x90\xB1 kedi",
      "tab\tand\nnewline",
      std::string("nul\0inside", 10),
      std::string("nul\0other", 9),
      "case",
      "CASE",
      "trailing ",
      "trailing",
      std::string(5000, 'k'),
  };
  return keys;
}

TYPED_TEST(PreferencesTest, AwkwardKeysAreStoredVerbatimAndKeptApart) {
  Preferences& prefs = *this->prefs;
  const auto& keys = AwkwardKeys();
  // Each key gets its own number, so two keys treated as one would show up as a wrong value on the
  // earlier one.
  for (size_t i = 0; i < keys.size(); ++i) prefs.WriteInt(keys[i], static_cast<int>(i) + 100);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(prefs.Has(keys[i]));
    EXPECT_EQ(prefs.ReadInt(keys[i], -1), static_cast<int>(i) + 100);
  }
  // This key would exist if a store cut keys off at the first zero byte.
  EXPECT_FALSE(prefs.Has("nul"));
  // Removes indexes 0, 2, 4 and so on, so exactly the odd ones must be left.
  for (size_t i = 0; i < keys.size(); i += 2) prefs.Remove(keys[i]);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(prefs.Has(keys[i]), i % 2 == 1) << "key #" << i;
}

}  // namespace
}  // namespace engine
