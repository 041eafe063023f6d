// What only the SQLite store does: keep values across runs, stay usable when its file is damaged,
// and find its file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform_temp_folder.h"
#include "tests/support/database_write_lock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

std::unique_ptr<SqlitePreferences> OpenQuietly(const std::string& path) {
  std::string message;
  auto store = SqlitePreferences::Open(path, &message);
  EXPECT_NE(store, nullptr) << message;
  EXPECT_EQ(message, "");
  return store;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(database);
}

std::string JournalModeSeenFromOutside(const std::string& path) {
  sqlite3* database = nullptr;
  sqlite3_open(path.c_str(), &database);
  std::string mode;
  sqlite3_exec(
      database, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(database);
  return mode;
}

// Runs `body` in a child process that then ends at once, with no destructor, no close and no
// checkpoint, as a crash would.
void InAProcessThatDiesAfterwards(const std::function<void()>& body) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> found;
  if (!fs::is_directory(folder)) return found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The damaged databases' new names: the main files only, not their journals.
std::vector<std::string> DamagedCopies(const std::string& path) {
  std::vector<std::string> copies;
  for (const std::string& file :
       FilesStartingWith(fs::path(path).parent_path(), fs::path(path).filename().string() + ".damaged-")) {
    if (!file.ends_with("-wal") && !file.ends_with("-shm") && !file.ends_with("-journal") &&
        !file.ends_with("-log0") && !file.ends_with("-log1"))
      copies.push_back(file);
  }
  return copies;
}

class SqlitePreferencesTest : public testing::Test {
 protected:
  TempFolder folder;
  std::string path = folder.File("preferences.sqlite");
};

TEST_F(SqlitePreferencesTest, ValuesSurviveClosingAndReopening) {
  {
    auto store = OpenQuietly(path);
    store->WriteInt("score", 1250);
    store->WriteFloat("speedUpgrade", 0.75f);
    store->WriteString("'); DROP TABLE preferences; --", "still here");
    store->WriteInt("removed", 1);
    store->Remove("removed");
    store->WriteInt("retyped", 4);
    store->WriteString("retyped", "four");
  }
  auto store = OpenQuietly(path);
  EXPECT_EQ(store->ReadInt("score"), 1250);
  EXPECT_EQ(store->ReadFloat("speedUpgrade"), 0.75f);
  EXPECT_EQ(store->ReadString("'); DROP TABLE preferences; --"), "still here");
  EXPECT_FALSE(store->Has("removed"));
  EXPECT_EQ(store->ReadInt("retyped", -1), -1);
  EXPECT_EQ(store->ReadString("retyped"), "four");
}

// A write must be committed when it returns, not when the store is closed.
TEST_F(SqlitePreferencesTest, AWriteIsKeptEvenWhenTheProgramDiesRightAfterIt) {
  InAProcessThatDiesAfterwards([&] {
    std::string message;
    auto store = SqlitePreferences::Open(path, &message);
    if (!store) _exit(1);
    store->WriteInt("Level", 3);
    store->WriteString("TutorialStep", "cashier");
    store.release();
  });
  auto store = OpenQuietly(path);
  EXPECT_EQ(store->ReadInt("Level"), 3);
  EXPECT_EQ(store->ReadString("TutorialStep"), "cashier");
}

// After a sync point the write is in the database file itself, not only in the WAL the operating
// system holds: a power cut then loses nothing of it.
TEST_F(SqlitePreferencesTest, ASyncPointPutsTheWritesIntoTheDatabaseFile) {
  auto store = OpenQuietly(path);
  EXPECT_EQ(JournalModeSeenFromOutside(path), "wal");
  store->WriteInt("score", 77);
  ASSERT_TRUE(store->SyncNow());
  const std::string copy = folder.File("copy-without-wal.sqlite");
  WriteBytes(copy, ReadBytes(path));
  EXPECT_EQ(OpenQuietly(copy)->ReadInt("score"), 77);
}

TEST_F(SqlitePreferencesTest, MissingFoldersAreCreated) {
  std::string nested = folder.File("several/levels/down/preferences.sqlite");
  auto store = OpenQuietly(nested);
  store->WriteInt("CashierOpen", 1);
  store.reset();
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(OpenQuietly(nested)->ReadInt("CashierOpen"), 1);
}

TEST_F(SqlitePreferencesTest, AnEmptyFileIsTakenAsAFreshStore) {
  WriteBytes(path, "");
  auto store = OpenQuietly(path);
  store->WriteInt("a", 1);
  EXPECT_EQ(store->ReadInt("a"), 1);
  EXPECT_TRUE(DamagedCopies(path).empty());
}

struct UnusablePath {
  const char* name;
  std::function<std::string(const TempFolder&)> make;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const UnusablePath& c, std::ostream* out) { *out << c.name; }

class SqlitePreferencesUnusablePathTest : public testing::TestWithParam<UnusablePath> {
 protected:
  TempFolder folder;
};

TEST_P(SqlitePreferencesUnusablePathTest, GivesNoStoreAndSaysWhy) {
  std::string path = GetParam().make(folder);
  std::string message;
  EXPECT_EQ(SqlitePreferences::Open(path, &message), nullptr);
  EXPECT_THAT(message, HasSubstr(path));
  EXPECT_TRUE(DamagedCopies(path).empty()) << "nothing is moved aside for a path that was never a database";
}

INSTANTIATE_TEST_SUITE_P(Paths, SqlitePreferencesUnusablePathTest,
                         testing::Values(UnusablePath{"PathIsAFolder",
                                                      [](const TempFolder& folder) {
                                                        fs::create_directory(folder.File("a-folder"));
                                                        return folder.File("a-folder");
                                                      }},
                                         UnusablePath{"ParentIsAFile",
                                                      [](const TempFolder& folder) {
                                                        WriteBytes(folder.File("a-file"), "x");
                                                        return folder.File("a-file/preferences.sqlite");
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways a preferences file can be unusable; each writes the damaged file at `path`.
struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Shown in the test list and in failures by its name, not as raw bytes.
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

// A real store with enough rows to span several pages, closed cleanly.
void WriteValidStore(const std::string& path) {
  auto store = SqlitePreferences::Open(path, nullptr);
  for (int i = 0; i < 300; ++i) store->WriteString("key" + std::to_string(i), std::string(100, 'v'));
}

void Overwrite(const std::string& path, size_t offset, const std::string& bytes) {
  std::string contents = ReadBytes(path);
  contents.replace(offset, bytes.size(), bytes);
  WriteBytes(path, contents);
}

std::string PseudoRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

const Damage kDamages[] = {
    {"Text", [](const std::string& path) { WriteBytes(path, "this is not a database\n"); }},
    {"RandomBytes", [](const std::string& path) { WriteBytes(path, PseudoRandomBytes(8192)); }},
    {"HeaderThenGarbage",
     [](const std::string& path) {
       WriteBytes(path, std::string("SQLite format 3\0", 16) + PseudoRandomBytes(4080));
     }},
    {"PagesOverwritten",
     [](const std::string& path) {
       WriteValidStore(path);
       Overwrite(path, 4096, std::string(8192, '\xff'));
     }},
    {"Truncated",
     [](const std::string& path) {
       WriteValidStore(path);
       fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"AnotherProgramsTables",
     [](const std::string& path) { RunSql(path, "CREATE TABLE scores (id INTEGER, points INTEGER)"); }},
    {"PreferencesTableWithOtherColumns",
     [](const std::string& path) { RunSql(path, "CREATE TABLE preferences (name TEXT, data BLOB)"); }},
    // A header byte that makes SQLite open the file read-only, though the player may write it.
    {"WriteVersionFromTheFuture",
     [](const std::string& path) {
       WriteValidStore(path);
       Overwrite(path, 18, std::string(1, '\x03'));
     }},
    // A schema format SQLite refuses as "unsupported file format".
    {"UnknownSchemaFormat",
     [](const std::string& path) {
       WriteValidStore(path);
       Overwrite(path, 44, std::string("\0\0\0\x05", 4));
     }},
};

class SqlitePreferencesDamageTest : public testing::TestWithParam<Damage> {
 protected:
  TempFolder folder;
  std::string path = folder.File("preferences.sqlite");
};

TEST_P(SqlitePreferencesDamageTest, TheFileIsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(path);
  const std::string damagedBytes = ReadBytes(path);
  ASSERT_FALSE(damagedBytes.empty());

  std::string message;
  auto store = SqlitePreferences::Open(path, &message);
  ASSERT_NE(store, nullptr) << message;

  std::vector<std::string> copies = DamagedCopies(path);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(copies[0]), damagedBytes) << "the damaged file keeps every byte it had";
  EXPECT_THAT(message, HasSubstr(path + " "));
  EXPECT_THAT(message, HasSubstr(copies[0]));

  EXPECT_FALSE(store->Has("key1"));
  store->WriteInt("fresh", 1);
  store.reset();
  EXPECT_EQ(OpenQuietly(path)->ReadInt("fresh"), 1);
  EXPECT_EQ(DamagedCopies(path).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqlitePreferencesDamageTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, ASecondDamageDoesNotOverwriteTheFirstCopy) {
  WriteBytes(path, "first damage");
  std::string message;
  ASSERT_NE(SqlitePreferences::Open(path, &message), nullptr);
  WriteBytes(path, "second damage");
  ASSERT_NE(SqlitePreferences::Open(path, &message), nullptr);

  std::vector<std::string> copies = DamagedCopies(path);
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(copies[0]), ReadBytes(copies[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// A program that wrote "key7" into the database's WAL and died before closing it.
void LeaveAWalBehind(const std::string& path) {
  InAProcessThatDiesAfterwards([&] {
    auto store = SqlitePreferences::Open(path, nullptr);
    if (!store) _exit(1);
    store->WriteString("key7", std::string(100, 'w'));
    store->SyncNow();
    store.release();
  });
}

// A WAL left by a crash holds the damaged file's last writes. Left in place, SQLite would delete
// it when it finds it next to the new empty file, so it must go aside too.
TEST_F(SqlitePreferencesTest, ALeftoverWalGoesAsideWithTheDamagedFile) {
  WriteValidStore(path);
  LeaveAWalBehind(path);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  const std::string walBytes = ReadBytes(path + "-wal");
  ASSERT_FALSE(walBytes.empty());
  Overwrite(path, 0, std::string(100, '?'));
  const std::string damagedBytes = ReadBytes(path);

  std::string message;
  auto store = SqlitePreferences::Open(path, &message);
  ASSERT_NE(store, nullptr) << message;
  std::vector<std::string> copies = DamagedCopies(path);
  ASSERT_EQ(copies.size(), 1u) << message;
  EXPECT_EQ(ReadBytes(copies[0]), damagedBytes) << "the WAL must not be checkpointed into the damaged file";
  ASSERT_TRUE(fs::exists(copies[0] + "-wal"));
  EXPECT_EQ(ReadBytes(copies[0] + "-wal"), walBytes);
  EXPECT_FALSE(store->Has("key7"));
  store->WriteInt("new", 2);
  store.reset();
  EXPECT_EQ(OpenQuietly(path)->ReadInt("new"), 2);
}

// A move aside cut short between the database and its WAL leaves the WAL alone at the path. A fresh
// database there would take it for its own (or delete it): it goes beside the copy it belongs to.
TEST_F(SqlitePreferencesTest, AWalLeftBehindByACutShortMoveGoesBesideTheMovedDatabase) {
  WriteValidStore(path);
  LeaveAWalBehind(path);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  const std::string walBytes = ReadBytes(path + "-wal");
  const std::string moved = path + ".damaged-20260101T000000Z";
  fs::rename(path, moved);

  std::string message;
  auto store = SqlitePreferences::Open(path, &message);
  ASSERT_NE(store, nullptr) << message;
  ASSERT_TRUE(fs::exists(moved + "-wal")) << message;
  EXPECT_EQ(ReadBytes(moved + "-wal"), walBytes);
  EXPECT_THAT(message, HasSubstr(moved + "-wal"));
  EXPECT_FALSE(store->Has("key7")) << "the fresh store must not take the moved database's WAL";
  store.reset();
  // The copy and its WAL together still hold the last write.
  EXPECT_EQ(OpenQuietly(moved)->ReadString("key7"), std::string(100, 'w'));
}

// Writes the database refuses wait in memory and reach it in the order they were made.
TEST_F(SqlitePreferencesTest, WritesRefusedByALockedDatabaseAreSavedInOrderOnceItIsFree) {
  auto store = OpenQuietly(path);
  store->WriteInt("kept", 1);
  salon_test::DatabaseWriteLock other(path);
  ASSERT_TRUE(other.Locked());

  store->WriteInt("score", 1);
  store->WriteInt("score", 2);
  store->Remove("kept");
  store->WriteString("TutorialStep", "cashier");
  EXPECT_EQ(store->ReadInt("score"), 2);
  EXPECT_FALSE(store->Has("kept"));
  EXPECT_FALSE(store->SyncNow()) << "the database refuses them";
  std::string told;
  ASSERT_TRUE(store->TakeSaveProblem(told));
  EXPECT_THAT(told, HasSubstr(path));
  EXPECT_FALSE(store->TakeSaveProblem(told)) << "told once";

  other.Release();
  store->WriteInt("score", 3);
  ASSERT_TRUE(store->SyncNow());
  store.reset();
  auto reopened = OpenQuietly(path);
  EXPECT_EQ(reopened->ReadInt("score"), 3);
  EXPECT_FALSE(reopened->Has("kept"));
  EXPECT_EQ(reopened->ReadString("TutorialStep"), "cashier");
}

// A database locked for long: the log fills up, and the writes after that wait in memory. All of
// them reach the database, the last of each key winning, once it is free.
TEST_F(SqlitePreferencesTest, WritesBeyondAFullLogAreSavedAfterTheLoggedOnes) {
  auto store = OpenQuietly(path);
  salon_test::DatabaseWriteLock other(path);
  ASSERT_TRUE(other.Locked());
  const std::string padding(200, 'p');
  for (int i = 0; i < 30000; ++i) store->WriteString("key" + std::to_string(i % 50), padding + std::to_string(i));
  store->Remove("key7");
  other.Release();
  ASSERT_TRUE(store->SyncNow());
  store.reset();
  auto reopened = OpenQuietly(path);
  EXPECT_EQ(reopened->ReadString("key0"), padding + "29950");
  EXPECT_EQ(reopened->ReadString("key49"), padding + "29999");
  EXPECT_FALSE(reopened->Has("key7"));
}

TEST_F(SqlitePreferencesTest, AHealthyStoreIsNeverMovedAside) {
  WriteValidStore(path);
  for (int run = 0; run < 3; ++run) {
    auto store = OpenQuietly(path);
    EXPECT_EQ(store->ReadString("key299"), std::string(100, 'v'));
  }
  EXPECT_TRUE(DamagedCopies(path).empty());
}

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentTest : public testing::Test {
 protected:
  void Set(const char* name, const char* value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentTest() override {
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(EnvironmentTest, DefaultPreferencesPathFollowsTheEnvironment) {
  struct Case {
    const char* salonPrefs;
    const char* dataHome;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/custom/prefs.db", "/xdg", "/home/p", "/custom/prefs.db"},
      {"", "/xdg", "/home/p", "/xdg/pet-salon/preferences.sqlite"},
      {nullptr, "/xdg/", "/home/p", "/xdg/pet-salon/preferences.sqlite"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/pet-salon/preferences.sqlite"},
      {nullptr, "", "/home/p", "/home/p/.local/share/pet-salon/preferences.sqlite"},
      {nullptr, "relative/data", "/home/p", "/home/p/.local/share/pet-salon/preferences.sqlite"},
  };
  for (const Case& c : cases) {
    Set("SALON_PREFS", c.salonPrefs);
    Set("XDG_DATA_HOME", c.dataHome);
    Set("HOME", c.home);
    EXPECT_EQ(fs::path(DefaultPreferencesPath()).lexically_normal(), fs::path(c.expected))
        << "SALON_PREFS=" << (c.salonPrefs ? c.salonPrefs : "(unset)")
        << " XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)");
  }
}

}  // namespace
}  // namespace engine
