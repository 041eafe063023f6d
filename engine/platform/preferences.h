#pragma once
#include <string>
#include <string_view>

namespace engine {

// The game's persistent key-value store: typed int, float and string values under string keys.
// A key holds one value of one kind; a read asking for another kind gets its fallback, as does a
// read of a missing key. A write is visible to reads at once and never throws: a store that cannot
// save it keeps it, tries again, and tells once through TakeSaveProblem.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool Has(std::string_view key) const = 0;

  virtual int ReadInt(std::string_view key, int fallback = 0) const = 0;
  virtual float ReadFloat(std::string_view key, float fallback = 0.f) const = 0;
  virtual std::string ReadString(std::string_view key, std::string_view fallback = "") const = 0;

  virtual void WriteInt(std::string_view key, int value) = 0;
  virtual void WriteFloat(std::string_view key, float value) = 0;
  virtual void WriteString(std::string_view key, std::string_view value) = 0;

  virtual void Remove(std::string_view key) = 0;
  virtual void RemoveAll() = 0;

  // True once, with what the player should be told in `message`, after a write could not be saved.
  virtual bool TakeSaveProblem(std::string& message) {
    (void)message;
    return false;
  }
};

}  // namespace engine
