#pragma once
// A preferences database file of one test, in a fresh temporary folder that goes, with everything in
// it, once the last world using the file has ended. Several worlds may open it in turn, as runs of
// the program would.
#include <memory>
#include <string>

#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform_temp_folder.h"

namespace salon_test {

class TemporaryPreferencesFile {
 public:
  TemporaryPreferencesFile();

  [[nodiscard]] const std::string& Path() const { return path_; }
  // The store the program uses, on this file. Throws std::runtime_error with the store's own words
  // when it cannot be opened, or opens with a complaint (a damaged file moved aside).
  [[nodiscard]] std::unique_ptr<engine::SqlitePreferences> Open() const;

 private:
  engine::testing_support::TempFolder folder_;
  std::string path_;
};

}  // namespace salon_test
