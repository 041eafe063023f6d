#include "engine/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

struct Tag {
  bool closing = false;
  std::string_view name;
  std::string_view value;
  // Characters taken by the tag, brackets included.
  size_t length = 0;
};

// The tag starting at text[at], which is a '<'.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
  size_t i = at + 1;
  Tag tag;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  if (i >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '#')) {
    return std::nullopt;
  }
  const size_t end = text.find_first_of("<>", i);
  if (end == std::string_view::npos || text[end] != '>') return std::nullopt;
  const std::string_view body = text.substr(i, end - i);
  if (body.front() == '#') {
    tag.name = "color";
    tag.value = body;
  } else {
    const size_t eq = body.find('=');
    tag.name = body.substr(0, eq);
    if (eq != std::string_view::npos) tag.value = body.substr(eq + 1);
  }
  if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
      tag.value.back() == tag.value.front()) {
    tag.value = tag.value.substr(1, tag.value.size() - 2);
  }
  tag.length = end + 1 - at;
  return tag;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<Color> ReadColor(std::string_view value) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNamed[] = {
      {"black", Color::Black()},
      {"blue", Color::Blue()},
      {"green", Color::Green()},
      {"grey", Color::Gray()},
      {"gray", Color::Gray()},
      {"orange", {1.f, 0.65f, 0.f, 1.f}},
      {"purple", {0.63f, 0.13f, 0.94f, 1.f}},
      {"red", Color::Red()},
      {"white", Color::White()},
      {"yellow", Color::Yellow()},
  };
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    for (size_t c = 0; c * 2 < hex.size(); ++c) {
      unsigned byte = 0;
      const char* first = hex.data() + c * 2;
      auto [ptr, ec] = std::from_chars(first, first + 2, byte, 16);
      if (ec != std::errc() || ptr != first + 2) return std::nullopt;
      channels[c] = static_cast<float>(byte) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  for (const Named& n : kNamed) {
    if (SameName(n.name, value)) return n.color;
  }
  return std::nullopt;
}

// Calls `onText` for each stretch of plain text and `onTag` for each tag, in order.
template <class OnText, class OnTag>
void Scan(std::string_view text, OnText onText, OnTag onTag) {
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::optional<Tag> tag = ReadTag(text, i);
    if (!tag) {
      ++i;
      continue;
    }
    if (i > plainStart) onText(text.substr(plainStart, i - plainStart));
    onTag(*tag);
    i += tag->length;
    plainStart = i;
  }
  if (plainStart < text.size()) onText(text.substr(plainStart));
}

}  // namespace

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Scan(
      text, [&](std::string_view plain) { out.append(plain); }, [](const Tag&) {});
  return out;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  int bold = 0;
  int italic = 0;
  std::vector<TextRun> runs;
  auto onText = [&](std::string_view plain) {
    TextRun style{{}, colors.back(), sizes.back(), bold > 0, italic > 0};
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
          last.italic == style.italic) {
        last.text.append(plain);
        return;
      }
    }
    style.text = std::string(plain);
    runs.push_back(std::move(style));
  };
  auto onTag = [&](const Tag& tag) {
    if (SameName(tag.name, "b")) {
      bold = tag.closing ? (bold > 0 ? bold - 1 : 0) : bold + 1;
    } else if (SameName(tag.name, "i")) {
      italic = tag.closing ? (italic > 0 ? italic - 1 : 0) : italic + 1;
    } else if (SameName(tag.name, "color")) {
      if (tag.closing) {
        if (colors.size() > 1) colors.pop_back();
      } else {
        colors.push_back(ReadColor(tag.value).value_or(colors.back()));
      }
    } else if (SameName(tag.name, "size")) {
      if (tag.closing) {
        if (sizes.size() > 1) sizes.pop_back();
      } else {
        float size = 0.f;
        const std::string_view v = tag.value;
        const bool read = std::from_chars(v.data(), v.data() + v.size(), size).ec == std::errc();
        sizes.push_back(read && size > 0.f ? size : sizes.back());
      }
    }
  };
  Scan(text, onText, onTag);
  return runs;
}

}  // namespace engine
