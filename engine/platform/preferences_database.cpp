#include "engine/platform/preferences_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// How long opening waits for a database held by another copy of the game before giving up.
constexpr int kOpenBusyTimeoutMs = 2000;

// The journals SQLite may keep beside a database, and the store's own logs of writes not yet in it;
// each belongs with its database wherever it goes.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal", "-log0", "-log1"};

enum class Outcome { Ready, Damaged, Unavailable };

struct Attempt {
  Outcome outcome = Outcome::Unavailable;
  sqlite3* database = nullptr;
  std::string reason;
  std::string note;
};

bool IsDamageCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// `playerMayWrite`: the file is a regular file we may write. Such a file that SQLite refuses with
// a plain error (a header it does not support) is damaged, not unavailable: nothing will change by
// itself, and the game would stop at every launch.
Attempt Classify(sqlite3* database, int code, const std::string& doing, bool playerMayWrite) {
  Attempt attempt;
  const bool refused = (code & 0xff) == SQLITE_ERROR && playerMayWrite;
  attempt.outcome = IsDamageCode(code) || refused ? Outcome::Damaged : Outcome::Unavailable;
  attempt.reason = doing + ": " + (database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
  sqlite3_close_v2(database);
  return attempt;
}

Attempt Damaged(sqlite3* database, std::string reason) {
  sqlite3_close_v2(database);
  Attempt attempt;
  attempt.outcome = Outcome::Damaged;
  attempt.reason = std::move(reason);
  return attempt;
}

// Runs a statement that needs no bindings, handing each row's first column (as text) to `row`.
template <class OnRow>
int RunSql(sqlite3* database, const char* sql, OnRow row) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    row(statement, text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Returns an empty string when the database holds our table or no table at all (a new file),
// otherwise why it is not ours.
std::string CheckSchema(sqlite3* database, int* code) {
  struct Column {
    std::string name, type;
    int primaryKey;
  };
  std::vector<Column> columns;
  *code = RunSql(database, "PRAGMA table_info('preferences')", [&](sqlite3_stmt* statement, const char*) {
    auto text = [&](int i) {
      const unsigned char* t = sqlite3_column_text(statement, i);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    columns.push_back({text(1), text(2), sqlite3_column_int(statement, 5)});
  });
  if (*code != SQLITE_OK) return "reading its schema";
  if (columns.empty()) {
    int objects = 0;
    *code = RunSql(database, "SELECT count(*) FROM sqlite_schema",
                   [&](sqlite3_stmt* statement, const char*) { objects = sqlite3_column_int(statement, 0); });
    if (*code != SQLITE_OK) return "reading its schema";
    if (objects > 0) return "it holds other tables and no preferences table";
    return {};
  }
  bool ours = columns.size() == 3 && columns[0].name == "key" &&
              EqualsIgnoringCase(columns[0].type, "TEXT") && columns[0].primaryKey == 1 &&
              columns[1].name == "kind" && EqualsIgnoringCase(columns[1].type, "INTEGER") &&
              columns[2].name == "value";
  if (!ours) return "its preferences table has other columns than key, kind and value";
  return {};
}

bool PlayerMayWrite(const std::string& path) {
  std::error_code code;
  return fs::is_regular_file(path, code) && ::access(path.c_str(), W_OK) == 0;
}

Attempt TryOpen(const std::string& path) {
  const bool playerMayWrite = PlayerMayWrite(path);
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Classify(database, code, "opening it", playerMayWrite);
  sqlite3_extended_result_codes(database, 1);
  sqlite3_busy_timeout(database, kOpenBusyTimeoutMs);
  // Closing a connection normally checkpoints a leftover WAL into the file and deletes it; a file
  // found damaged must go aside as it was, so that waits until the file has passed the checks.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Only read before deciding the file is ours, so a file moved aside keeps the bytes it had.
  std::string problem;
  code = RunSql(database, "PRAGMA quick_check", [&](sqlite3_stmt*, const char* line) {
    if (problem.empty() && std::strcmp(line, "ok") != 0) problem = line;
  });
  if (code != SQLITE_OK) return Classify(database, code, "checking it", playerMayWrite);
  if (!problem.empty()) return Damaged(database, "integrity check: " + problem);
  std::string notOurs = CheckSchema(database, &code);
  if (code != SQLITE_OK) return Classify(database, code, notOurs, playerMayWrite);
  if (!notOurs.empty()) return Damaged(database, notOurs);
  if (sqlite3_db_readonly(database, "main") == 1) {
    // A file we may write that SQLite still opens only read-only says so in its header: damage.
    if (playerMayWrite) return Damaged(database, "its header allows only reading");
    sqlite3_close_v2(database);
    return {Outcome::Unavailable, nullptr, "it can only be opened read-only", {}};
  }

  std::string mode;
  code = RunSql(database, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt*, const char* text) { mode = text; });
  if (code != SQLITE_OK) return Classify(database, code, "switching it to WAL mode", playerMayWrite);
  // NORMAL: a commit reaches the operating system before it returns (so it survives the program
  // being killed) but the disk only at the store's sync point each second; in WAL mode a power cut
  // can then lose the last commits, never the file's consistency.
  code = sqlite3_exec(database, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Classify(database, code, "setting synchronous=NORMAL", playerMayWrite);
  code = sqlite3_exec(database,
                      "CREATE TABLE IF NOT EXISTS preferences "
                      "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Classify(database, code, "creating the preferences table", playerMayWrite);

  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  Attempt attempt;
  attempt.outcome = Outcome::Ready;
  attempt.database = database;
  if (!EqualsIgnoringCase(mode, "wal"))
    attempt.note = "WAL mode is unavailable for " + path + " (journal mode " + mode + ").";
  return attempt;
}

// Makes a rename or a new file in `folder` itself survive a power cut.
void SyncFolder(const fs::path& folder) {
  int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // This file system has no atomic no-replace rename; a check first is the best we can do.
  std::error_code ignored;
  if (fs::exists(to, ignored)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// Moves the journals of `path` to `aside` + their suffix. Returns false with `*error` naming the
// first journal that could not go, after moving those that could.
bool MoveJournals(const std::string& path, const std::string& aside, std::string* error) {
  for (const char* suffix : kJournalSuffixes) {
    std::string from = path + suffix;
    if (!Exists(from)) continue;
    int result = RenameNoReplace(from, aside + suffix);
    if (result != 0) {
      *error = "moving " + from + " to " + aside + suffix + " failed: " + std::strerror(result);
      return false;
    }
  }
  return true;
}

// Moves the damaged database aside, then its journals: a leftover WAL holds the damaged file's last
// writes, and SQLite would take a WAL it finds next to a new empty file for that file's own. Returns
// the new name of the database file (empty when it could not be moved), with `*error` set when the
// database or one of its journals could not go.
std::string MoveAside(const std::string& path, std::string* error) {
  std::string stamp = UtcStamp();
  std::string aside;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 1000) {
      *error = "no free name to move it to";
      return {};
    }
    aside = path + ".damaged-" + stamp + (attempt == 0 ? "" : "-" + std::to_string(attempt + 1));
    int result = RenameNoReplace(path, aside);
    if (result == 0) break;
    if (result != EEXIST) {
      *error = "moving it to " + aside + " failed: " + std::strerror(result);
      return {};
    }
  }
  MoveJournals(path, aside, error);
  SyncFolder(fs::path(path).parent_path());
  return aside;
}

// The latest copy moved aside from `path` that has no journal of that suffix yet: where a journal
// left behind by a cut-short move belongs.
std::string CopyMissingJournal(const std::string& path, const char* suffix) {
  const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  const std::string prefix = fs::path(path).filename().string() + ".damaged-";
  std::vector<std::string> copies;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(folder, code)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    bool isJournal = false;
    for (const char* s : kJournalSuffixes) isJournal = isJournal || name.ends_with(s);
    if (!isJournal) copies.push_back((fs::path(path).parent_path() / name).string());
  }
  // The stamps sort by time; a second copy in the same second gets a higher number.
  std::sort(copies.begin(), copies.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
    if (!Exists(*it + suffix)) return *it;
  }
  return {};
}

// Journals at `path` with no database there: a move aside was cut short between the database and
// its journals, or the database was removed by hand. They go beside the copy they belong to (or
// under a name of their own), so that a fresh database never takes them for its own. Returns what
// was done, for the player; `*error` is set when a journal could not be moved.
std::string RehomeOrphanJournals(const std::string& path, std::string* error) {
  std::string told;
  for (const char* suffix : kJournalSuffixes) {
    const std::string orphan = path + suffix;
    if (!Exists(orphan)) continue;
    std::string home = CopyMissingJournal(path, suffix);
    if (home.empty()) home = path + ".orphan-" + UtcStamp();
    int result = RenameNoReplace(orphan, home + suffix);
    if (result != 0) {
      *error = orphan + " was found without its database and could not be moved to " + home + suffix + ": " +
               std::strerror(result);
      return told;
    }
    told += (told.empty() ? "" : " ") + orphan + " was found without its database and was moved to " + home +
            suffix + ".";
  }
  if (!told.empty()) SyncFolder(fs::path(path).parent_path());
  return told;
}

// Creates the missing folders above `path`; returns false with `*error` set when it cannot.
bool CreateParentFolders(const std::string& path, std::string* error) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return true;
  std::vector<fs::path> missing;
  std::error_code code;
  for (fs::path folder = parent; !folder.empty() && !fs::exists(folder, code);
       folder = folder.parent_path()) {
    missing.push_back(folder);
    if (folder == folder.parent_path()) break;
  }
  if (missing.empty()) return true;
  fs::create_directories(parent, code);
  if (code) {
    *error = "could not create the folder " + parent.string() + ": " + code.message();
    return false;
  }
  for (const fs::path& folder : missing) SyncFolder(folder.parent_path());
  return true;
}

std::string Joined(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + " " + second;
}

}  // namespace

sqlite3* OpenPreferencesDatabase(const std::string& path, std::string* message) {
  message->clear();
  const std::string cannot = "The preferences database " + path + " cannot be opened";
  std::string error;
  if (!CreateParentFolders(path, &error)) {
    *message = cannot + ": " + error + ".";
    return nullptr;
  }
  std::error_code code;
  auto status = fs::symlink_status(path, code);
  bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(fs::status(path, code))) {
    *message = cannot + ": it is not a regular file.";
    return nullptr;
  }

  std::string told;
  if (!existed) {
    told = RehomeOrphanJournals(path, &error);
    if (!error.empty()) {
      *message = Joined(told, cannot + ": " + error + ".");
      return nullptr;
    }
  }

  Attempt attempt = TryOpen(path);
  if (attempt.outcome == Outcome::Damaged) {
    std::string aside = MoveAside(path, &error);
    if (aside.empty()) {
      *message = Joined(told, "The preferences database " + path + " is damaged (" + attempt.reason +
                                  ") and could not be moved aside: " + error + ". It was left untouched.");
      return nullptr;
    }
    told = Joined(told, "The preferences database " + path + " was damaged (" + attempt.reason +
                            "); it was moved to " + aside + ".");
    if (!error.empty()) {
      // The database went, a journal of it did not: a fresh file beside that journal would take
      // it for its own. The next start moves it beside the copy.
      *message = Joined(told, "Its journal stays where it was (" + error + "), so no fresh one was started.");
      return nullptr;
    }
    told += " A fresh one was started at " + path + ".";
    existed = false;
    attempt = TryOpen(path);
  }
  if (attempt.outcome != Outcome::Ready) {
    *message = Joined(told, cannot + " (" + attempt.reason + ").");
    return nullptr;
  }
  if (!existed) SyncFolder(fs::path(path).parent_path());
  *message = Joined(told, attempt.note);
  return attempt.database;
}

sqlite3* OpenPreferencesConnection(const std::string& path, int busyTimeoutMs, std::string* error) {
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, busyTimeoutMs);
    code = sqlite3_exec(database, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) {
    *error = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    sqlite3_close_v2(database);
    return nullptr;
  }
  return database;
}

}  // namespace engine
