#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Raised when the database refuses a read or a write (disk full, I/O error, locked by another
// program for too long): the store never pretends a write was kept when it was not.
class PreferencesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The player's preferences kept in an SQLite database file, one row per key.
//
// The database runs in WAL journal mode with synchronous=FULL: every write is its own transaction,
// and with FULL the commit syncs the WAL to the disk before the write returns, so a value survives
// a crash of the program and a power cut. (With NORMAL the WAL is only synced at checkpoints, so the
// last writes before a power cut can be lost, which breaks "durable when it returns".)
class SqlitePreferences : public Preferences {
 public:
  // Opens the store at `path`, creating the file and its parent folders when missing. A file that
  // is not a usable preferences database (garbage, corrupt, another program's schema) is renamed
  // to `path` + ".damaged-<time>" (never deleted, never over an earlier one), `*message` tells both
  // paths, and a fresh store is made at `path`. Returns null, with the reason in `*message`, only
  // when no store can be opened at all (the path is a folder, the folder cannot be written, the
  // database stays locked by another program). `message` may be null; it is cleared on a clean open.
  static std::unique_ptr<SqlitePreferences> Open(const std::string& path, std::string* message);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool Has(std::string_view key) const override;

  int ReadInt(std::string_view key, int fallback = 0) const override;
  float ReadFloat(std::string_view key, float fallback = 0.f) const override;
  std::string ReadString(std::string_view key, std::string_view fallback = "") const override;

  void WriteInt(std::string_view key, int value) override;
  void WriteFloat(std::string_view key, float value) override;
  void WriteString(std::string_view key, std::string_view value) override;

  void Remove(std::string_view key) override;
  void RemoveAll() override;

  const std::string& Path() const { return path; }

  // Whether the connection's settings make every commit reach the disk before it returns.
  [[nodiscard]] bool IsDurable() const;

 private:
  SqlitePreferences(std::string path, sqlite3* database);
  bool PrepareStatements(std::string* error);
  void Fail(const char* what) const;

  std::string path;
  sqlite3* database = nullptr;
  sqlite3_stmt* selectStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
};

// Where the game keeps its preferences: $SALON_PREFS when set, else
// $XDG_DATA_HOME/pet-salon/preferences.sqlite, else ~/.local/share/pet-salon/preferences.sqlite.
std::string DefaultPreferencesPath();

}  // namespace engine
