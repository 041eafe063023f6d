#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/preferences.h"

namespace engine {

// A preferences store that lives only as long as the object: what tests and headless runs use.
class MemoryPreferences : public Preferences {
 public:
  bool Has(std::string_view key) const override;

  int ReadInt(std::string_view key, int fallback = 0) const override;
  float ReadFloat(std::string_view key, float fallback = 0.f) const override;
  std::string ReadString(std::string_view key, std::string_view fallback = "") const override;

  void WriteInt(std::string_view key, int value) override;
  void WriteFloat(std::string_view key, float value) override;
  void WriteString(std::string_view key, std::string_view value) override;

  void Remove(std::string_view key) override;
  void RemoveAll() override;

  // Marks `key` present with a value no typed read accepts (a row of a kind this game never wrote).
  void WriteUnreadable(std::string_view key);

 private:
  using Value = std::variant<std::monostate, int, float, std::string>;

  // The transparent comparator lets a string_view look up a key without building a string.
  std::map<std::string, Value, std::less<>> values;
};

}  // namespace engine
