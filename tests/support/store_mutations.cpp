/*
 * Creates an SQLite preferences store altered according to a seed and returns a text telling what
 * was done to it. MakeMutatedStore draws one of five cases: two only doctor rows, one also flips
 * bits in the file, one sets up a schema from another program, and one adds a write log beside the
 * file. One random engine passes through all the steps, so adding or moving a draw changes what
 * existing seeds build.
 */
#include "tests/support/store_mutations.h"

#include "engine/platform/preferences_log.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace salon_test {

namespace {

// The keys the game reads and writes, and a few it never uses.
const char* const kKeys[] = {"Level",        "LoopCount",          "score",          "speedUpgrade",
                             "upgradeSpeed", "maxCollected",       "maxCollectedLevel", "incomeUpgrade",
                             "incomeUpgradeLevel", "HairCut1",     "TutorialStep",   "TutorialIsCompleted",
                             "CashierOpen",  "firstMoneyCreate",   "",               "key with spaces"};

// Values as SQL literals, each given with the kind column it is stored under (0 int, 1 float,
// 2 string, anything else unknown).
struct Row {
  // Stored as given, even when it disagrees with the type of the value or names no known kind.
  int kind;
  const char* value;
};
// Some numbers fit their SQL type but not the C++ one: 9223372036854775807 is beyond a 32-bit int,
// and 1e308 is beyond the largest float, about 3.4e38.
const Row kRows[] = {
    {0, "2147483647"}, {0, "-2147483648"}, {0, "9223372036854775807"}, {0, "-1"}, {0, "0"}, {0, "3"},
    {0, "'text where an int belongs'"}, {0, "1.5"}, {0, "NULL"}, {0, "x'00ff'"},
    {1, "NULL"}, {1, "1e308"}, {1, "-1e308"}, {1, "1e6"}, {1, "-0.0"}, {1, "-4.0"}, {1, "0.3"},
    {1, "'fast'"}, {1, "9223372036854775807"},
    {2, "'seven'"}, {2, "''"}, {2, "12"}, {2, "NULL"}, {2, "x'00'"},
    {3, "1"}, {-1, "'?'"}, {2147483647, "0"},
};

// Errors are dropped, so a refused statement leaves the store as it was and the run goes on.
// Freeing a null message does nothing.
void Exec(sqlite3* database, const std::string& sql) {
  char* error = nullptr;
  sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
  sqlite3_free(error);
}

// Doubles each single quote, as SQL asks: it's becomes 'it''s'. Only keys pass through here, since
// row values are already SQL literals.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The value column has no declared type, so SQLite converts nothing on insert and text stored
// under kind 0 stays text.
const char* kOurTable =
    "CREATE TABLE IF NOT EXISTS preferences "
    "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// A store the game could have written: the start-up keys and a few upgrades.
void WriteGameStore(sqlite3* database) {
  // WAL mode is recorded in the database file, so later connections open it in that mode too.
  Exec(database, "PRAGMA journal_mode=WAL");
  Exec(database, kOurTable);
  Exec(database,
       "INSERT OR REPLACE INTO preferences VALUES ('Level', 0, 2), ('LoopCount', 0, 0), ('score', 0, 120), "
       "('speedUpgrade', 1, 0.3), ('upgradeSpeed', 1, 2.0), ('maxCollected', 0, 2), ('maxCollectedLevel', 0, 2), "
       "('HairCut1', 0, 1)");
}

// A key can be drawn more than once; the last row replaces the earlier ones, while the text lists
// every change in order.
void Doctor(sqlite3* database, std::mt19937& random, std::string& told) {
  const int changes = std::uniform_int_distribution<int>(1, 6)(random);
  for (int i = 0; i < changes; ++i) {
    const char* key = kKeys[random() % std::size(kKeys)];
    const Row& row = kRows[random() % std::size(kRows)];
    Exec(database, "INSERT OR REPLACE INTO preferences VALUES (" + Quoted(key) + ", " + std::to_string(row.kind) +
                       ", " + row.value + ")");
    told += std::string(" ") + key + "=" + row.value + "(kind " + std::to_string(row.kind) + ")";
  }
}

// Some entries hold two statements; sqlite3_exec runs them all in turn.
const char* const kForeignSchemas[] = {
    "CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER)",
    "CREATE TABLE preferences (name TEXT, data BLOB)",
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, extra)",
    // Our table, but another program refuses every change to it.
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID; CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END",
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID; CREATE VIEW everything AS SELECT * FROM preferences",
};

// A file that cannot be opened gives an empty string, which callers take as nothing to damage.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A log of writes left by a crash, with absurd values, perhaps torn.
void WriteCrashLog(const std::string& path, std::mt19937& random, std::string& told) {
  const engine::PreferenceChange values[] = {INT_MAX, INT_MIN, -1, std::numeric_limits<float>::quiet_NaN(),
                                             std::numeric_limits<float>::infinity(), -1e30f, std::string("seven"),
                                             std::string(), std::monostate{}};
  {
    // The inner block ends the log's life before the file is read back and altered below.
    engine::PreferencesLog log;
    std::string error;
    // Picks one of two log files, "-log0" or "-log1".
    if (!log.Open(path + "-log" + std::to_string(random() % 2), &error)) throw std::runtime_error(error);
    const int records = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < records; ++i) {
      const char* key = kKeys[random() % std::size(kKeys)];
      if (random() % 10 == 0) {
        // Record numbers start at 1 and rise by one, shared by removals and ordinary writes.
        log.AppendRemoveEverything(static_cast<uint64_t>(i + 1));
        told += " log: forget everything";
        continue;
      }
      log.Append(static_cast<uint64_t>(i + 1), key, values[random() % std::size(values)]);
      told += std::string(" log: ") + key;
    }
  }
  // Only "-log0" is altered, so when the records went to "-log1" and there is no "-log0", this
  // step changes nothing.
  if (random() % 2 == 0) {
    const std::string logPath = path + "-log0";
    std::string bytes = ReadFile(logPath);
    if (!bytes.empty()) {
      const size_t at = random() % 4096;
      bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
      WriteFile(logPath, bytes);
      told += " torn at " + std::to_string(at);
    }
  }
}

}  // namespace

// The path should name a new file, since an existing database would be opened and added to. A seed
// repeats its store only with the same standard library, because the results of
// uniform_int_distribution are left to the implementation.
std::string MakeMutatedStore(const std::string& path, uint32_t seed) {
  std::mt19937 random(seed);
  sqlite3* database = nullptr;
  if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) throw std::runtime_error("cannot make " + path);
  std::string told;
  // Cases 0 and 1 stop after the doctored rows; 2 and 4 doctor the rows and then do further
  // damage.
  const int kind = static_cast<int>(random() % 5);
  if (kind == 3) {
    const char* schema = kForeignSchemas[random() % std::size(kForeignSchemas)];
    Exec(database, "PRAGMA journal_mode=WAL");
    Exec(database, schema);
    told = std::string("foreign schema: ") + schema;
  } else {
    WriteGameStore(database);
    told = "doctored values:";
    Doctor(database, random, told);
  }
  // Closing the last connection moves the WAL's content into the main file, so the bytes read
  // below include the rows just written.
  sqlite3_close(database);
  if (kind == 2) {
    // Flipped bytes in the file itself, anywhere from the header to the last page.
    std::string bytes = ReadFile(path);
    const int flips = std::uniform_int_distribution<int>(1, 16)(random);
    // The emptiness check also keeps the modulo below from dividing by zero.
    for (int i = 0; i < flips && !bytes.empty(); ++i) {
      const size_t at = random() % bytes.size();
      // Flips a single bit: a byte of 0x53 with a draw of 0 becomes 0x52.
      bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
      told += " flipped byte " + std::to_string(at);
    }
    WriteFile(path, bytes);
  }
  if (kind == 4) WriteCrashLog(path, random, told);
  return told;
}

}  // namespace salon_test
