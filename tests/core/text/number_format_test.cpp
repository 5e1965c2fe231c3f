#include "core/text/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/text/message_texts.h"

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
  char out[32];
  for (const auto& r : rows) EXPECT_STREQ(format_number_grouped(out, sizeof out, r.value), r.text);
  // A short buffer keeps what fits, terminated.
  char small[4];
  EXPECT_STREQ(format_number_grouped(small, sizeof small, 12345), "12,");
}

TEST(NumberFormat, TheFrontEndFormGroupsByLanguageAndShortensLongValues) {
  const struct {
    uint64_t value;
    int32_t language;
    const char* text;
  } rows[] = {
      {0, 0, "0"},
      {999, 0, "999"},
      {1000, 0, "1,000"},
      {1234567, 1, "1 234 567"},
      {1234567, 2, "1.234.567"},
      {1234567, 4, "1.234.567"},
      {1234567, 5, "1,234,567"},
      {1234567, -1, "1,234,567"},
      {999999999, 0, "999,999,999"},
      {1000000000, 0, "1,000,000k"},
      {999999999999, 3, "999.999.999k"},
      {1000000000000, 0, "1,000,000M"},
      {UINT64_MAX, 0, "18,446,744,073,709M"},
  };
  const int32_t saved = text_language;
  for (const auto& r : rows) {
    text_language = r.language;
    EXPECT_STREQ(format_number_grouped(r.value), r.text) << r.value << " in language " << r.language;
  }
  text_language = saved;
  // Eight results stay valid together.
  const char* first = format_number_grouped(uint64_t(1));
  for (int i = 0; i < 7; ++i) format_number_grouped(uint64_t(2));
  EXPECT_STREQ(first, "1");
  // The ninth is written into the buffer of the first.
  format_number_grouped(uint64_t(9));
  EXPECT_STREQ(first, "9");
}

}  // namespace
}  // namespace vantor
