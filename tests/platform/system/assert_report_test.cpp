/*
 * Checks how an assertion report is formatted and handed to the current handler, and what the
 * default handler prints. A recording handler copies its arguments into g_seen, which the first
 * test reads after each report.
 */
#include "platform/system/assert_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vantor {
namespace {

struct Seen {
  std::string expression, message, file;
  int32_t line = 0;
  int calls = 0;
};
Seen g_seen;

int32_t recording_handler(const char* expression, const char* message, const char* file, int32_t line) {
  g_seen.expression = expression;
  g_seen.message = message;
  g_seen.file = file;
  g_seen.line = line;
  g_seen.calls += 1;
  // An unusual value, so the test can tell that assert_report returns the handler's own result.
  return 42;
}

class AssertReport : public ::testing::Test {
 protected:
  // The handler outlives a test; null brings back the default one, even after a failed check.
  void TearDown() override { assert_set_handler(nullptr); }
};

TEST_F(AssertReport, ReplacedHandlerGetsFormattedReport) {
  g_seen = {};
  assert_set_handler(&recording_handler);
  EXPECT_EQ(assert_get_handler(), &recording_handler);
  EXPECT_EQ(assert_report("x > 0", "file.cpp", 17, "value %d of %s", 5, "ten"), 42);
  EXPECT_EQ(g_seen.expression, "x > 0");
  EXPECT_EQ(g_seen.message, "value 5 of ten");
  EXPECT_EQ(g_seen.file, "file.cpp");
  EXPECT_EQ(g_seen.line, 17);

  // Null expression and format must arrive as empty strings, since the handler assigns them to
  // std::string, which cannot take null.
  assert_report(nullptr, "f", 1, nullptr);
  EXPECT_EQ(g_seen.expression, "");
  EXPECT_EQ(g_seen.message, "");

  const std::string huge(5000, 'm');
  assert_report("e", "f", 2, "%s", huge.c_str());
  EXPECT_EQ(g_seen.message.size(), 2047u);  // cut, still terminated

  assert_set_handler(nullptr);
  EXPECT_EQ(assert_get_handler(), &assert_default_handler);
}

TEST_F(AssertReport, DefaultHandlerLeavesOutEmptyParts) {
  const struct { const char* expression; const char* format; const char* expected; } cases[] = {
      {"a == b", "oops", "src.cpp(9): a == b - oops\n"},
      {"", "only message", "src.cpp(9) - only message\n"},
      {"a == b", nullptr, "src.cpp(9): a == b\n"},
      {nullptr, nullptr, "src.cpp(9)\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    // The message goes through "%s", so a percent sign in it would print as it stands. A null
    // format is passed directly, to test a report without a message.
    const int32_t r = c.format ? assert_report(c.expression, "src.cpp", 9, "%s", c.format)
                               : assert_report(c.expression, "src.cpp", 9, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
    EXPECT_EQ(r, 1);
  }
}

}  // namespace
}  // namespace vantor
