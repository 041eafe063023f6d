#include "tools/harness/tracing_preferences.h"

#include <unistd.h>

#include <cstdio>

namespace salon_tools {

std::string WriteLine(char kind, std::string_view key, std::string_view value) {
  std::string line = "W ";
  line += kind;
  line += ' ';
  line += key;
  line += ' ';
  line += value;
  line += '\n';
  return line;
}

void TracingPreferences::Tell(const std::string& line) const {
  // One write call per line: lines up to the pipe's atomic size arrive whole, whenever the kill comes.
  if (::write(descriptor_, line.data(), line.size()) < 0) _exit(4);
}

void TracingPreferences::WriteInt(std::string_view key, int value) {
  Tell(WriteLine('I', key, std::to_string(value)));
  store_->WriteInt(key, value);
  Tell("D\n");
}

void TracingPreferences::WriteFloat(std::string_view key, float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
  Tell(WriteLine('F', key, text));
  store_->WriteFloat(key, value);
  Tell("D\n");
}

void TracingPreferences::WriteString(std::string_view key, std::string_view value) {
  Tell(WriteLine('S', key, value));
  store_->WriteString(key, value);
  Tell("D\n");
}

void TracingPreferences::Remove(std::string_view key) {
  Tell(WriteLine('R', key, ""));
  store_->Remove(key);
  Tell("D\n");
}

void TracingPreferences::RemoveAll() {
  // The scripted game never forgets everything; a harness that sees this line fails loudly.
  Tell("A\n");
  store_->RemoveAll();
  Tell("D\n");
}

}  // namespace salon_tools
