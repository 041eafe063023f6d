#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/memory_preferences.h"
#include "engine/platform/preferences.h"
#include "engine/platform/preferences_saver.h"
#include "engine/platform/preferences_table.h"

namespace engine {

// The player's preferences kept in an SQLite database file, one row per key.
//
// What a write promises when it returns: reads see it at once (they are answered from memory); it
// has reached the operating system, so it survives the program being killed at any moment; and a
// power cut loses at most the last second of writes, never the file's consistency. The database
// runs in WAL mode with synchronous=NORMAL: each write is its own commit, appended to the WAL
// without waiting for the disk, and a second thread syncs the WAL to the disk each second and at the
// end. A write the database refuses (locked by another program, a disk error) stays in memory, is
// saved by that thread as soon as the database takes it, and is told once through TakeSaveProblem.
class SqlitePreferences : public Preferences {
 public:
  static constexpr std::chrono::milliseconds kSyncInterval{1000};

  // Opens the store at `path`, creating the file and its parent folders when missing. A file that
  // is not a usable preferences database (garbage, corrupt, a header SQLite refuses, another
  // program's schema) is renamed to `path` + ".damaged-<time>" with its journals (never deleted,
  // never over an earlier one), `*message` tells what was moved where, and a fresh store is made at
  // `path`. Returns null, with the reason in `*message`, only when no store can be opened at all (the
  // path is a folder, the folder cannot be written, the database stays locked by another program).
  // `message` may be null; it is cleared on a clean open.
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

  bool TakeSaveProblem(std::string& message) override;

  // Saves what waits and syncs to the disk now. True when every write so far is in the database.
  bool SyncNow();

  const std::string& Path() const { return path_; }

 private:
  SqlitePreferences(std::string path, MemoryPreferences values, std::unique_ptr<PreferencesTable> table);
  void Save(std::string_view key, PreferenceChange change);
  void NoteFailure(std::string what);

  std::string path_;
  MemoryPreferences values_;
  // Declared before the saver, which ends first and syncs a last time while this connection is open.
  std::unique_ptr<PreferencesTable> table_;
  PreferencesSaver saver_;
  std::string failure_;
  bool told_ = false;
};

// Where the game keeps its preferences: $SALON_PREFS when set, else
// $XDG_DATA_HOME/pet-salon/preferences.sqlite, else ~/.local/share/pet-salon/preferences.sqlite.
std::string DefaultPreferencesPath();

}  // namespace engine
