#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/memory_preferences.h"
#include "engine/platform/preferences.h"
#include "engine/platform/preferences_saver.h"

namespace engine {

// The player's preferences kept in an SQLite database file, one row per key.
//
// What a write promises when it returns: reads see it at once (they are answered from memory); it is
// in the operating system's hands, so it survives the program being killed at any moment; and a
// power cut loses at most the last second of writes, never the file's consistency. A write costs the
// game's thread a copy into a memory-mapped log beside the database (`path` + "-log0" and "-log1"),
// nothing more; a second thread moves the logged writes into the database (WAL mode,
// synchronous=NORMAL) every few milliseconds and syncs the database and the logs each second and at
// the end. A store opened after a crash first saves what its logs still hold. While the database
// refuses the writes (locked by another program, a disk error) they stay logged and in memory, the
// second thread keeps trying, and TakeSaveProblem tells of it once.
class SqlitePreferences : public Preferences {
 public:
  static constexpr std::chrono::milliseconds kSyncInterval{1000};

  // Opens the store at `path`, creating the file and its parent folders when missing. A file that
  // is not a usable preferences database (garbage, corrupt, a header SQLite refuses, another
  // program's schema) is renamed to `path` + ".damaged-<time>" with its journals and logs (never
  // deleted, never over an earlier one), `*message` tells what was moved where, and a fresh store is
  // made at `path`. Returns null, with the reason in `*message`, only when no store can be opened at
  // all (the path is a folder, the folder cannot be written, the database stays locked by another
  // program while a crash's writes wait to be saved). `message` may be null; it is cleared on a clean
  // open.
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
  SqlitePreferences(std::string path, MemoryPreferences values, std::unique_ptr<PreferencesTable> table,
                    std::array<std::unique_ptr<PreferencesLog>, 2> logs);

  std::string path_;
  // Written only under the saver's lock; read by the game's thread alone.
  MemoryPreferences values_;
  PreferencesSaver saver_;
  bool told_ = false;
};

// Where the game keeps its preferences: $SALON_PREFS when set, else
// $XDG_DATA_HOME/pet-salon/preferences.sqlite, else ~/.local/share/pet-salon/preferences.sqlite.
std::string DefaultPreferencesPath();

}  // namespace engine
