// The bounded copies and the one-argument formatter the front end's texts
// from the language files go through.
#include <gtest/gtest.h>

#include "core/text/text_copy.h"

namespace vantor {
namespace {

TEST(TextFormat, OneStringArgumentAtMostAndEveryCut) {
  struct Case {
    const char* format;
    const char* argument;
    size_t size;
    const char* out;
  };
  const Case cases[] = {
      {"%s joined", "Ada", 64, "Ada joined"}, {"%s and %s", "Ada", 64, "Ada and %s"},
      {"%d%%", "x", 64, "%d%"},               {"abc%s", "defgh", 6, "abcde"},
      {"%s", nullptr, 8, ""},                 {nullptr, "x", 8, ""},
      {"trailing %", "x", 64, "trailing %"},
  };
  for (const Case& c : cases) {
    char out[64];
    format_one_string(out, c.size, c.format, c.argument);
    EXPECT_STREQ(out, c.out) << (c.format ? c.format : "(null)");
  }
}

TEST(TextFormat, TwoStringArgumentsInTheirOrder) {
  struct Case {
    const char* format;
    const char* first;
    const char* second;
    size_t size;
    const char* out;
  };
  const Case cases[] = {
      {"%s waits for %s", "Ada", "Bo", 64, "Ada waits for Bo"},
      {"%s, %s and %s", "a", "b", 64, "a, b and %s"},
      {"%s%%%s", "%s", "x", 64, "%s%x"},  // an argument is never read as a format
      {"%s-%s", "abc", "def", 6, "abc-d"},
      {"%s/%s", nullptr, "b", 8, "/b"},
  };
  for (const Case& c : cases) {
    char out[64];
    format_two_strings(out, c.size, c.format, c.first, c.second);
    EXPECT_STREQ(out, c.out) << c.format;
  }
}

}  // namespace
}  // namespace vantor
