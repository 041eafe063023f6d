#include "engine/platform/sqlite_preferences.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/preferences_database.h"

namespace engine {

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
  // The game's thread never waits: a locked database fails the write at once, and the saver
  // thread takes it over. Checkpoints, which sync the disk, are the saver's work too.
  sqlite3_busy_timeout(database, 0);
  sqlite3_wal_autocheckpoint(database, 0);
  auto table = std::make_unique<PreferencesTable>(database);
  std::string error;
  MemoryPreferences values;
  if (!table->Prepare(&error) || table->LoadInto(values) != SQLITE_OK) {
    if (error.empty()) error = "reading it: " + table->LastError();
    tell(told + (told.empty() ? "" : " ") + "The preferences database " + path + " cannot be used: " + error + ".");
    return nullptr;
  }
  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path, std::move(values), std::move(table)));
  tell(told);
  return store;
}

SqlitePreferences::SqlitePreferences(std::string path, MemoryPreferences values,
                                     std::unique_ptr<PreferencesTable> table)
    : path_(std::move(path)), values_(std::move(values)), table_(std::move(table)), saver_(path_, kSyncInterval) {}

SqlitePreferences::~SqlitePreferences() = default;

bool SqlitePreferences::Has(std::string_view key) const { return values_.Has(key); }

int SqlitePreferences::ReadInt(std::string_view key, int fallback) const { return values_.ReadInt(key, fallback); }

float SqlitePreferences::ReadFloat(std::string_view key, float fallback) const {
  return values_.ReadFloat(key, fallback);
}

std::string SqlitePreferences::ReadString(std::string_view key, std::string_view fallback) const {
  return values_.ReadString(key, fallback);
}

void SqlitePreferences::WriteInt(std::string_view key, int value) {
  values_.WriteInt(key, value);
  Save(key, value);
}

void SqlitePreferences::WriteFloat(std::string_view key, float value) {
  values_.WriteFloat(key, value);
  Save(key, value);
}

void SqlitePreferences::WriteString(std::string_view key, std::string_view value) {
  values_.WriteString(key, value);
  Save(key, std::string(value));
}

void SqlitePreferences::Remove(std::string_view key) {
  values_.Remove(key);
  Save(key, std::monostate{});
}

void SqlitePreferences::RemoveAll() {
  values_.RemoveAll();
  // Every key at once: the saver's waiting changes are dropped with it.
  if (!saver_.MustWait({})) {
    if (table_->RemoveAll() == SQLITE_OK) return;
    NoteFailure(table_->LastError());
  }
  saver_.WaitRemoveAll();
}

void SqlitePreferences::Save(std::string_view key, PreferenceChange change) {
  if (!saver_.MustWait(key)) {
    if (table_->Put(key, change) == SQLITE_OK) return;
    NoteFailure(table_->LastError());
  }
  saver_.Wait(key, std::move(change));
}

void SqlitePreferences::NoteFailure(std::string what) {
  if (failure_.empty()) failure_ = std::move(what);
}

bool SqlitePreferences::TakeSaveProblem(std::string& message) {
  if (told_) return false;
  std::string cause = failure_;
  if (cause.empty() && !saver_.TakeFailure(cause)) return false;
  told_ = true;
  message = "The game could not save to " + path_ + " (" + cause +
            "). It goes on with your progress kept in memory and saves it as soon as the file can be written.";
  return true;
}

bool SqlitePreferences::SyncNow() { return saver_.SyncNow(); }

std::string DefaultPreferencesPath() {
  namespace fs = std::filesystem;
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
  if (home.empty()) {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  if (home.empty()) return "pet-salon-preferences.sqlite";
  return (fs::path(home) / ".local/share" / tail).string();
}

}  // namespace engine
