/*
 * Turns preference changes into rows of an SQLite table, and rows back into typed values in
 * memory. A batch starts with Begin, goes through Put or RemoveAll, and ends with Commit, or with
 * Rollback after a failure, so it lands whole or not at all. Those changes run on statements that
 * Prepare must have made first, while loading uses a short-lived statement of its own.
 */
#include "engine/platform/preferences_table.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/platform/memory_preferences.h"

namespace engine {

namespace {

// The kind column: which typed read a row answers.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// Binds text by pointer and length, so quotes, NUL bytes and any UTF-8 stay exactly as given.
// An empty view may have no data pointer, which SQLite would take for NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // The length is passed as an int, and a negative one would make SQLite read up to the first NUL,
  // so longer text is refused before the cast.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its byte count because fetching may convert the value. The view
  // holds only until the statement steps again or is finalized.
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// A double kept for a float read: beyond the float range it is an infinity of its sign, never a
// conversion out of range.
float ToFloat(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

void LoadRow(sqlite3_stmt* statement, MemoryPreferences& cache) {
  const std::string_view key = ColumnText(statement, 0);
  // Taken before the value is fetched, since a conversion would leave the column's type undefined.
  const int storage = sqlite3_column_type(statement, 2);
  switch (sqlite3_column_int64(statement, 1)) {
    case kIntKind:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        // A stored 3000000000 fails this test and ends at WriteUnreadable, so it is never cut down
        // to another int.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
          cache.WriteInt(key, static_cast<int>(value));
          return;
        }
      }
      break;
    case kFloatKind:
      // SQLite stores a NaN as NULL.
      if (storage == SQLITE_NULL) {
        cache.WriteFloat(key, std::numeric_limits<float>::quiet_NaN());
        return;
      }
      if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
        cache.WriteFloat(key, ToFloat(sqlite3_column_double(statement, 2)));
        return;
      }
      break;
    case kStringKind:
      cache.WriteString(key, ColumnText(statement, 2));
      return;
    default:
      break;
  }
  cache.WriteUnreadable(key);
}

}  // namespace

PreferencesTable::PreferencesTable(sqlite3* database) : database_(database) {}

PreferencesTable::~PreferencesTable() {
  // Statements go before their connection. Finalizing null does nothing, so this also works after
  // a Prepare that stopped early.
  for (sqlite3_stmt* statement : {upsert_, delete_, deleteAll_}) sqlite3_finalize(statement);
  sqlite3_close_v2(database_);
}

bool PreferencesTable::Prepare(std::string* error) {
  struct Wanted {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Wanted wanted[] = {
      {&upsert_, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&delete_, "DELETE FROM preferences WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM preferences"},
  };
  for (const Wanted& w : wanted) {
    if (sqlite3_prepare_v3(database_, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr) != SQLITE_OK) {
      *error = std::string("preparing \"") + w.sql + "\": " + sqlite3_errmsg(database_);
      return false;
    }
  }
  return true;
}

// One step is enough because these statements return no rows. The reset lets the statement be
// bound again, and clearing the bindings drops SQLITE_STATIC pointers into the caller's text.
int PreferencesTable::Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

int PreferencesTable::Put(std::string_view key, const PreferenceChange& change) {
  if (std::holds_alternative<std::monostate>(change)) {
    int code = BindText(delete_, 1, key);
    return code == SQLITE_OK ? Run(delete_) : code;
  }
  int code = BindText(upsert_, 1, key);
  if (code == SQLITE_OK) {
    if (const int* value = std::get_if<int>(&change)) {
      sqlite3_bind_int(upsert_, 2, kIntKind);
      sqlite3_bind_int(upsert_, 3, *value);
    } else if (const float* number = std::get_if<float>(&change)) {
      sqlite3_bind_int(upsert_, 2, kFloatKind);
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*number));
    } else {
      sqlite3_bind_int(upsert_, 2, kStringKind);
      code = BindText(upsert_, 3, std::get<std::string>(change));
    }
  }
  if (code != SQLITE_OK) {
    // The key may already be bound when the value is refused, and Run, which otherwise drops that
    // pointer, is not reached.
    sqlite3_clear_bindings(upsert_);
    return code;
  }
  return Run(upsert_);
}

int PreferencesTable::RemoveAll() { return Run(deleteAll_); }

// IMMEDIATE takes the write lock at once, so another program's lock shows up here and not halfway
// through the batch.
int PreferencesTable::Begin() { return sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }

int PreferencesTable::Commit() { return sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr); }

void PreferencesTable::Rollback() {
  // Autocommit is on when Begin failed or SQLite has already rolled back by itself; a ROLLBACK
  // would then be an error. Callers read LastError first, as a ROLLBACK replaces the message.
  if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int PreferencesTable::Checkpoint() {
  return sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Rows loaded before a failure stay in `cache`, so it may be partial unless the result is
// SQLITE_OK.
int PreferencesTable::LoadInto(MemoryPreferences& cache) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database_, "SELECT key, kind, value FROM preferences", -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) LoadRow(statement, cache);
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string PreferencesTable::LastError() const { return sqlite3_errmsg(database_); }

}  // namespace engine
