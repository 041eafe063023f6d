#include "engine/platform/preferences_saver.h"

#include <sqlite3.h>

namespace engine {

namespace {

// How often the logged changes move into the database.
constexpr std::chrono::milliseconds kSaveInterval{20};
// Between tries at saving changes the database refused.
constexpr std::chrono::milliseconds kRetryDelay{250};

void Apply(MemoryPreferences& values, std::string_view key, const PreferenceChange& change) {
  if (const int* value = std::get_if<int>(&change)) {
    values.WriteInt(key, *value);
  } else if (const float* number = std::get_if<float>(&change)) {
    values.WriteFloat(key, *number);
  } else if (const std::string* text = std::get_if<std::string>(&change)) {
    values.WriteString(key, *text);
  } else {
    values.Remove(key);
  }
}

// What `values` holds under `key`, as a change that writes it (or removes it).
PreferenceChange Current(const MemoryPreferences& values, const std::string& key) {
  if (!values.Has(key)) return std::monostate{};
  const int asInt = values.ReadInt(key, 0);
  if (asInt == values.ReadInt(key, 1)) return asInt;
  const float asFloat = values.ReadFloat(key, 0.f);
  if (asFloat == values.ReadFloat(key, 1.f) || asFloat != asFloat) return asFloat;
  return values.ReadString(key);
}

}  // namespace

PreferencesSaver::PreferencesSaver(std::unique_ptr<PreferencesTable> table,
                                   std::array<std::unique_ptr<PreferencesLog>, 2> logs, MemoryPreferences& values,
                                   std::chrono::milliseconds syncInterval)
    : table_(std::move(table)),
      logs_(std::move(logs)),
      values_(values),
      syncInterval_(syncInterval),
      thread_([this] { Run(); }) {}

PreferencesSaver::~PreferencesSaver() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PreferencesSaver::Save(std::string_view key, PreferenceChange change) {
  std::lock_guard lock(mutex_);
  Apply(values_, key, change);
  if (unlogged_.empty() && !unloggedRemoveAll_ && logs_[active_]->Append(++order_, key, change)) return;
  // The log is full: the database has refused its changes for long. This one waits in memory.
  if (unlogged_.find(key) == unlogged_.end()) unlogged_.emplace(key);
}

void PreferencesSaver::SaveRemoveAll() {
  std::lock_guard lock(mutex_);
  values_.RemoveAll();
  if (unlogged_.empty() && !unloggedRemoveAll_ && logs_[active_]->AppendRemoveEverything(++order_)) return;
  unlogged_.clear();
  unloggedRemoveAll_ = true;
}

bool PreferencesSaver::SyncNow() {
  std::unique_lock lock(mutex_);
  const uint64_t asked = ++syncsAsked_;
  wake_.notify_all();
  done_.wait(lock, [&] { return syncsDone_ >= asked || stop_; });
  return !retiredWaiting_ && logs_[active_]->Empty() && unlogged_.empty() && !unloggedRemoveAll_;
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

void PreferencesSaver::TakeOver() {
  // The game switches to the other log, empty since its last save; what was kept in memory only
  // goes with the log taken over, after its records.
  std::lock_guard lock(mutex_);
  if (logs_[active_]->Empty() && unlogged_.empty() && !unloggedRemoveAll_) return;
  active_ = 1 - active_;
  if (unloggedRemoveAll_) carried_.push_back({{}, std::monostate{}, true});
  for (const std::string& key : unlogged_) carried_.push_back({key, Current(values_, key), false});
  unlogged_.clear();
  unloggedRemoveAll_ = false;
  retiredWaiting_ = true;
}

bool PreferencesSaver::SaveRound() {
  if (!retiredWaiting_) TakeOver();
  if (!retiredWaiting_) return true;
  PreferencesLog& retired = *logs_[1 - active_];
  // One transaction for the whole log: one commit, however many changes.
  int code = table_->Begin();
  retired.Read([&](uint64_t, std::string_view key, const PreferenceChange& change, bool removeAll) {
    if (code == SQLITE_OK) code = removeAll ? table_->RemoveAll() : table_->Put(key, change);
  });
  for (size_t i = 0; code == SQLITE_OK && i < carried_.size(); ++i) {
    code = carried_[i].removeAll ? table_->RemoveAll() : table_->Put(carried_[i].key, carried_[i].change);
  }
  if (code == SQLITE_OK) code = table_->Commit();
  if (code != SQLITE_OK) {
    NoteFailure("saving failed: " + table_->LastError());
    table_->Rollback();
    return false;
  }
  std::lock_guard lock(mutex_);
  retired.Clear();
  carried_.clear();
  retiredWaiting_ = false;
  return true;
}

void PreferencesSaver::Run() {
  auto nextSync = std::chrono::steady_clock::now() + syncInterval_;
  auto nextSave = std::chrono::steady_clock::now() + kSaveInterval;
  bool stopping = false;
  while (!stopping) {
    uint64_t asked = 0;
    bool syncAsked = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_until(lock, std::min(nextSave, nextSync),
                       [&] { return stop_ || syncsAsked_ > syncsDone_; });
      asked = syncsAsked_;
      syncAsked = syncsAsked_ > syncsDone_;
      stopping = stop_;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextSave || syncAsked || stopping) {
      // Twice: a log taken over may leave changes in the other; a sync or the end wants both saved.
      bool saved = SaveRound();
      if (saved && (syncAsked || stopping)) saved = SaveRound();
      nextSave = now + (saved ? kSaveInterval : kRetryDelay);
    }
    if (now >= nextSync || syncAsked || stopping) {
      table_->Checkpoint();
      for (const auto& log : logs_) log->Sync();
      nextSync = now + syncInterval_;
    }
    {
      std::lock_guard lock(mutex_);
      syncsDone_ = asked;
    }
    done_.notify_all();
  }
}

}  // namespace engine
