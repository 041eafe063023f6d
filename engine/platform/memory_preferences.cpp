/*
 * Holds each preference in one map entry whose variant remembers the kind last written. A write
 * replaces both value and kind, and a typed read succeeds only if the stored kind is exactly its
 * own, without converting between numbers.
 */
#include "engine/platform/memory_preferences.h"

namespace engine {

bool MemoryPreferences::Has(std::string_view key) const {
  return values.find(key) != values.end();
}

int MemoryPreferences::ReadInt(std::string_view key, int fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  // get_if gives null for another kind: after WriteFloat("a", 1.5f), ReadInt("a", 7) returns 7.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : fallback;
}

float MemoryPreferences::ReadFloat(std::string_view key, float fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string MemoryPreferences::ReadString(std::string_view key, std::string_view fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

void MemoryPreferences::WriteInt(std::string_view key, int value) {
  values.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::WriteFloat(std::string_view key, float value) {
  values.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::WriteString(std::string_view key, std::string_view value) {
  values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferences::WriteUnreadable(std::string_view key) {
  // No typed read asks for monostate, so Has is true for this key while each read returns its
  // fallback.
  values.insert_or_assign(std::string(key), std::monostate{});
}

void MemoryPreferences::Remove(std::string_view key) {
  // Looked up first so that a missing key does nothing.
  auto found = values.find(key);
  if (found != values.end()) values.erase(found);
}

void MemoryPreferences::RemoveAll() {
  values.clear();
}

}  // namespace engine
