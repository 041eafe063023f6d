#pragma once
// Another program holding an SQLite database's write lock, for as long as this object lives or until
// Release: what a backup tool or a second copy of the game does to the save.
#include <sqlite3.h>

#include <string>

namespace salon_test {

class DatabaseWriteLock {
 public:
  explicit DatabaseWriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &database_);
    locked_ = sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~DatabaseWriteLock() { Release(); }
  DatabaseWriteLock(const DatabaseWriteLock&) = delete;
  DatabaseWriteLock& operator=(const DatabaseWriteLock&) = delete;

  void Release() {
    if (!database_) return;
    sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(database_);
    database_ = nullptr;
  }
  [[nodiscard]] bool Locked() const { return locked_; }

 private:
  sqlite3* database_ = nullptr;
  bool locked_ = false;
};

}  // namespace salon_test
