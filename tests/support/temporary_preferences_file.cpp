#include "tests/support/temporary_preferences_file.h"

#include <stdexcept>

namespace salon_test {

TemporaryPreferencesFile::TemporaryPreferencesFile() : path_(folder_.File("preferences.sqlite")) {}

std::unique_ptr<engine::SqlitePreferences> TemporaryPreferencesFile::Open() const {
  std::string message;
  auto store = engine::SqlitePreferences::Open(path_, &message);
  // A test's own fresh file has nothing to complain about; a complaint means the test damaged it.
  if (!store || !message.empty()) throw std::runtime_error("preferences file of a test: " + message);
  return store;
}

}  // namespace salon_test
