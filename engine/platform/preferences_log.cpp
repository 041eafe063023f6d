/*
 * Keeps preference changes in a fixed-size file mapped into memory, as records laid end to end
 * after a header with a mark and a generation number. Open maps the file and uses Read to find
 * end_, the offset where the next record goes; Append turns a change into a kind and value bytes,
 * and Put lays them there. Read stops at the first record that fails a check, so a torn tail ends
 * the log. Clear raises the generation, which voids old records without erasing them. Open must
 * succeed before the methods that use the mapping.
 */
#include "engine/platform/preferences_log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'A', 'L', 'O', 'N', 'L', 'O', 'G'};

// A record: size of what follows the first 8 bytes, checksum of that, then generation, order, kind,
// key length, key and value.
constexpr size_t kRecordHead = 4 + 4 + 8 + 8 + 1 + 4;

// These numbers are stored in the file, so changing one would misread logs already written.
enum Kind : unsigned char { kRemove = 1, kInt = 2, kFloat = 3, kString = 4, kRemoveAll = 5 };

uint32_t Checksum(const unsigned char* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  // Never 0: a zeroed stretch of the file is no record.
  return hash | 1u;
}

// Copies the bytes out because record fields are not aligned: the key size, for one, sits at
// offset 25.
template <class T>
T Load(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

// Open can fail with the descriptor open and nothing mapped, so the two are released separately.
PreferencesLog::~PreferencesLog() {
  if (base_) ::munmap(base_, kCapacity);
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool PreferencesLog::Open(const std::string& path, std::string* error) {
  descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    *error = "opening " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  ::fstat(descriptor_, &info);
  const bool fresh = static_cast<size_t>(info.st_size) < kCapacity;
  if (fresh) {
    // Reserves real disk blocks up front, since a store into a mapped page that the disk has no
    // room for would raise a signal. The error is the return value, not errno.
    const int failed = ::posix_fallocate(descriptor_, 0, static_cast<off_t>(kCapacity));
    if (failed != 0) {
      *error = "reserving " + path + ": " + std::strerror(failed);
      return false;
    }
  }
  void* mapped = ::mmap(nullptr, kCapacity, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
  if (mapped == MAP_FAILED) {
    *error = "mapping " + path + ": " + std::strerror(errno);
    return false;
  }
  base_ = static_cast<unsigned char*>(mapped);
  if (std::memcmp(base_, kMagic, sizeof kMagic) != 0) {
    // A new log, or one whose header is torn: nothing in it can be trusted to be ours.
    std::memset(base_, 0, kHeaderSize);
    std::memcpy(base_, kMagic, sizeof kMagic);
    // Zeroes the first record's head too, so Read finds a size of 0 there and the log starts
    // empty.
    std::memset(base_ + kHeaderSize, 0, kRecordHead);
  }
  // Appends go after the last whole record of this generation.
  end_ = Read([](uint64_t, std::string_view, const PreferenceChange&, bool) {});
  return true;
}

uint64_t PreferencesLog::Generation() const { return Load<uint64_t>(base_ + 8); }

bool PreferencesLog::Put(uint64_t order, unsigned char kind, std::string_view key, const void* value,
                         size_t valueSize) {
  // For an int under the key "hp" this is 29 + 2 + 4 = 35 bytes, and the size field holds 27.
  const size_t size = kRecordHead + key.size() + valueSize;
  // Room for the record and for the next one's size field, which must read as no record.
  if (end_ + size + 8 > kCapacity || key.size() > UINT32_MAX) return false;
  unsigned char* at = base_ + end_;
  const uint32_t following = static_cast<uint32_t>(size - 8);
  const uint64_t generation = Generation();
  const uint32_t keySize = static_cast<uint32_t>(key.size());
  std::memcpy(at + 8, &generation, 8);
  std::memcpy(at + 16, &order, 8);
  at[24] = kind;
  std::memcpy(at + 25, &keySize, 4);
  // An empty key (forget everything) may have no data pointer, which memcpy must not be given.
  if (!key.empty()) std::memcpy(at + 29, key.data(), key.size());
  if (valueSize) std::memcpy(at + 29 + key.size(), value, valueSize);
  // Ends the log after this record, whatever an earlier generation left in those bytes.
  std::memset(at + size, 0, 8);
  const uint32_t checksum = Checksum(at + 8, following);
  std::memcpy(at + 4, &checksum, 4);
  // The size last: a record is read only once everything it covers is in place.
  std::memcpy(at, &following, 4);
  end_ += size;
  return true;
}

bool PreferencesLog::Append(uint64_t order, std::string_view key, const PreferenceChange& change) {
  if (const int* value = std::get_if<int>(&change)) return Put(order, kInt, key, value, sizeof *value);
  if (const float* value = std::get_if<float>(&change)) return Put(order, kFloat, key, value, sizeof *value);
  if (const std::string* text = std::get_if<std::string>(&change)) {
    if (text->size() > kCapacity) return false;
    // Text carries its own length, which Read checks against the record: "abc" becomes 4 + 3 = 7
    // value bytes.
    std::string value(4, '\0');
    const uint32_t length = static_cast<uint32_t>(text->size());
    std::memcpy(value.data(), &length, 4);
    value += *text;
    return Put(order, kString, key, value.data(), value.size());
  }
  // What remains is monostate, which stands for removing the key.
  return Put(order, kRemove, key, nullptr, 0);
}

bool PreferencesLog::AppendRemoveEverything(uint64_t order) { return Put(order, kRemoveAll, {}, nullptr, 0); }

size_t PreferencesLog::Read(const std::function<void(uint64_t, std::string_view, const PreferenceChange&, bool)>&
                                record) const {
  size_t at = kHeaderSize;
  const uint64_t generation = Generation();
  PreferenceChange change;
  for (;;) {
    if (at + kRecordHead > kCapacity) break;
    const uint32_t following = Load<uint32_t>(base_ + at);
    if (following < kRecordHead - 8 || at + 8 + following > kCapacity) break;
    if (Load<uint32_t>(base_ + at + 4) != Checksum(base_ + at + 8, following)) break;
    if (Load<uint64_t>(base_ + at + 8) != generation) break;
    const uint64_t order = Load<uint64_t>(base_ + at + 16);
    const unsigned char kind = base_[at + 24];
    const uint32_t keySize = Load<uint32_t>(base_ + at + 25);
    // The key must fit inside the record, or the value size below would wrap around; size_t keeps
    // the sum from overflowing 32 bits.
    if (29 + size_t{keySize} > 8 + size_t{following}) break;
    const std::string_view key(reinterpret_cast<const char*>(base_ + at + 29), keySize);
    const unsigned char* value = base_ + at + 29 + keySize;
    const size_t valueSize = 8 + size_t{following} - 29 - keySize;
    bool removeAll = false;
    if (kind == kInt && valueSize == 4) {
      change = Load<int>(value);
    } else if (kind == kFloat && valueSize == 4) {
      change = Load<float>(value);
    } else if (kind == kString && valueSize >= 4 && Load<uint32_t>(value) == valueSize - 4) {
      change = std::string(reinterpret_cast<const char*>(value + 4), valueSize - 4);
    } else if (kind == kRemove && valueSize == 0) {
      change = std::monostate{};
    } else if (kind == kRemoveAll && valueSize == 0) {
      change = std::monostate{};
      removeAll = true;
    } else {
      break;
    }
    // The key points into the mapped log and `change` is reused for the next record, so a callback
    // must copy what it keeps.
    record(order, key, change, removeAll);
    at += 8 + following;
  }
  return at;
}

// Old records stay in place but carry the previous generation, so Read stops at the first of them;
// new ones overwrite them from the start.
void PreferencesLog::Clear() {
  const uint64_t next = Generation() + 1;
  std::memcpy(base_ + 8, &next, 8);
  end_ = kHeaderSize;
}

// MS_SYNC waits until the changed pages are written out.
void PreferencesLog::Sync() const { ::msync(base_, kCapacity, MS_SYNC); }

}  // namespace engine
