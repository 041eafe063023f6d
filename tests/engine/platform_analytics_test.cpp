/*
 * Checks the analytics senders by comparing what they keep or write with what was sent. The
 * recording sender is compared in memory, while the JSON lines sender writes to a real file that
 * is read back as bytes, split by Lines and decoded by ParseFlatObject. That reader is written
 * separately from the writer, so an escaping mistake cannot cancel itself out. FixedTime stands in
 * for the clock, which lets the timestamp be compared as exact text. JsonQuote is also called
 * directly with byte sequences that are not valid UTF-8.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"
#include "tests/engine/platform_temp_folder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_support::ReadBytes;
using testing_support::TempFolder;

// The first call leaves out the third text and the score, so its record must hold "" and 0. The
// second passes all five arguments, which shows that none of them is swapped or dropped.
TEST(RecordingAnalyticsTest, KeepsEachEventWithItsDefaults) {
  RecordingAnalytics analytics;
  analytics.SendProgression(ProgressionStatus::Start, "Item Bought HairCut1", "150");
  analytics.SendProgression(ProgressionStatus::Fail, "Upgrade", "Speed upgrade", "2", 40);
  EXPECT_THAT(analytics.Records(),
              ElementsAre(ProgressionRecord{ProgressionStatus::Start, "Item Bought HairCut1", "150", "", 0},
                          ProgressionRecord{ProgressionStatus::Fail, "Upgrade", "Speed upgrade", "2", 40}));
}

// Appends `code` (below U+10000) to `out` as UTF-8.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Two-byte form: the top five bits go in the lead byte and the low six in the continuation
    // byte. For U+00FC, 0xFC >> 6 is 3, giving 0xC3, and 0xFC & 0x3F is 0x3C, giving 0xBC.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A crude reader of one flat JSON object of strings and integers: enough to read our lines back,
// and strict enough to fail on a raw control character or a stray quote.
std::map<std::string, std::string> ParseFlatObject(const std::string& line) {
  std::map<std::string, std::string> fields;
  size_t i = 0;
  // Records a test failure without stopping the test and returns an empty map, so a caller that
  // looks up a field afterwards gets "".
  auto fail = [&](const char* why) {
    ADD_FAILURE() << why << " at " << i << " in " << line;
    return std::map<std::string, std::string>{};
  };
  // Expects i on the opening quote and, on success, leaves it just past the closing one. The
  // decoded text is appended to out, so callers pass an empty string.
  auto readString = [&](std::string& out) {
    if (line[i] != '"') return false;
    for (++i; i < line.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (c == '"') {
        ++i;
        return true;
      }
      // JSON requires control characters to be escaped, so a raw one means the writer copied it
      // through.
      if (c < 0x20) return false;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      // After a backslash that ends the line this reads the string's terminating zero, which falls
      // to the default case and is refused.
      char e = line[++i];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u':
          AppendUtf8(out, std::stoul(line.substr(i + 1, 4), nullptr, 16));
          // Skips three digits and lands on the fourth; the loop's own ++i then moves past the
          // escape.
          i += 4;
          break;
        default:
          return false;
      }
    }
    return false;
  };
  if (line.empty() || line[i++] != '{') return fail("no opening brace");
  while (i < line.size()) {
    std::string key, value;
    if (!readString(key)) return fail("bad key");
    if (line[i++] != ':') return fail("no colon");
    if (line[i] == '"') {
      if (!readString(value)) return fail("bad string value");
    } else {
      // Takes digits and minus signs in any order, since the exact text is compared by the test
      // later.
      while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '-'))
        value += line[i++];
      if (value.empty()) return fail("bad number");
    }
    fields[key] = value;
    // The closing brace must be the last character, so two objects run together on one line are
    // refused.
    if (line[i] == '}') return i + 1 == line.size() ? fields : fail("text after the object");
    if (line[i++] != ',') return fail("no comma");
  }
  return fail("no closing brace");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::chrono::system_clock::time_point FixedTime() {
  // 2024-05-06 07:08:09.123 UTC
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714979289123));
}

TEST(JsonLinesAnalyticsTest, EachEventIsOneLineOfJsonThatReadsBackExactly) {
  // Each text needs different care when quoted: a raw newline, for example, would split one event
  // over two lines and upset the line count below. The explicit length 6 covers "ctrl" and the two
  // control bytes after it.
  const std::vector<std::string> awkward = {
      "plain",
      "say \"hi\"",
      "back\\slash",
      "two\nlines",
      "tab\there\r",
      std::string("ctrl\x01\x1f", 6),
      "Kuaför \xF0\x9F\x90\xA9",
      "",
  };
  TempFolder folder;
  std::string path = folder.File("analytics/events.jsonl");
  JsonLinesAnalytics analytics(path, FixedTime);
  ASSERT_TRUE(analytics.IsOpen());
  // Every text is sent once as the first field and once as the second, paired with its neighbour.
  // The index wraps, so the last event (i = 7) pairs "" with "plain". Scores run from -3 to 4,
  // covering negative numbers and zero.
  for (size_t i = 0; i < awkward.size(); ++i)
    analytics.SendProgression(ProgressionStatus::Start, awkward[i], awkward[(i + 1) % awkward.size()],
                              "third", static_cast<int>(i) - 3);
  analytics.SendProgression(ProgressionStatus::Complete, "done");
  analytics.SendProgression(ProgressionStatus::Fail, "failed");

  // Read while the writer is still open: every event is flushed as it is sent.
  std::vector<std::string> lines = Lines(ReadBytes(path));
  // Must be an ASSERT, because the indexing below would run past the end if lines were missing.
  ASSERT_EQ(lines.size(), awkward.size() + 2);
  for (size_t i = 0; i < awkward.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    auto fields = ParseFlatObject(lines[i]);
    EXPECT_EQ(fields["time"], "2024-05-06T07:08:09.123Z");
    EXPECT_EQ(fields["event"], "progression");
    EXPECT_EQ(fields["status"], "start");
    EXPECT_EQ(fields["progression1"], awkward[i]);
    EXPECT_EQ(fields["progression2"], awkward[(i + 1) % awkward.size()]);
    EXPECT_EQ(fields["progression3"], "third");
    EXPECT_EQ(fields["score"], std::to_string(static_cast<int>(i) - 3));
  }
  EXPECT_EQ(ParseFlatObject(lines[awkward.size()])["status"], "complete");
  EXPECT_EQ(ParseFlatObject(lines[awkward.size() + 1])["status"], "fail");
  // Holds whether an unused field is written as "" or left out, because looking up an absent key
  // in the map also gives "".
  EXPECT_EQ(ParseFlatObject(lines[awkward.size() + 1])["progression2"], "");
}

TEST(JsonLinesAnalyticsTest, LaterRunsAppendToTheFile) {
  TempFolder folder;
  std::string path = folder.File("events.jsonl");
  // The temporary writer is destroyed at the end of this statement, before the next one opens the
  // same path.
  JsonLinesAnalytics(path, FixedTime).SendProgression(ProgressionStatus::Start, "first");
  JsonLinesAnalytics(path, FixedTime).SendProgression(ProgressionStatus::Start, "second");
  std::vector<std::string> lines = Lines(ReadBytes(path));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ParseFlatObject(lines[0])["progression1"], "first");
  EXPECT_EQ(ParseFlatObject(lines[1])["progression1"], "second");
}

// JSON must be valid UTF-8, so broken sequences are replaced rather than copied.
TEST(JsonQuoteTest, ReplacesBytesThatAreNotUtf8) {
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"\xF0\x9F\x90\xB1", "\"\xF0\x9F\x90\xB1\""},
      {"\xC3\xBC", "\"\xC3\xBC\""},
      {"a\xFF"
       "b",
       "\"a\\ufffdb\""},
      {"\xC3", "\"\\ufffd\""},
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"\x7F", "\"\x7F\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.text), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace engine
