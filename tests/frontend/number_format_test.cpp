/*
 * Checks that format_number_grouped puts a comma between groups of three digits, keeps the minus
 * sign in front at both ends of int64_t, and returns text from buffers that later calls overwrite.
 */
#include "frontend/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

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
  for (const auto& r : rows) EXPECT_STREQ(format_number_grouped(r.value), r.text);
}

TEST(NumberFormat, ATextStaysValidForSevenMoreCalls) {
  const char* first = format_number_grouped(4500);
  for (int i = 0; i < 7; ++i) format_number_grouped(i);
  EXPECT_STREQ(first, "4,500");
  format_number_grouped(1);  // the eighth reuses its buffer
  // first still points at the same buffer, which now holds the text for 1.
  EXPECT_STRNE(first, "4,500");
}

}  // namespace
}  // namespace vantor
