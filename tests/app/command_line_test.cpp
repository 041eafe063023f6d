/*
 * Runs ParseCommandLine from argument list to result: a good list fills the options, an empty one
 * leaves the defaults, and each bad list in a table must give no options and an error that names
 * the trouble.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using salon_app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  auto result = ParseCommandLine({"--headless", "--seconds", "10", "--prefs", "/tmp/p.sqlite", "--seed", "42",
                                  "--screenshot", "a.png", "--size", "640x360"});
  // Ends the test on a failed parse, because the lines below dereference the options.
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_TRUE(result.options->headless);
  EXPECT_DOUBLE_EQ(*result.options->seconds, 10.0);
  EXPECT_EQ(*result.options->prefsPath, "/tmp/p.sqlite");
  EXPECT_EQ(*result.options->seed, 42u);
  EXPECT_EQ(*result.options->screenshotPath, "a.png");
  EXPECT_EQ(result.options->width, 640);
  EXPECT_EQ(result.options->height, 360);
}

TEST(CommandLine, NoOptionsMeansAWindowUntilClosed) {
  auto result = ParseCommandLine({});
  ASSERT_TRUE(result.options);
  EXPECT_FALSE(result.options->headless);
  EXPECT_FALSE(result.options->seconds);
  EXPECT_EQ(result.options->width, 1280);
  EXPECT_EQ(result.options->height, 720);
}

struct BadCase {
  std::vector<std::string> args;
  // A fragment of the expected error, so the wording around it can change without breaking the
  // case.
  std::string mentions;
};

// Shown in the test list and in failures by what it holds, not as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
  for (const std::string& arg : c.args) *out << "'" << arg << "' ";
}

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, SayWhatIsWrong) {
  auto result = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(result.options);
  EXPECT_NE(result.error.find(GetParam().mentions), std::string::npos) << result.error;
}

// A missing value is reported with "needs", a refused one is quoted back. After --seconds, the
// word --headless counts as the next option, so the value is missing, while -3 is taken as the
// value and refused. The seed 99999999999 and the size 8x8 are well formed but refused for their
// magnitude.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadCase{{"--fly"}, "unknown option '--fly'"}, BadCase{{"--seconds"}, "--seconds needs"},
                      BadCase{{"--seconds", "ten"}, "not 'ten'"}, BadCase{{"--seconds", "-3"}, "not '-3'"},
                      BadCase{{"--seconds", "--headless"}, "--seconds needs"},
                      BadCase{{"--seed", "1.5"}, "not '1.5'"},
                      BadCase{{"--seed", "99999999999"}, "not '99999999999'"},
                      BadCase{{"--prefs"}, "--prefs needs"}, BadCase{{"--screenshot"}, "--screenshot needs"},
                      BadCase{{"--size"}, "--size needs"}, BadCase{{"--size", "640"}, "not '640'"},
                      BadCase{{"--size", "640x"}, "not '640x'"}, BadCase{{"--size", "8x8"}, "not '8x8'"},
                      BadCase{{"--size", "640x360x2"}, "not '640x360x2'"}));

}  // namespace
