#pragma once
// The preferences store's second thread, so that the game's own thread never waits for the disk. The
// game's thread only copies each change into a memory-mapped log (which survives the program being
// killed); this thread moves the logged changes into the database every few milliseconds, syncs the
// database and the logs at a sync point each second, and keeps trying while the database refuses
// them (locked by another program, a disk error).
//
// Two logs take turns: the game appends to one while this thread saves the other and clears it.
// While the database refuses the changes and the log fills up, further changes are kept in memory
// only, to be saved after the logged ones.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/memory_preferences.h"
#include "engine/platform/preferences_log.h"
#include "engine/platform/preferences_table.h"

namespace engine {

class PreferencesSaver {
 public:
  // Takes the database (its connection moves to this thread) and the two logs, both empty; changes
  // go into `values`, which reads answer from, as they are made.
  PreferencesSaver(std::unique_ptr<PreferencesTable> table, std::array<std::unique_ptr<PreferencesLog>, 2> logs,
                   MemoryPreferences& values, std::chrono::milliseconds syncInterval);
  // Saves what waits and syncs a last time (a lasting failure gets one more try), then ends.
  ~PreferencesSaver();
  PreferencesSaver(const PreferencesSaver&) = delete;
  PreferencesSaver& operator=(const PreferencesSaver&) = delete;

  // The game's thread: the change goes into the values at once and into the log.
  void Save(std::string_view key, PreferenceChange change);
  void SaveRemoveAll();

  // Saves what waits and runs a sync point now, and returns when done: true when every change so
  // far is in the database.
  bool SyncNow();
  // The first failure not told yet.
  bool TakeFailure(std::string& message);

 private:
  struct Change {
    std::string key;
    PreferenceChange change;
    bool removeAll = false;
  };
  void Run();
  // One round: the log the game wrote goes to the database. False when the database refused it.
  bool SaveRound();
  void TakeOver();
  void NoteFailure(const std::string& what);

  std::unique_ptr<PreferencesTable> table_;
  std::array<std::unique_ptr<PreferencesLog>, 2> logs_;
  MemoryPreferences& values_;
  const std::chrono::milliseconds syncInterval_;

  // Guards the values, the logs' ends, which log is active, and what waits in memory only.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  int active_ = 0;
  uint64_t order_ = 0;
  // Changes made while the active log was full: saved after it, from the values.
  std::set<std::string, std::less<>> unlogged_;
  bool unloggedRemoveAll_ = false;
  uint64_t syncsAsked_ = 0;
  uint64_t syncsDone_ = 0;
  bool stop_ = false;
  std::string failure_;
  bool failureNoted_ = false;

  // This thread's own: the log taken over from the game and the unlogged changes that go with it,
  // kept until the database has them.
  bool retiredWaiting_ = false;
  std::vector<Change> carried_;

  std::thread thread_;
};

}  // namespace engine
