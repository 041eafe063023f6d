#pragma once
// A preferences store that tells a file descriptor (a pipe to the crash harness) about every write:
// one line as the write begins and one once it has returned, so that after a kill the harness
// knows which writes had returned and which one was under way.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/preferences.h"

namespace salon_tools {

class TracingPreferences : public engine::Preferences {
 public:
  TracingPreferences(std::unique_ptr<engine::Preferences> store, int descriptor)
      : store_(std::move(store)), descriptor_(descriptor) {}

  bool Has(std::string_view key) const override { return store_->Has(key); }
  int ReadInt(std::string_view key, int fallback) const override { return store_->ReadInt(key, fallback); }
  float ReadFloat(std::string_view key, float fallback) const override { return store_->ReadFloat(key, fallback); }
  std::string ReadString(std::string_view key, std::string_view fallback) const override {
    return store_->ReadString(key, fallback);
  }

  void WriteInt(std::string_view key, int value) override;
  void WriteFloat(std::string_view key, float value) override;
  void WriteString(std::string_view key, std::string_view value) override;
  void Remove(std::string_view key) override;
  void RemoveAll() override;
  bool TakeSaveProblem(std::string& message) override { return store_->TakeSaveProblem(message); }

 private:
  void Tell(const std::string& line) const;

  std::unique_ptr<engine::Preferences> store_;
  int descriptor_;
};

// The lines: "W <kind> <key> <value>" as a write begins (kind I, F as hexadecimal float, S, or R for a
// removal with no value) and "D" when it has returned. Keys and values hold no spaces or newlines.
std::string WriteLine(char kind, std::string_view key, std::string_view value);

}  // namespace salon_tools
