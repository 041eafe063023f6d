#pragma once
// The preferences table as one connection sees it: the statements that put, remove and load rows,
// prepared once. Each thread of the store keeps a table of its own, since a connection belongs to
// the thread that uses it.
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryPreferences;

// A row's new content: a typed value, or std::monostate for "remove the key".
using PreferenceChange = std::variant<std::monostate, int, float, std::string>;

class PreferencesTable {
 public:
  // Takes the connection, which it closes at its end.
  explicit PreferencesTable(sqlite3* database);
  ~PreferencesTable();
  PreferencesTable(const PreferencesTable&) = delete;
  PreferencesTable& operator=(const PreferencesTable&) = delete;

  // False, with the reason in `*error`, when the statements cannot be prepared.
  bool Prepare(std::string* error);

  // Each returns an SQLite result code: SQLITE_OK when the change is committed.
  int Put(std::string_view key, const PreferenceChange& change);
  int RemoveAll();
  int Begin();
  int Commit();
  void Rollback();
  // Syncs the WAL and copies it into the database file, without holding up a writer.
  int Checkpoint();

  // Every row into `cache`, read as the typed reads would take it: a row no typed read accepts
  // (an unknown kind, text where a number belongs) still counts as present.
  int LoadInto(MemoryPreferences& cache);

  [[nodiscard]] std::string LastError() const;
  [[nodiscard]] sqlite3* Database() const { return database_; }

 private:
  int Run(sqlite3_stmt* statement);

  sqlite3* database_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
