#include "core/text/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "core/text/text_constants.h"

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

// The digits built in place against the plain form, the decimal text
// grouped through strings and formatted into the buffer: seeded values of
// every length and sign, the extremes, into buffers of every size up to
// room to spare. The same bytes up to the terminator, and none past it.
TEST(NumberFormat, TheGroupedTextIsThePlainFormsBytes) {
  const auto plain = [](char* out, size_t size, int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) text += kDigitGroupSeparator;
      text += digits[i];
    }
    if (negative) text.insert(text.begin(), '-');
    std::snprintf(out, size, "%s", text.c_str());
  };
  std::vector<int64_t> values = {0, -1, 1, 999, -999, 1000, -1000, std::numeric_limits<int64_t>::max(),
                                 std::numeric_limits<int64_t>::min()};
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 200; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // A length of 1 to 19 digits, either sign.
    const uint64_t cut = 1 + (state >> 40) % 19;
    uint64_t limit = 1;
    for (uint64_t k = 0; k < cut; ++k) limit *= 10;
    const int64_t v = int64_t((state >> 1) % limit);
    values.push_back((state & 1) ? -v : v);
  }
  for (const int64_t value : values) {
    for (size_t size = 0; size <= 30; ++size) {
      SCOPED_TRACE(testing::Message() << value << " into " << size);
      char got[32], want[32];
      std::memset(got, 0x5A, sizeof got);
      std::memset(want, 0x5A, sizeof want);
      EXPECT_EQ(format_number_grouped(got, size, value), got);
      plain(want, size, value);
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0);
    }
  }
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
