/*
 * Checks comma grouping for zero, both signs, the ends of the 64-bit range and a buffer too short
 * for the text.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vantor {
namespace {

TEST(NumberFormat, GroupsOfThreeWithTheSignAndTheExtremes) {
  const struct {
    int64_t value;
    const char* text;
  } rows[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-1000, "-1,000"},
      {1000000, "1,000,000"},
      {-12345, "-12,345"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  // The longest text is the minimum's, 26 characters plus the terminator.
  char out[32];
  for (const auto& r : rows) EXPECT_STREQ(format_number_grouped(out, sizeof out, r.value), r.text);
  // A short buffer keeps what fits, terminated.
  char small[4];
  // "12,345" is cut to three characters, leaving the fourth byte for the terminator.
  EXPECT_STREQ(format_number_grouped(small, sizeof small, 12345), "12,");
}

}  // namespace
}  // namespace vantor
