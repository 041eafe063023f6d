#pragma once
// A log of preference changes in a memory-mapped file beside the database. Appending is a copy into
// the mapping: the bytes are the operating system's as soon as they are copied, so a change appended
// survives the program being killed, without a system call and without waiting for the disk. The
// store's second thread moves the changes into the database and then clears the log.
//
// Each record carries the log's generation and a checksum: clearing is one store of a new generation
// into the header, and reading stops at the first record that is torn or of an older generation.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/preferences_table.h"

namespace engine {

class PreferencesLog {
 public:
  static constexpr size_t kCapacity = 1 << 20;

  PreferencesLog() = default;
  ~PreferencesLog();
  PreferencesLog(const PreferencesLog&) = delete;
  PreferencesLog& operator=(const PreferencesLog&) = delete;

  // Maps the file at `path`, creating it with its whole size reserved on the disk (so that a full
  // disk can never fault a copy into it later). False, with the reason, when it cannot.
  bool Open(const std::string& path, std::string* error);

  // False when the record does not fit: the log is full.
  bool Append(uint64_t order, std::string_view key, const PreferenceChange& change);
  bool AppendRemoveEverything(uint64_t order);

  // Every whole record of the current generation, in the order appended. `removeAll` is true for a
  // record that forgets every key (whose key and change are empty). Returns where the records end.
  size_t Read(const std::function<void(uint64_t order, std::string_view key, const PreferenceChange& change,
                                       bool removeAll)>& record) const;
  [[nodiscard]] bool Empty() const { return end_ == kHeaderSize; }
  // Starts a new generation: what was appended is no longer read.
  void Clear();
  // Writes the mapping to the disk and waits: the second thread's sync point.
  void Sync() const;

 private:
  static constexpr size_t kHeaderSize = 16;
  bool Put(uint64_t order, unsigned char kind, std::string_view key, const void* value, size_t valueSize);
  [[nodiscard]] uint64_t Generation() const;

  unsigned char* base_ = nullptr;
  size_t end_ = kHeaderSize;
  int descriptor_ = -1;
};

}  // namespace engine
