/*
 * Opens the preferences store and then serves it from memory. Opening first moves records left in
 * the logs into the database and then loads every row into the values. From there reads are
 * answered from those values, while writes go to the saver, which changes the values and logs the
 * change for its own thread to store. The path the game uses by default is worked out here too,
 * from environment variables and the user's home folder.
 */
#include "engine/platform/sqlite_preferences.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/preferences_database.h"

namespace engine {

namespace {

// The logs' records, both logs together, in the order they were made.
struct Logged {
  // Counted across both logs by one saver, so it can be compared between them.
  uint64_t order;
  std::string key;
  PreferenceChange change;
  // When set, the whole table is emptied, and `key` and `change` are not used.
  bool removeAll;
};

// A crash leaves writes in the logs that the database may not have yet: they are saved before the
// game reads anything. False, with the reason, when the database refuses them.
bool SaveWhatTheLogsHold(PreferencesTable& table, std::array<std::unique_ptr<PreferencesLog>, 2>& logs,
                         std::string* error) {
  std::vector<Logged> logged;
  for (const auto& log : logs) {
    log->Read([&](uint64_t order, std::string_view key, const PreferenceChange& change, bool removeAll) {
      logged.push_back({order, std::string(key), change, removeAll});
    });
  }
  if (logged.empty()) return true;
  // The logs take turns, so neither is always the older. With orders 5 and 6 in the first and 3
  // and 4 in the second, the result is 3, 4, 5, 6; otherwise a remove-everything at 4 would also
  // wipe the write made at 5.
  std::stable_sort(logged.begin(), logged.end(), [](const Logged& a, const Logged& b) { return a.order < b.order; });
  int code = table.Begin();
  for (size_t i = 0; code == SQLITE_OK && i < logged.size(); ++i)
    code = logged[i].removeAll ? table.RemoveAll() : table.Put(logged[i].key, logged[i].change);
  if (code == SQLITE_OK) code = table.Commit();
  if (code != SQLITE_OK) {
    *error = "saving the writes its logs still hold: " + table.LastError();
    table.Rollback();
    return false;
  }
  // Cleared only after the commit, so a refused save keeps its records for the next open. The
  // saver needs both logs empty, since it numbers its records from 1 again.
  for (const auto& log : logs) log->Clear();
  return true;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, std::string* message) {
  std::string told;
  sqlite3* database = OpenPreferencesDatabase(path, &told);
  auto tell = [&](std::string text) {
    if (message) *message = std::move(text);
  };
  if (!database) {
    tell(told);
    return nullptr;
  }
  // Only the saver's thread uses the connection from here on: it may wait a little for another
  // program, and tries again later when that is not enough.
  sqlite3_busy_timeout(database, 100);
  // The table owns the connection from here, so the failure return below closes it too.
  auto table = std::make_unique<PreferencesTable>(database);
  std::array<std::unique_ptr<PreferencesLog>, 2> logs = {std::make_unique<PreferencesLog>(),
                                                         std::make_unique<PreferencesLog>()};
  std::string error;
  MemoryPreferences values;
  // The order matters: replaying needs the prepared statements and both open logs, and it must
  // come before LoadInto so that the replayed writes are among the values read. The first failure
  // skips the rest and leaves its reason in `error`.
  bool usable = table->Prepare(&error) && logs[0]->Open(path + "-log0", &error) &&
                logs[1]->Open(path + "-log1", &error) && SaveWhatTheLogsHold(*table, logs, &error);
  if (usable && table->LoadInto(values) != SQLITE_OK) {
    error = "reading it: " + table->LastError();
    usable = false;
  }
  if (!usable) {
    tell(told + (told.empty() ? "" : " ") + "The preferences database " + path + " cannot be used: " + error + ".");
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<SqlitePreferences> store(
      new SqlitePreferences(path, std::move(values), std::move(table), std::move(logs)));
  // An empty `told` clears the caller's message.
  tell(told);
  return store;
}

// `values_` must be declared before `saver_`: the saver keeps a reference to it and starts its
// thread while being constructed.
SqlitePreferences::SqlitePreferences(std::string path, MemoryPreferences values,
                                     std::unique_ptr<PreferencesTable> table,
                                     std::array<std::unique_ptr<PreferencesLog>, 2> logs)
    : path_(std::move(path)),
      values_(std::move(values)),
      saver_(std::move(table), std::move(logs), values_, kSyncInterval) {}

// Members end in reverse order, so the saver does its last save and joins its thread while
// `values_` still exists.
SqlitePreferences::~SqlitePreferences() = default;

// The reads take no lock: the values change only in the saver's Save and SaveRemoveAll, which run
// on the calling game's thread.
bool SqlitePreferences::Has(std::string_view key) const { return values_.Has(key); }

int SqlitePreferences::ReadInt(std::string_view key, int fallback) const { return values_.ReadInt(key, fallback); }

float SqlitePreferences::ReadFloat(std::string_view key, float fallback) const {
  return values_.ReadFloat(key, fallback);
}

std::string SqlitePreferences::ReadString(std::string_view key, std::string_view fallback) const {
  return values_.ReadString(key, fallback);
}

void SqlitePreferences::WriteInt(std::string_view key, int value) { saver_.Save(key, value); }

void SqlitePreferences::WriteFloat(std::string_view key, float value) { saver_.Save(key, value); }

void SqlitePreferences::WriteString(std::string_view key, std::string_view value) {
  saver_.Save(key, std::string(value));
}

void SqlitePreferences::Remove(std::string_view key) { saver_.Save(key, std::monostate{}); }

void SqlitePreferences::RemoveAll() { saver_.SaveRemoveAll(); }

// Tells of one failure in the store's whole life. `told_` is set only once there is a failure to
// tell, so asking earlier does not use up the message.
bool SqlitePreferences::TakeSaveProblem(std::string& message) {
  if (told_) return false;
  std::string cause;
  if (!saver_.TakeFailure(cause)) return false;
  told_ = true;
  message = "The game could not save to " + path_ + " (" + cause +
            "). It goes on with your progress kept and saves it as soon as the file can be written.";
  return true;
}

bool SqlitePreferences::SyncNow() { return saver_.SyncNow(); }

std::string DefaultPreferencesPath() {
  namespace fs = std::filesystem;
  // An unset variable and an empty one look the same to the caller.
  auto variable = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  std::string chosen = variable("SALON_PREFS");
  if (!chosen.empty()) return chosen;
  const std::string tail = "pet-salon/preferences.sqlite";
  std::string data = variable("XDG_DATA_HOME");
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!data.empty() && data.front() == '/') return (fs::path(data) / tail).string();
  std::string home = variable("HOME");
  // Without HOME, the user's entry in the password database gives the folder. If that fails too,
  // the file name is relative to the working directory.
  if (home.empty()) {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  if (home.empty()) return "pet-salon-preferences.sqlite";
  return (fs::path(home) / ".local/share" / tail).string();
}

}  // namespace engine
