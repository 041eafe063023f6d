// The cost of a preference write on the game's thread: each write is its own commit appended to the
// WAL without waiting for the disk (the store's second thread syncs it each second). The goal is a
// median of 10 us or less; the disk's own sync, which a write no longer waits for, is measured beside
// it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 10000;
constexpr long kTmpfsMagic = 0x01021994;

// A fresh folder for one benchmark, on the disk being measured: $SALON_BENCH_DIR when set,
// otherwise the system's temporary folder.
class BenchFolder {
 public:
  BenchFolder() {
    const char* chosen = std::getenv("SALON_BENCH_DIR");
    fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    std::string pattern = (base / "salon-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + base.string());
    root = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string File(const char* name) const { return (root / name).string(); }

 private:
  fs::path root;
};

// Times each call of `write` alone, so the report can give the median and the tail, not only
// the mean that Google Benchmark computes.
template <class Write>
void TimeEachWrite(benchmark::State& state, Write write) {
  std::vector<double> micros;
  micros.reserve(kWrites);
  int i = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    write(i++);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) { return micros[static_cast<size_t>(fraction * (micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p90_us"] = at(0.9);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.SetItemsProcessed(state.iterations());
}

std::unique_ptr<engine::SqlitePreferences> OpenStore(const std::string& path, benchmark::State& state) {
  std::string message;
  auto store = engine::SqlitePreferences::Open(path, &message);
  if (!store) state.SkipWithError(message.c_str());
  return store;
}

// The pattern of the game: the same few keys written again and again ("score" at every sale).
void BM_MainThreadWriteSameKey(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder.File("preferences.sqlite"), state);
  if (!store) return;
  TimeEachWrite(state, [&](int i) { store->WriteInt("score", i); });
}
BENCHMARK(BM_MainThreadWriteSameKey)->Iterations(kWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A new key now and then: each money area and desk pile has keys of its own.
void BM_MainThreadWriteNewKeys(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder.File("preferences.sqlite"), state);
  if (!store) return;
  TimeEachWrite(state, [&](int i) { store->WriteInt("savedMoneyCount" + std::to_string(i), i); });
}
BENCHMARK(BM_MainThreadWriteNewKeys)->Iterations(kWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_MainThreadWriteString(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder.File("preferences.sqlite"), state);
  if (!store) return;
  const std::string value(64, 's');
  TimeEachWrite(state, [&](int i) { store->WriteString("TutorialStep" + std::to_string(i % 100), value); });
}
BENCHMARK(BM_MainThreadWriteString)->Iterations(kWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Another program holds the database's write lock: the write fails at once and waits in memory for
// the second thread, so the game's thread is not held up either.
void BM_MainThreadWriteWhileLocked(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder.File("preferences.sqlite"), state);
  if (!store) return;
  sqlite3* other = nullptr;
  sqlite3_open(folder.File("preferences.sqlite").c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  TimeEachWrite(state, [&](int i) { store->WriteInt("score", i); });
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_MainThreadWriteWhileLocked)->Iterations(kWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What each write cost before: the same commit with synchronous=FULL, which syncs the WAL to the disk
// before it returns.
void BM_SyncedEachWrite(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* database = nullptr;
  sqlite3_open(folder.File("full.sqlite").c_str(), &database);
  sqlite3_exec(
      database,
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, 0, ?2)", -1,
                     &statement, nullptr);
  TimeEachWrite(state, [&](int i) {
    sqlite3_bind_text(statement, 1, "score", -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, 2, i);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  });
  sqlite3_finalize(statement);
  sqlite3_close(database);
}
BENCHMARK(BM_SyncedEachWrite)->Iterations(kWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder.File("preferences.sqlite"), state);
  if (!store) return;
  for (int i = 0; i < 1000; ++i) store->WriteInt("key" + std::to_string(i), i);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->ReadInt("key" + std::to_string(i++ % 1000)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);

// The floor under any durable write on this disk: overwriting 64 bytes in place in a small file
// and syncing it, the least a WAL commit can do.
void BM_SyncFloor(benchmark::State& state) {
  BenchFolder folder;
  int descriptor = ::open(folder.File("sync-floor").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    state.SkipWithError("cannot create the file");
    return;
  }
  char bytes[64] = {};
  for (int i = 0; i < 64; ++i) ::pwrite(descriptor, bytes, sizeof bytes, i * 64);
  ::fsync(descriptor);
  TimeEachWrite(state, [&](int i) {
    if (::pwrite(descriptor, bytes, sizeof bytes, (i % 64) * 64) != static_cast<ssize_t>(sizeof bytes))
      std::abort();
    ::fdatasync(descriptor);
  });
  ::close(descriptor);
}
BENCHMARK(BM_SyncFloor)->Iterations(kWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);


// Says which file system the figures come from: on tmpfs a sync costs nothing, so the figures
// would say nothing about a disk.
[[maybe_unused]] const bool kFolderNoted = [] {
  const char* chosen = std::getenv("SALON_BENCH_DIR");
  std::string base = chosen && *chosen ? chosen : fs::temp_directory_path().string();
  struct statfs info {};
  char kind[64] = "unknown";
  if (::statfs(base.c_str(), &info) == 0) {
    long type = static_cast<long>(info.f_type);
    if (type == kTmpfsMagic)
      std::snprintf(kind, sizeof kind, "tmpfs: syncs are free, not a disk figure");
    else
      std::snprintf(kind, sizeof kind, "f_type 0x%lx", type);
  }
  benchmark::AddCustomContext("bench_folder", base);
  benchmark::AddCustomContext("bench_folder_filesystem", kind);
  return true;
}();

}  // namespace
