#include "engine/platform/sqlite_preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The kind column: which typed read a row answers.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// How long a database held by another copy of the game may block us before we give up.
constexpr int kBusyTimeoutMs = 2000;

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

Attempt Classify(sqlite3* database, int code, const std::string& doing) {
  Attempt attempt;
  attempt.outcome = IsDamageCode(code) ? Outcome::Damaged : Outcome::Unavailable;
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

Attempt TryOpen(const std::string& path) {
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Classify(database, code, "opening it");
  sqlite3_extended_result_codes(database, 1);
  sqlite3_busy_timeout(database, kBusyTimeoutMs);
  // Closing a connection normally checkpoints a leftover WAL into the file and deletes it; a file
  // found damaged must go aside as it was, so that waits until the file has passed the checks.
  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Only read before deciding the file is ours, so a file moved aside keeps the bytes it had.
  std::string problem;
  code = RunSql(database, "PRAGMA quick_check", [&](sqlite3_stmt*, const char* line) {
    if (problem.empty() && std::strcmp(line, "ok") != 0) problem = line;
  });
  if (code != SQLITE_OK) return Classify(database, code, "checking it");
  if (!problem.empty()) return Damaged(database, "integrity check: " + problem);
  std::string notOurs = CheckSchema(database, &code);
  if (code != SQLITE_OK) return Classify(database, code, notOurs);
  if (!notOurs.empty()) return Damaged(database, notOurs);
  if (sqlite3_db_readonly(database, "main") == 1) {
    sqlite3_close_v2(database);
    return {Outcome::Unavailable, nullptr, "it can only be opened read-only", {}};
  }

  std::string mode;
  code = RunSql(database, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt*, const char* text) { mode = text; });
  if (code != SQLITE_OK) return Classify(database, code, "switching it to WAL mode");
  // FULL, not NORMAL: in WAL mode NORMAL skips the sync at commit, so a power cut could undo
  // writes that had already returned.
  code = sqlite3_exec(database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Classify(database, code, "setting synchronous=FULL");
  code = sqlite3_exec(database,
                      "CREATE TABLE IF NOT EXISTS preferences "
                      "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Classify(database, code, "creating the preferences table");

  sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  Attempt attempt;
  attempt.outcome = Outcome::Ready;
  attempt.database = database;
  if (!EqualsIgnoringCase(mode, "wal"))
    attempt.note = "WAL mode is unavailable for " + path + " (journal mode " + mode +
                   "); every write is still synced before it returns.";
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

// Moves the damaged database and its journal files aside. Returns the new name of the database
// file, or an empty string with `*error` set.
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
  // A leftover WAL holds the damaged file's last writes, and SQLite deletes a WAL it finds next
  // to a new empty file: the journals go aside with the file.
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path + suffix;
    if (!fs::exists(from, ignored)) continue;
    int result = RenameNoReplace(from, aside + suffix);
    if (result != 0) {
      *error = "moved it to " + aside + " but moving " + from + " failed: " + std::strerror(result);
      return {};
    }
  }
  SyncFolder(fs::path(path).parent_path());
  return aside;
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

void Tell(std::string* message, std::string text) {
  if (message) *message = std::move(text);
}

// Keeps a cached statement reusable: resets it and drops its bindings when the call ends,
// also when the call ends by an exception.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement;
};

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path, std::string* message) {
  Tell(message, {});
  std::string error;
  if (!CreateParentFolders(path, &error)) {
    Tell(message, "The preferences database " + path + " cannot be opened: " + error + ".");
    return nullptr;
  }
  std::error_code code;
  auto status = fs::status(path, code);
  bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    Tell(message, "The preferences database " + path + " cannot be opened: it is not a regular file.");
    return nullptr;
  }

  Attempt attempt = TryOpen(path);
  std::string movedNote;
  if (attempt.outcome == Outcome::Damaged) {
    std::string aside = MoveAside(path, &error);
    if (aside.empty()) {
      Tell(message, "The preferences database " + path + " is damaged (" + attempt.reason +
                        ") and could not be moved aside: " + error + ". It was left untouched.");
      return nullptr;
    }
    movedNote = "The preferences database " + path + " was damaged (" + attempt.reason +
                "); it was moved to " + aside + " and a fresh one was started at " + path + ".";
    existed = false;
    attempt = TryOpen(path);
  }
  if (attempt.outcome != Outcome::Ready) {
    std::string failure = "The preferences database " + path + " cannot be opened (" + attempt.reason + ").";
    Tell(message, movedNote.empty() ? failure : movedNote + " " + failure);
    return nullptr;
  }
  if (!existed) SyncFolder(fs::path(path).parent_path());

  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path, attempt.database));
  if (!store->PrepareStatements(&error)) {
    Tell(message, "The preferences database " + path + " cannot be used: " + error + ".");
    return nullptr;
  }
  std::string text = movedNote;
  if (!attempt.note.empty()) text += (text.empty() ? "" : " ") + attempt.note;
  Tell(message, text);
  return store;
}

SqlitePreferences::SqlitePreferences(std::string path, sqlite3* database)
    : path(std::move(path)), database(database) {}

SqlitePreferences::~SqlitePreferences() {
  for (sqlite3_stmt* statement : {selectStatement, upsertStatement, deleteStatement, deleteAllStatement})
    sqlite3_finalize(statement);
  sqlite3_close_v2(database);
}

bool SqlitePreferences::PrepareStatements(std::string* error) {
  struct Wanted {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&selectStatement, "SELECT kind, value FROM preferences WHERE key = ?1"},
      {&upsertStatement, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&deleteStatement, "DELETE FROM preferences WHERE key = ?1"},
      {&deleteAllStatement, "DELETE FROM preferences"},
  };
  for (const Wanted& w : wanted) {
    if (sqlite3_prepare_v3(database, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr) !=
        SQLITE_OK) {
      *error = std::string("preparing \"") + w.sql + "\": " + sqlite3_errmsg(database);
      return false;
    }
  }
  return true;
}

void SqlitePreferences::Fail(const char* what) const {
  throw PreferencesError(std::string("Preferences at ") + path + ": " + what +
                         " failed: " + sqlite3_errmsg(database));
}

namespace {

// Binds text by pointer and length, so quotes, NUL bytes and any UTF-8 stay exactly as given.
// An empty view may have no data pointer, which SQLite would take for NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

}  // namespace

bool SqlitePreferences::Has(std::string_view key) const {
  StatementUse use(selectStatement);
  if (BindText(selectStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  int code = sqlite3_step(selectStatement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) Fail("a read");
  return code == SQLITE_ROW;
}

int SqlitePreferences::ReadInt(std::string_view key, int fallback) const {
  StatementUse use(selectStatement);
  if (BindText(selectStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  int code = sqlite3_step(selectStatement);
  if (code == SQLITE_DONE) return fallback;
  if (code != SQLITE_ROW) Fail("a read");
  if (sqlite3_column_int(selectStatement, 0) != kIntKind) return fallback;
  if (sqlite3_column_type(selectStatement, 1) != SQLITE_INTEGER) return fallback;
  sqlite3_int64 value = sqlite3_column_int64(selectStatement, 1);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(value);
}

float SqlitePreferences::ReadFloat(std::string_view key, float fallback) const {
  StatementUse use(selectStatement);
  if (BindText(selectStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  int code = sqlite3_step(selectStatement);
  if (code == SQLITE_DONE) return fallback;
  if (code != SQLITE_ROW) Fail("a read");
  if (sqlite3_column_int(selectStatement, 0) != kFloatKind) return fallback;
  // SQLite stores a NaN as NULL.
  if (sqlite3_column_type(selectStatement, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sqlite3_column_double(selectStatement, 1));
}

std::string SqlitePreferences::ReadString(std::string_view key, std::string_view fallback) const {
  StatementUse use(selectStatement);
  if (BindText(selectStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  int code = sqlite3_step(selectStatement);
  if (code == SQLITE_DONE) return std::string(fallback);
  if (code != SQLITE_ROW) Fail("a read");
  if (sqlite3_column_int(selectStatement, 0) != kStringKind) return std::string(fallback);
  const unsigned char* text = sqlite3_column_text(selectStatement, 1);
  int size = sqlite3_column_bytes(selectStatement, 1);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

void SqlitePreferences::WriteInt(std::string_view key, int value) {
  StatementUse use(upsertStatement);
  if (BindText(upsertStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  sqlite3_bind_int(upsertStatement, 2, kIntKind);
  sqlite3_bind_int(upsertStatement, 3, value);
  if (sqlite3_step(upsertStatement) != SQLITE_DONE) Fail("a write");
}

void SqlitePreferences::WriteFloat(std::string_view key, float value) {
  StatementUse use(upsertStatement);
  if (BindText(upsertStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  sqlite3_bind_int(upsertStatement, 2, kFloatKind);
  sqlite3_bind_double(upsertStatement, 3, static_cast<double>(value));
  if (sqlite3_step(upsertStatement) != SQLITE_DONE) Fail("a write");
}

void SqlitePreferences::WriteString(std::string_view key, std::string_view value) {
  StatementUse use(upsertStatement);
  if (BindText(upsertStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  sqlite3_bind_int(upsertStatement, 2, kStringKind);
  if (BindText(upsertStatement, 3, value) != SQLITE_OK) Fail("binding a value");
  if (sqlite3_step(upsertStatement) != SQLITE_DONE) Fail("a write");
}

void SqlitePreferences::Remove(std::string_view key) {
  StatementUse use(deleteStatement);
  if (BindText(deleteStatement, 1, key) != SQLITE_OK) Fail("binding a key");
  if (sqlite3_step(deleteStatement) != SQLITE_DONE) Fail("a removal");
}

void SqlitePreferences::RemoveAll() {
  StatementUse use(deleteAllStatement);
  if (sqlite3_step(deleteAllStatement) != SQLITE_DONE) Fail("removing every key");
}

bool SqlitePreferences::IsDurable() const {
  std::string mode;
  int synchronous = -1;
  if (RunSql(database, "PRAGMA journal_mode", [&](sqlite3_stmt*, const char* text) { mode = text; }) !=
      SQLITE_OK)
    return false;
  if (RunSql(database, "PRAGMA synchronous", [&](sqlite3_stmt* statement, const char*) {
        synchronous = sqlite3_column_int(statement, 0);
      }) != SQLITE_OK)
    return false;
  // 2 is FULL, 3 is EXTRA; both sync the journal at every commit.
  bool journaled = EqualsIgnoringCase(mode, "wal") || EqualsIgnoringCase(mode, "delete") ||
                   EqualsIgnoringCase(mode, "truncate") || EqualsIgnoringCase(mode, "persist");
  return journaled && synchronous >= 2;
}

std::string DefaultPreferencesPath() {
  auto variable = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  std::string chosen = variable("SALON_PREFS");
  if (!chosen.empty()) return chosen;
  const std::string tail = "pet-salon/preferences.sqlite";
  std::string data = variable("XDG_DATA_HOME");
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!data.empty() && data.front() == '/') return (fs::path(data) / tail).string();
  std::string home = variable("HOME");
  if (home.empty()) {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  if (home.empty()) return "pet-salon-preferences.sqlite";
  return (fs::path(home) / ".local/share" / tail).string();
}

}  // namespace engine
