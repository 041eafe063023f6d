#pragma once
// The file behind the SQLite preferences store: opening it with the checks that tell a usable store
// from a damaged one, and moving a damaged one aside with every piece it has.
#include <string>

struct sqlite3;

namespace engine {

// Opens the database at `path`, creating the file and its parent folders when missing, in WAL mode
// with the preferences table. A regular file that is not a usable preferences database (garbage,
// corrupt, a header SQLite refuses, another program's schema) is renamed to `path` + ".damaged-<time>"
// with its journals (never deleted, never over an earlier copy), `*message` tells both paths, and a
// fresh database is made at `path`. Journals left at `path` by a move cut short go beside the copy
// they belong to. Returns null, with the reason in `*message`, only when no database can be opened at
// all (the path is a folder, the folder cannot be written, the database stays locked). `message` is
// cleared on a clean open and never null.
sqlite3* OpenPreferencesDatabase(const std::string& path, std::string* message);

// Another connection to a database that OpenPreferencesDatabase has opened, for a second thread.
// Null, with the reason in `*error`, when it cannot be opened.
sqlite3* OpenPreferencesConnection(const std::string& path, int busyTimeoutMs, std::string* error);

}  // namespace engine
