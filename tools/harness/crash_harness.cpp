// Crash consistency: plays the scripted salon on one store and kills it with SIGKILL at random
// moments, again and again. After each kill the store must pass SQLite's integrity check, open
// without being found damaged, hold every write that had returned (the one under way may or may not
// have landed), and start the game again cleanly, which the next run then plays on.
//
//   crash_harness [--runs N] [--seed S] [--folder DIR]
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/platform/sqlite_preferences.h"
#include "salon/level/ui_manager.h"
#include "tests/support/scripted_session.h"
#include "tools/harness/tracing_preferences.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  int runs = 300;
  uint32_t seed = 1;
  std::string folder;
};

struct Written {
  char kind = 'I';
  std::string value;
};

struct Failure {
  std::string what;
};

[[noreturn]] void PlayUntilKilled(const std::string& path, int descriptor, uint32_t seed) {
  std::string message;
  auto store = engine::SqlitePreferences::Open(path, &message);
  if (!store || !message.empty()) {
    const std::string line = "X " + message + "\n";
    (void)!::write(descriptor, line.data(), line.size());
    _exit(3);
  }
  engine::WorldServices services;
  services.preferences = std::make_unique<salon_tools::TracingPreferences>(std::move(store), descriptor);
  services.seed = seed;
  engine::World world(std::move(services));
  salon_test::ScriptedSession session(world);
  for (;;) session.Step();
}

// Runs the game in a child process for `delay`, kills it, and returns everything it traced.
std::string RunAndKill(const std::string& path, uint32_t seed, std::chrono::microseconds delay) {
  int ends[2];
  if (::pipe(ends) != 0) throw Failure{"pipe failed"};
  const pid_t child = ::fork();
  if (child < 0) throw Failure{"fork failed"};
  if (child == 0) {
    ::close(ends[0]);
    PlayUntilKilled(path, ends[1], seed);
  }
  ::close(ends[1]);
  // The kill must not follow the game's own steps: reading the trace as it comes would wake this
  // process just after each of its lines. So the pipe is made large enough for the whole run, and
  // read only after the kill.
  ::fcntl(ends[0], F_SETPIPE_SZ, 1 << 20);
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  std::string traced;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got <= 0) break;
    traced.append(buffer, static_cast<size_t>(got));
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    throw Failure{"the game ended by itself before the kill (status " + std::to_string(status) + "): " + traced.substr(0, 400)};
  }
  return traced;
}

// Folds the trace into the writes that returned; the one under way at the kill goes to `underWay`.
void ReadTrace(const std::string& traced, std::map<std::string, Written>& returned,
               std::optional<std::pair<std::string, Written>>& underWay, int& writes) {
  std::istringstream lines(traced);
  std::string line;
  underWay.reset();
  while (std::getline(lines, line)) {
    if (line == "D") {
      if (underWay) returned[underWay->first] = underWay->second;
      underWay.reset();
      ++writes;
    } else if (line.rfind("W ", 0) == 0 && line.size() >= 4) {
      const size_t keyEnd = line.find(' ', 4);
      const std::string key = line.substr(4, keyEnd == std::string::npos ? std::string::npos : keyEnd - 4);
      underWay = {key, Written{line[2], keyEnd == std::string::npos ? "" : line.substr(keyEnd + 1)}};
    } else if (!line.empty()) {
      throw Failure{"the game said: " + line};
    }
  }
  // A line cut by the kill is a write whose start was not even told: it has not returned either.
}

bool Holds(const engine::Preferences& store, const std::string& key, const Written& written) {
  switch (written.kind) {
    case 'I':
      return store.Has(key) && std::to_string(store.ReadInt(key, 0)) == written.value &&
             store.ReadInt(key, 1) == store.ReadInt(key, 0);
    case 'F': {
      const float wanted = static_cast<float>(std::strtod(written.value.c_str(), nullptr));
      const float held = store.ReadFloat(key, std::nanf(""));
      return store.Has(key) && std::memcmp(&wanted, &held, sizeof held) == 0;
    }
    case 'S':
      return store.Has(key) && store.ReadString(key, "\n") == written.value;
    case 'R':
      return !store.Has(key);
    default:
      return false;
  }
}

void CheckIntegrity(const std::string& path) {
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(database);
    throw Failure{"the store cannot be opened after the kill"};
  }
  std::string verdict;
  sqlite3_exec(
      database, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &verdict, nullptr);
  sqlite3_close(database);
  if (verdict != "ok") throw Failure{"integrity check: " + verdict};
}

// The store after a kill: intact, not taken for damaged, holding what returned; then the game starts
// on it and reaches the salon with the saved balance and no error.
void CheckAfterKill(const std::string& path, std::map<std::string, Written>& returned,
                    const std::optional<std::pair<std::string, Written>>& underWay, int& landedUnderWay) {
  CheckIntegrity(path);
  std::string message;
  auto store = engine::SqlitePreferences::Open(path, &message);
  if (!store) throw Failure{"the store does not open: " + message};
  if (!message.empty()) throw Failure{"the store was found damaged: " + message};
  for (auto& [key, written] : returned) {
    if (Holds(*store, key, written)) continue;
    if (underWay && underWay->first == key && Holds(*store, key, underWay->second)) continue;
    throw Failure{"the write of \"" + key + "\" = " + written.value + " had returned but the store holds " +
                  (store->Has(key) ? "another value" : "no such key")};
  }
  if (underWay && Holds(*store, underWay->first, underWay->second)) {
    returned[underWay->first] = underWay->second;
    ++landedUnderWay;
  }

  const auto score = returned.find("score");
  engine::WorldServices services;
  services.preferences = std::move(store);
  engine::World world(std::move(services));
  content::InstallGame(world);
  world.LoadScene(content::kBootScene);
  for (int frame = 0; frame < 30; ++frame) world.StepFrame(1.f / 60.f);
  if (world.ActiveSceneName() != "Salon") throw Failure{"the restarted game did not reach the salon"};
  if (world.GetErrors().Count() != 0) throw Failure{"the restarted game reported: " + world.GetErrors().Messages()[0]};
  if (score != returned.end() && (!UIManager::instance || std::to_string(UIManager::instance->Score()) != score->second.value)) {
    throw Failure{"the restarted game does not show the saved balance " + score->second.value};
  }
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--runs" && value) {
      options.runs = std::atoi(value);
    } else if (arg == "--seed" && value) {
      options.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (arg == "--folder" && value) {
      options.folder = value;
    } else {
      return std::nullopt;
    }
    ++i;
  }
  if (options.runs < 1) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::cerr << "usage: crash_harness [--runs N] [--seed S] [--folder DIR]\n";
    return 2;
  }
  std::string folder = options->folder;
  if (folder.empty()) {
    std::string pattern = (fs::temp_directory_path() / "salon-crash-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 2;
    folder = pattern;
  }
  const std::string path = (fs::path(folder) / "preferences.sqlite").string();
  std::mt19937 random(options->seed);
  // From a kill during the start-up to one well into play.
  std::uniform_int_distribution<int> delayMicroseconds(2'000, 250'000);
  std::map<std::string, Written> returned;
  int writes = 0;
  int landedUnderWay = 0;
  int underWayAtKill = 0;
  for (int run = 1; run <= options->runs; ++run) {
    try {
      std::optional<std::pair<std::string, Written>> underWay;
      const std::string traced =
          RunAndKill(path, options->seed + static_cast<uint32_t>(run), std::chrono::microseconds(delayMicroseconds(random)));
      ReadTrace(traced, returned, underWay, writes);
      if (underWay) ++underWayAtKill;
      CheckAfterKill(path, returned, underWay, landedUnderWay);
    } catch (const Failure& failure) {
      std::cerr << "crash harness: run " << run << " of " << options->runs << " (seed " << options->seed
                << ", store " << path << "): " << failure.what << "\n";
      return 1;
    }
  }
  std::cout << "crash harness: " << options->runs << " kills, " << writes << " writes returned, " << underWayAtKill
            << " kills during a write (" << landedUnderWay << " of those writes landed); every store passed its "
            << "integrity check, held every write that had returned and started the game cleanly\n"
            << "keys written:";
  for (const auto& [key, written] : returned) std::cout << " " << key;
  std::cout << "\n";
  if (options->folder.empty()) fs::remove_all(folder);
  return 0;
}
