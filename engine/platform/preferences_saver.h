#pragma once
// The preferences store's second thread, so that the game's own thread never waits for the disk:
// it syncs what the game wrote at a sync point each second, and it saves the changes that the game's
// thread could not (the database locked by another program, a disk error) until they are kept.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/preferences_table.h"

namespace engine {

class PreferencesSaver {
 public:
  // Opens a connection of its own to the database at `path`, which must exist.
  PreferencesSaver(std::string path, std::chrono::milliseconds syncInterval);
  // Saves what waits and syncs a last time (a lasting failure gets one more try), then ends.
  ~PreferencesSaver();
  PreferencesSaver(const PreferencesSaver&) = delete;
  PreferencesSaver& operator=(const PreferencesSaver&) = delete;

  // Whether a change of `key` must wait behind one already waiting, so that changes keep their order.
  [[nodiscard]] bool MustWait(std::string_view key);
  void Wait(std::string_view key, PreferenceChange change);
  void WaitRemoveAll();

  // Saves what waits and runs a sync point now, and returns when done: true when nothing waits.
  bool SyncNow();
  // The first failure of this thread not told yet.
  bool TakeFailure(std::string& message);

 private:
  struct Waiting {
    PreferenceChange change;
    uint64_t order;
  };
  void Run();
  // One try at saving what waits; false when it failed.
  bool SaveWaiting(PreferencesTable& table);
  void NoteFailure(const std::string& what);

  const std::string path_;
  const std::chrono::milliseconds syncInterval_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::map<std::string, Waiting, std::less<>> waiting_;
  bool removeAllWaiting_ = false;
  uint64_t removeAllOrder_ = 0;
  uint64_t order_ = 0;
  // Read without the lock on every write of the game's thread: nearly always false.
  std::atomic<bool> anyWaiting_{false};
  uint64_t syncsAsked_ = 0;
  uint64_t syncsDone_ = 0;
  bool stop_ = false;
  std::string failure_;
  bool failureNoted_ = false;

  std::thread thread_;
};

}  // namespace engine
