/*
 * Builds the grouped text in a string first, then copies what fits.
 */
#include "core/number_format.h"

#include <cstdio>
#include <string>

#include "core/text_constants.h"

namespace vantor {

char* format_number_grouped(char* out, size_t size, int64_t value) {
  if (out == nullptr || size == 0) return out;
  // The magnitude as unsigned, so the smallest value keeps its digits.
  const bool negative = value < 0;
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  std::string digits = std::to_string(magnitude);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: 1234567 gets separators before indexes 1 and 4. The i > 0
    // test keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += kDigitGroupSeparator;
    text += digits[i];
  }
  if (negative) text.insert(text.begin(), '-');
  std::snprintf(out, size, "%s", text.c_str());
  return out;
}

}  // namespace vantor
