#include "engine/platform/preferences_saver.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "engine/platform/preferences_database.h"

namespace engine {

namespace {

// This thread may wait for another program's lock: the game's thread goes on meanwhile.
constexpr int kBusyTimeoutMs = 2000;
// Between tries at saving changes that failed.
constexpr std::chrono::milliseconds kRetryDelay{250};

}  // namespace

PreferencesSaver::PreferencesSaver(std::string path, std::chrono::milliseconds syncInterval)
    : path_(std::move(path)), syncInterval_(syncInterval), thread_([this] { Run(); }) {}

PreferencesSaver::~PreferencesSaver() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool PreferencesSaver::MustWait(std::string_view key) {
  if (!anyWaiting_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(mutex_);
  return removeAllWaiting_ || waiting_.find(key) != waiting_.end();
}

void PreferencesSaver::Wait(std::string_view key, PreferenceChange change) {
  {
    std::lock_guard lock(mutex_);
    auto found = waiting_.find(key);
    if (found == waiting_.end()) found = waiting_.emplace(std::string(key), Waiting{}).first;
    found->second = {std::move(change), ++order_};
    anyWaiting_.store(true, std::memory_order_release);
  }
  wake_.notify_all();
}

void PreferencesSaver::WaitRemoveAll() {
  {
    std::lock_guard lock(mutex_);
    waiting_.clear();
    removeAllWaiting_ = true;
    removeAllOrder_ = ++order_;
    anyWaiting_.store(true, std::memory_order_release);
  }
  wake_.notify_all();
}

bool PreferencesSaver::SyncNow() {
  std::unique_lock lock(mutex_);
  const uint64_t asked = ++syncsAsked_;
  wake_.notify_all();
  done_.wait(lock, [&] { return syncsDone_ >= asked || stop_; });
  return !anyWaiting_.load(std::memory_order_acquire);
}

bool PreferencesSaver::TakeFailure(std::string& message) {
  std::lock_guard lock(mutex_);
  if (failure_.empty()) return false;
  message = std::move(failure_);
  failure_.clear();
  return true;
}

void PreferencesSaver::NoteFailure(const std::string& what) {
  std::lock_guard lock(mutex_);
  if (failureNoted_) return;
  failureNoted_ = true;
  failure_ = what;
}

bool PreferencesSaver::SaveWaiting(PreferencesTable& table) {
  bool removeAll = false;
  uint64_t removeAllOrder = 0;
  std::vector<std::pair<std::string, Waiting>> changes;
  {
    std::lock_guard lock(mutex_);
    if (!anyWaiting_.load(std::memory_order_relaxed)) return true;
    removeAll = removeAllWaiting_;
    removeAllOrder = removeAllOrder_;
    changes.assign(waiting_.begin(), waiting_.end());
  }
  // One transaction for everything that waits: after a long failure this is one sync, not many.
  int code = table.Begin();
  if (code == SQLITE_OK && removeAll) code = table.RemoveAll();
  for (size_t i = 0; code == SQLITE_OK && i < changes.size(); ++i)
    code = table.Put(changes[i].first, changes[i].second.change);
  if (code == SQLITE_OK) code = table.Commit();
  if (code != SQLITE_OK) {
    NoteFailure("saving in the background failed: " + table.LastError());
    table.Rollback();
    return false;
  }
  std::lock_guard lock(mutex_);
  // A change made while this one was being saved stays, to be saved next.
  if (removeAll && removeAllOrder_ == removeAllOrder) removeAllWaiting_ = false;
  for (const auto& [key, saved] : changes) {
    auto found = waiting_.find(key);
    if (found != waiting_.end() && found->second.order == saved.order) waiting_.erase(found);
  }
  anyWaiting_.store(removeAllWaiting_ || !waiting_.empty(), std::memory_order_release);
  return true;
}

void PreferencesSaver::Run() {
  std::unique_ptr<PreferencesTable> table;
  auto nextSync = std::chrono::steady_clock::now() + syncInterval_;
  auto nextRetry = std::chrono::steady_clock::now();
  bool stopping = false;
  while (!stopping) {
    uint64_t asked = 0;
    bool syncAsked = false;
    {
      std::unique_lock lock(mutex_);
      auto due = [&] {
        const auto now = std::chrono::steady_clock::now();
        return stop_ || syncsAsked_ > syncsDone_ || now >= nextSync ||
               (anyWaiting_.load(std::memory_order_relaxed) && now >= nextRetry);
      };
      while (!due()) {
        auto until = nextSync;
        if (anyWaiting_.load(std::memory_order_relaxed) && nextRetry < until) until = nextRetry;
        wake_.wait_until(lock, until);
      }
      asked = syncsAsked_;
      syncAsked = syncsAsked_ > syncsDone_;
      stopping = stop_;
    }
    if (!table) {
      std::string error;
      if (sqlite3* database = OpenPreferencesConnection(path_, kBusyTimeoutMs, &error)) {
        table = std::make_unique<PreferencesTable>(database);
        if (!table->Prepare(&error)) table.reset();
      }
      if (!table) NoteFailure("the background saver cannot open the database: " + error);
    }
    if (table) {
      if (!SaveWaiting(*table)) nextRetry = std::chrono::steady_clock::now() + kRetryDelay;
      const auto now = std::chrono::steady_clock::now();
      if (now >= nextSync || syncAsked || stopping) {
        table->Checkpoint();
        nextSync = now + syncInterval_;
      }
    } else {
      nextRetry = std::chrono::steady_clock::now() + kRetryDelay;
    }
    {
      std::lock_guard lock(mutex_);
      syncsDone_ = asked;
    }
    done_.notify_all();
  }
}

}  // namespace engine
