// The debug log and the unobserved-error report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/platform/debug_log.h"
#include "engine/platform/error_report.h"
#include "tests/engine/platform_temp_folder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(DebugLogTest, KeepsLinesInOrderAndFindsTextInAnyOfThem) {
  DebugLog log;
  log.Write("Pool is empty");
  log.Write("");
  log.Write("placeholder two");
  EXPECT_THAT(log.Lines(), ElementsAre("Pool is empty", "", "placeholder two"));
  EXPECT_TRUE(log.Contains("Pool is empty"));
  EXPECT_TRUE(log.Contains("is emp"));
  EXPECT_TRUE(log.Contains("two"));
  // The search is case sensitive, and the next check shows that it looks within single lines, not
  // across the join between two.
  EXPECT_FALSE(log.Contains("pool"));
  EXPECT_FALSE(log.Contains("empty placeholder"));
}

TEST(DebugLogTest, AppendsToItsFileAfterWhatIsAlreadyThere) {
  TempFolder folder;
  std::string path = folder.File("logs/today/salon.log");
  WriteBytes(folder.File("earlier.log"), "");
  {
    // The inner scope destroys the first log before the second opens the same path, as two runs of
    // the program would.
    DebugLog first;
    ASSERT_TRUE(first.OpenFile(path));
    first.Write("first run");
  }
  DebugLog second;
  // Written before OpenFile, so it must not turn up in the file: opening starts the copying and
  // does not replay earlier lines.
  second.Write("before the file was opened");
  ASSERT_TRUE(second.OpenFile(path));
  second.Write("second run");
  // Read while the log is still open: each line must already be in the file.
  EXPECT_EQ(ReadBytes(path), "first run\nsecond run\n");
}

TEST(DebugLogTest, AFileThatCannotBeOpenedLeavesTheLogWorking) {
  TempFolder folder;
  DebugLog log;
  // The path is a directory, which cannot be opened for writing. OpenFile must report that by
  // returning false, and the log must go on keeping lines in memory.
  EXPECT_FALSE(log.OpenFile(folder.Root().string()));
  log.Write("still kept");
  EXPECT_TRUE(log.Contains("still kept"));
}

TEST(DebugLogTest, EchoesToStandardErrorOnlyWhenAsked) {
  DebugLog log;
  // Capture has to start before the first Write, or an unwanted echo of "quiet" would go
  // unnoticed.
  testing::internal::CaptureStderr();
  log.Write("quiet");
  log.SetEcho(true);
  log.Write("loud");
  log.SetEcho(false);
  log.Write("quiet again");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud\n");
}

// One error to report and the text expected for it. Errors that do not derive from std::exception
// carry no message to read, so they share "unknown error", as does a null pointer.
struct ThrownThing {
  const char* name;
  std::exception_ptr error;
  const char* expectedText;
};

struct NotAStandardException {};

TEST(ErrorReportTest, CountsLogsAndKeepsEveryKindOfError) {
  const ThrownThing cases[] = {
      {"runtime error", std::make_exception_ptr(std::runtime_error("machine jammed")), "machine jammed"},
      {"logic error", std::make_exception_ptr(std::out_of_range("desk kind 7")), "desk kind 7"},
      {"int", std::make_exception_ptr(42), "unknown error"},
      {"other class", std::make_exception_ptr(NotAStandardException{}), "unknown error"},
      {"null", std::exception_ptr(), "unknown error"},
  };
  DebugLog log;
  ErrorReport report(log);
  // Checked at compile time and never run. The noexcept operator looks at the whole expression, so
  // turning "" into the parameter's type must not throw either.
  static_assert(noexcept(report.Report("", std::exception_ptr())));
  int reported = 0;
  for (const ThrownThing& thing : cases) {
    SCOPED_TRACE(thing.name);
    report.Report("CashierTask", thing.error);
    ++reported;
    EXPECT_EQ(report.Count(), reported);
    ASSERT_EQ(report.Messages().size(), static_cast<size_t>(reported));
    // The message is the place, a colon and a space, then the error text, as in "CashierTask:
    // machine jammed". The log line is only searched for both parts, so it may hold more.
    EXPECT_EQ(report.Messages().back(), std::string("CashierTask: ") + thing.expectedText);
    ASSERT_EQ(log.Lines().size(), static_cast<size_t>(reported));
    EXPECT_THAT(log.Lines().back(), HasSubstr("CashierTask"));
    EXPECT_THAT(log.Lines().back(), HasSubstr(thing.expectedText));
  }
}

// With no place given, the ": " separator must go as well, leaving "lost" rather than ": lost".
TEST(ErrorReportTest, AnEmptyPlaceGivesJustTheErrorText) {
  DebugLog log;
  ErrorReport report(log);
  report.Report("", std::make_exception_ptr(std::runtime_error("lost")));
  EXPECT_THAT(report.Messages(), ElementsAre("lost"));
}

}  // namespace
}  // namespace engine
